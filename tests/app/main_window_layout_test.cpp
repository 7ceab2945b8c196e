/*
 * Checks the arithmetic that turns a window's width and height into the places of its controls,
 * without making a widget. Each LayoutCase row feeds one size to LayOutMainWindow and compares the
 * result with fixed numbers, covering the design size, truncated divisions, the minimum width and
 * heights too low for the strips. A separate test pins the banner, labels and search controls at
 * the design size.
 */
#include "app/main_window_layout.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    // Becomes part of the gtest test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int width;
    int height;
    // The width laid out for, which differs from width below the minimum: 800 gives 1010.
    int windowWidth;
    QSize launcher;
    QRect workArea;
    QSize panel;
    // Begins one pixel right of the work area, 168 + 655 + 1 = 824, and leaves two at the window's
    // edge: 1010 - 824 - 2 = 184.
    QRect tabs;
    QSize tree;
    QSize homeBrowser;
    // Widths of the parts, not their right edges. They fill the window: 336 + 490 + 184 = 1010 and
    // 410 + 565 + 260 = 1235.
    int statusParts[3];
};

// gtest finds this by argument-dependent lookup, so it must stay in LayoutCase's namespace;
// otherwise a failure prints the raw bytes of the row.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class MainWindowLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(MainWindowLayoutTest, PlacesTheControls) {
    const LayoutCase& c = GetParam();
    const MainWindowGeometry g = LayOutMainWindow(c.width, c.height);
    EXPECT_EQ(g.windowWidth, c.windowWidth);
    EXPECT_EQ(g.launcher.size(), c.launcher);
    EXPECT_EQ(g.launcher.topLeft(), QPoint(0, 95));
    EXPECT_EQ(g.workArea, c.workArea);
    EXPECT_EQ(g.panel, c.panel);
    EXPECT_EQ(g.tabs, c.tabs);
    EXPECT_EQ(g.tree, c.tree);
    // Inset by 30 on each side of the work area, hence 655 - 60 = 595 and 470 - 60 = 410.
    EXPECT_EQ(g.homeBrowser, QRect(QPoint(30, 30), c.homeBrowser));
    EXPECT_EQ(g.statusBarWidth, c.windowWidth);
    EXPECT_EQ(g.statusParts[0], c.statusParts[0]);
    EXPECT_EQ(g.statusParts[1], c.statusParts[1]);
    EXPECT_EQ(g.statusParts[2], c.statusParts[2]);
}

// Widths: launcher W/6 and WorkArea W/2 + 150, truncated; heights follow H - 174.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MainWindowLayoutTest,
    testing::Values(
        LayoutCase{"DesignSize",
                   1010,
                   650,
                   1010,
                   {168, 476},
                   {168, 96, 655, 470},
                   {620, 435},
                   {824, 120, 184, 445},
                   {174, 413},
                   {595, 410},
                   {336, 490, 184}},
        // 1235 / 6 = 205.83 and 1235 / 2 + 150 = 767.5 are both cut toward zero.
        LayoutCase{"OddWidthTruncates",
                   1235,
                   777,
                   1235,
                   {205, 603},
                   {205, 96, 767, 597},
                   {732, 562},
                   {973, 120, 260, 572},
                   {250, 540},
                   {707, 537},
                   {410, 565, 260}},
        LayoutCase{"NarrowSpringsBackTo1010",
                   800,
                   650,
                   1010,
                   {168, 476},
                   {168, 96, 655, 470},
                   {620, 435},
                   {824, 120, 184, 445},
                   {174, 413},
                   {595, 410},
                   {336, 490, 184}},
        // 200 - 174 = 26: WorkArea 20 high, panel and browser would be negative and stop at 0.
        LayoutCase{"LowWindowClampsNestedSizes",
                   1010,
                   200,
                   1010,
                   {168, 26},
                   {168, 96, 655, 20},
                   {620, 0},
                   {824, 120, 184, 0},
                   {174, 0},
                   {595, 0},
                   {336, 490, 184}},
        // Below the strips' own height every height is 0, never negative.
        LayoutCase{"VeryLowWindowClampsAtZero",
                   1010,
                   40,
                   1010,
                   {168, 0},
                   {168, 96, 655, 0},
                   {620, 0},
                   {824, 120, 184, 0},
                   {174, 0},
                   {595, 0},
                   {336, 490, 184}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(MainWindowLayout, TitlesSearchAndBannerFollowTheWidth) {
    const MainWindowGeometry g = LayOutMainWindow(1010, 650);
    EXPECT_EQ(g.banner, QRect(0, 0, 925, 70));
    EXPECT_EQ(g.qrCode, QRect(925, 0, 70, 70));
    EXPECT_EQ(g.calcLabel, QRect(0, 70, 823, 25));
    // Starts where launcher and work area end, 168 + 655 = 823, and takes the remaining 1010 - 823
    // = 187.
    EXPECT_EQ(g.resourceLabel, QRect(823, 70, 187, 25));
    EXPECT_EQ(g.searchBox, QRect(823, 95, 132, 25));
    EXPECT_EQ(g.searchButton, QRect(956, 96, 40, 23));
}

}  // namespace
