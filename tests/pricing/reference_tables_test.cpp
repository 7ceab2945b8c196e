/*
 * Checks the reference tables as plain data, without widgets. One parameterised test holds every
 * table to the same rules: full rows, no empty cells, and value ranges that leave out row 0 and
 * column 0. The tests after it pin single cells, notes and merges of each table, with rows and
 * columns counted from 0. Ranges are inclusive at both ends, and Covers turns them into a yes or
 * no for one cell.
 */
#include "pricing/reference_tables.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <ostream>

namespace {

using reference_tables::CellRange;
using reference_tables::Table;

// True if at least one range holds the cell; both ends count, so a range over rows 1 to 1 still
// covers row 1. An empty list covers nothing.
bool Covers(const std::vector<CellRange>& ranges, int row, int column) {
    return std::any_of(ranges.begin(), ranges.end(), [&](const CellRange& r) {
        return row >= r.row1 && row <= r.row2 && column >= r.column1 && column <= r.column2;
    });
}

struct TableCase {
    const char* name;
    // A function rather than a finished table, so the table is built when its test runs and not
    // while the cases are being registered.
    Table (*make)();
    int rows;
    int columns;
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryTable : public testing::TestWithParam<TableCase> {};

// Works from the outside in: the sizes are asserted first, since the loops and the corner checks
// below rely on them, and the cells follow with EXPECT so that one run reports each bad one.
TEST_P(EveryTable, IsWholeAndOnlyValueCellsAreBlue) {
    const TableCase& c = GetParam();
    const Table t = c.make();
    ASSERT_EQ(t.rows, c.rows);
    ASSERT_EQ(t.columns, c.columns);
    ASSERT_EQ(int(t.cells.size()), t.rows);
    for (const QStringList& row : t.cells) {
        ASSERT_EQ(row.size(), t.columns);
        // A place without a value still needs a text such as "——" or "--"; an empty cell fails
        // here.
        for (const QString& cell : row) EXPECT_FALSE(cell.isEmpty());
    }
    // Header row 0 and column 0 never count as values; each value range lies inside the grid.
    for (const CellRange& r : t.values) {
        EXPECT_GE(r.row1, 1);
        EXPECT_GE(r.column1, 1);
        // The ends are inclusive, so the last valid row is rows - 1: for the 19 rows of the pipe
        // diameters row2 may be at most 18.
        EXPECT_LT(r.row2, t.rows);
        EXPECT_LT(r.column2, t.columns);
    }
    EXPECT_FALSE(Covers(t.values, 0, 1));
    EXPECT_FALSE(Covers(t.values, t.rows - 1, 0));
    // The bottom right cell is a value in every table, whatever header rows lie above it.
    EXPECT_TRUE(Covers(t.values, t.rows - 1, t.columns - 1));
}

// The sizes count header rows and the header column too. The names become parts of test names, so
// they have to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ReferenceTables, EveryTable,
    testing::Values(TableCase{"inch_size", &reference_tables::InchSizeTable, 4, 10},
                    TableCase{"pipe_diameter", &reference_tables::PipeDiameterTable, 19, 10},
                    TableCase{"support_spacing", &reference_tables::SupportSpacingTable, 8, 15},
                    TableCase{"duct_sheet", &reference_tables::DuctSheetThicknessTable, 10, 5}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// The caption and the title of the inch table are different texts: the caption has two more
// characters in front.
TEST(ReferenceTables, CaptionAndTitles) {
    EXPECT_EQ(reference_tables::Caption(), QStringLiteral("常用公称直径与几分管对照表"));
    EXPECT_EQ(reference_tables::InchSizeTable().title, QStringLiteral("公称直径与几分管对照表"));
    EXPECT_EQ(reference_tables::PipeDiameterTable().title,
              QStringLiteral("管材公称直径与外径对照表"));
    EXPECT_EQ(reference_tables::SupportSpacingTable().title,
              QStringLiteral("管道支吊架最大间距表"));
    EXPECT_EQ(reference_tables::DuctSheetThicknessTable().title,
              QStringLiteral("钢板风管板材厚度表(mm)"));
    EXPECT_TRUE(reference_tables::PipeDiameterTable().note.isEmpty());
}

TEST(InchSizeTable, InchTextsWithInchMarkAndTwoLineCells) {
    const Table t = reference_tables::InchSizeTable();
    EXPECT_EQ(t.note, QStringLiteral("注：1英寸 = 25.4毫米 = 8英分"));
    EXPECT_EQ(t.cells[0][0], QStringLiteral("公称直径"));
    EXPECT_EQ(t.cells[1][0], QStringLiteral("口径"));
    EXPECT_EQ(t.cells[0][7], QStringLiteral("DN65"));
    EXPECT_EQ(t.cells[2][9], QStringLiteral("DN500"));
    EXPECT_EQ(t.cells[1][1], QStringLiteral("4分(1/2\")"));
    EXPECT_EQ(t.cells[1][4], QStringLiteral("1吋2分\r\n(1-1/4\")"));
    EXPECT_EQ(t.cells[1][5], QStringLiteral("1吋半\r\n(1-1/2\")"));
    EXPECT_EQ(t.cells[1][7], QStringLiteral("2吋半\r\n(2-1/2\")"));
    EXPECT_EQ(t.cells[3][9], QStringLiteral("20吋(20\")"));
    // Each contains() adds 0 or 1. The three cells asserted above in row 1, at columns 4, 5 and 7,
    // are thus the only ones with a line break.
    int twoLine = 0;
    for (const QStringList& row : t.cells) {
        for (const QString& cell : row) twoLine += cell.contains(QStringLiteral("\r\n"));
    }
    EXPECT_EQ(twoLine, 3);
    // Rows 1 and 3 are values; the diameter row between them is a header.
    EXPECT_TRUE(Covers(t.values, 1, 1));
    EXPECT_TRUE(Covers(t.values, 3, 9));
    // The value rows cannot be one range from 1 to 3, because that would colour the diameters in
    // row 2 as well.
    EXPECT_FALSE(Covers(t.values, 2, 5));
}

// Probes the corners and the places where a column changes from a size to a dash: in column 9, row
// 7 still has De75 and row 8 has none.
TEST(PipeDiameterTable, KeyCells) {
    const Table t = reference_tables::PipeDiameterTable();
    EXPECT_EQ(t.cells[0][0], QStringLiteral("DN＼De"));  // full-width backslash
    EXPECT_EQ(t.cells[0][9], QStringLiteral("高密度聚乙烯管"));
    EXPECT_EQ(t.cells[1][1], QStringLiteral("De21.3"));
    EXPECT_EQ(t.cells[1][2], QStringLiteral("——"));
    EXPECT_EQ(t.cells[7][9], QStringLiteral("De75"));
    EXPECT_EQ(t.cells[8][9], QStringLiteral("——"));
    EXPECT_EQ(t.cells[12][3], QStringLiteral("De219"));
    EXPECT_EQ(t.cells[18][0], QStringLiteral("DN500"));
    EXPECT_EQ(t.cells[18][2], QStringLiteral("De530"));
    EXPECT_EQ(t.cells[18][9], QStringLiteral("——"));
}

TEST(SupportSpacingTable, KeyCellsNoteAndExplanation) {
    const Table t = reference_tables::SupportSpacingTable();
    EXPECT_EQ(t.cells[0][0], QStringLiteral("公称直径(mm)"));
    EXPECT_EQ(t.cells[0][7], QStringLiteral("DN70"));
    EXPECT_EQ(t.cells[1][14], QStringLiteral("8.5"));
    EXPECT_EQ(t.cells[3][9], QStringLiteral("1.55"));
    // This table marks a missing value with two ASCII hyphens, not with the long dash of the pipe
    // diameter table.
    EXPECT_EQ(t.cells[3][10], QStringLiteral("--"));
    EXPECT_EQ(t.cells[5][6], QStringLiteral("1.6"));
    EXPECT_EQ(t.cells[7][0], QStringLiteral("铜管(垂直管)"));
    EXPECT_EQ(t.cells[7][12], QStringLiteral("4.0"));
    EXPECT_EQ(t.cells[7][13], QStringLiteral("--"));
    EXPECT_EQ(t.note,
              QStringLiteral("本表数据是根据《建筑给水排水及采暖工程施工质量验收规范GB50242-"
                             "2002》进行编制，表中各项数据的单位均为“m”。"));
    const auto e = reference_tables::SupportSpacingExplanation();
    EXPECT_EQ(e.button, QStringLiteral("其他说明"));
    EXPECT_EQ(e.hint, QStringLiteral("单击此按钮查看说明"));
    EXPECT_EQ(e.title, QStringLiteral("相关说明："));
    EXPECT_TRUE(e.text.startsWith(QStringLiteral("\r\n采暖，给水及热水供应系统")));
    EXPECT_TRUE(
        e.text.contains(QStringLiteral("\r\n\r\n1,楼层高度小于或等于5m，每层必须安装1个。")));
    // The text opens and closes with a line break, so trimming it would fail both this check and
    // the startsWith above.
    EXPECT_TRUE(e.text.endsWith(QStringLiteral("同一房间管卡应安装在同一高度上。\r\n")));
}

TEST(DuctSheetThicknessTable, HeaderMergesAndBands) {
    const Table t = reference_tables::DuctSheetThicknessTable();
    // The first line is pushed right by 18 plain blanks, and an ideographic space parts its two
    // characters; both kinds of blank are part of the expected text.
    EXPECT_EQ(t.cells[0][0],
              QString(18, u' ') + QStringLiteral("类\u3000别\r\n风管直径D\r\n或长边尺寸b"));
    // Rows 1 and 2 keep their own text in column 0 although the merge from row 0 lies over them,
    // as cells may not be empty.
    EXPECT_EQ(t.cells[1][0], QStringLiteral("风管直径Ｄ"));
    EXPECT_EQ(t.cells[2][0], QStringLiteral("或长边尺寸b"));
    EXPECT_EQ(t.cells[0][2], QStringLiteral("矩形风管"));
    EXPECT_EQ(t.cells[1][3], QStringLiteral("高压系统"));
    EXPECT_EQ(t.cells[3][0], QStringLiteral("D（b）≤320"));
    EXPECT_EQ(t.cells[9][0], QStringLiteral("2000<D（b）≤4000"));
    EXPECT_EQ(t.cells[8][4], QStringLiteral("按设计"));
    EXPECT_EQ(t.cells[9][2], QStringLiteral("1.2"));
    // A range is written row1, column1, row2, column2: {0, 2, 0, 3} joins columns 2 and 3 of row
    // 0, and {0, 0, 2, 0} joins rows 0 to 2 of column 0. The vectors are compared in order, so
    // reordering equal merges fails too.
    EXPECT_EQ(
        t.merges,
        (std::vector<CellRange>{
            {0, 0, 2, 0}, {0, 1, 2, 1}, {0, 2, 0, 3}, {1, 2, 2, 2}, {1, 3, 2, 3}, {0, 4, 2, 4}}));
    // Just the top left cell, whose leading blanks only line up as written when the text starts at
    // the left edge.
    EXPECT_EQ(t.leftAligned, (std::vector<CellRange>{{0, 0, 0, 0}}));
    EXPECT_EQ(t.headerRows, 3);
    EXPECT_TRUE(
        t.note.startsWith(QStringLiteral("  注：1．螺旋风管的钢板厚度可适当减小10％～15％．\r\n")));
    // Four breaks in all, including the one after the first point checked above.
    EXPECT_EQ(t.note.count(QStringLiteral("\r\n")), 4);
}

}  // namespace
