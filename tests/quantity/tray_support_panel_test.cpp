/*
 * Drives a hosted TraySupportPanel: a test sets the rod length, rod material or wall distance and
 * reads the recomputed weights from the grid. QtTest builds a new panel in init and drops it in
 * cleanup around every test, and around every data row of the layout test. Rod length and material
 * take effect at once, while a wall distance outside 5 to 10 cm raises a message and leaves the
 * table as it was until another setting changes. Further tests hold the margins and the column
 * widths.
 */
#include "quantity/tray_support_panel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "platform/grid_control.h"
#include "platform/message_box.h"
#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/panel_layout_check.h"

// Drives the real panel offscreen: settings in, weights out of the grid.
class TraySupportPanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void NewPanelFillsTheTableFromOneCentimetre();
    void AngleSteelFillsTheAngleRows();
    void RodLengthRecomputesAtEveryKeystroke();
    void TypingTwelveOverAValidDistanceWarnsTwiceAndKeepsTheTable();
    void DistanceOfFiveOrTenRecomputes();
    void LayoutHoldsAtEveryWindowSize_data();
    void LayoutHoldsAtEveryWindowSize();
    void HugeRodLengthShowsEveryDigit();

private:
    // True when every weight cell is wide enough for its whole text.
    bool EveryWeightFits() const;

    // Not owned: it points into the hosted panel and is looked up again in init for the next one.
    GridControl* grid_ = nullptr;
};

// The grid is found by object name, so renaming "supportTable" in the panel breaks this lookup.
void TraySupportPanelTest::init() {
    Host([](QWidget* area) { return new TraySupportPanel(area); });
    grid_ = Find<GridControl>("supportTable");
}

void TraySupportPanelTest::cleanup() {
    host_.reset();
}

bool TraySupportPanelTest::EveryWeightFits() const {
    const QFontMetrics metrics = grid_->fontMetrics();
    // Starts at row 2 and column 1 to skip the note, the width headings and the picture column,
    // which are not weights.
    for (int row = 2; row < grid_->rowCount(); ++row) {
        for (int column = 1; column < grid_->columnCount(); ++column) {
            // Asks for 6 pixels beyond the text: a text of 64 just fits the design width of 70,
            // one of 65 does not.
            if (metrics.horizontalAdvance(grid_->CellText(row, column)) + 6 >
                grid_->columnWidth(column)) {
                // Names the cell here, because the caller's QVERIFY would report no more than
                // false.
                qWarning("cell %d,%d: %s", row, column, qPrintable(grid_->CellText(row, column)));
                return false;
            }
        }
    }
    return true;
}

void TraySupportPanelTest::NewPanelFillsTheTableFromOneCentimetre() {
    QCOMPARE(Find<QLineEdit>("rodLength")->text(), QStringLiteral("1"));
    QCOMPARE(Find<QLineEdit>("wallDistance")->text(), QStringLiteral("1"));
    QCOMPARE(Find<QComboBox>("rodMaterial")->currentText(), QStringLiteral("圆钢"));
    QCOMPARE(grid_->rowCount(), 10);
    QCOMPARE(grid_->columnCount(), 15);
    QCOMPARE(grid_->CellText(0, 0), QStringLiteral("说明："));
    QCOMPARE(grid_->columnSpan(0, 1), 14);
    QVERIFY(grid_->CellText(0, 1).startsWith(QStringLiteral("该表是编者")));
    QCOMPARE(grid_->CellText(1, 0), QStringLiteral("(单位：kg/个)"));
    QCOMPARE(grid_->CellText(1, 1), QStringLiteral("宽50mm"));
    QCOMPARE(grid_->CellText(1, 14), QStringLiteral("宽1200mm"));
    for (int row = 2; row <= 9; ++row) QVERIFY(!grid_->CellPicture(row, 0).isNull());
    // Row 9 is filled from the 1 cm of a new panel, which typing would refuse.
    QCOMPARE(grid_->CellText(2, 1), QStringLiteral("2.09"));
    QCOMPARE(grid_->CellText(2, 14), QStringLiteral("4.87"));
    QCOMPARE(grid_->CellText(8, 10), QStringLiteral("2.42"));
    // (2 x 0.01 + 0.38) x 2.42 = 0.968. Had the 1 cm been refused at the start, there would be no
    // weight to show.
    QCOMPARE(grid_->CellText(9, 1), QStringLiteral("0.97"));
    QCOMPARE(grid_->CellText(9, 14), QStringLiteral("3.68"));
    // Rows 3 to 7 have no weight in this column while the rod is round steel; angle steel fills
    // some of them.
    for (int row = 3; row <= 7; ++row) QCOMPARE(grid_->CellText(row, 4), QStringLiteral("\u2500"));
    QCOMPARE(grid_->item(2, 1)->foreground().color(), QColor(0, 0, 255));
    QCOMPARE(grid_->item(1, 0)->foreground().color(), QColor(0, 0, 255));
    QCOMPARE(grid_->item(0, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(grid_->item(5, 5)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    QCOMPARE(grid_->columnWidth(0), 85);
    QCOMPARE(grid_->columnWidth(13), 75);
    QCOMPARE(grid_->columnWidth(14), 75);
    QVERIFY(!grid_->Editable());
}

void TraySupportPanelTest::AngleSteelFillsTheAngleRows() {
    Find<QComboBox>("rodMaterial")->setCurrentIndex(1);
    QCOMPARE(grid_->CellText(2, 1), QStringLiteral("6.03"));
    QCOMPARE(grid_->CellText(3, 14), QStringLiteral("8.08"));
    // Columns 5 and 6 are the two sides of a limit: row 4 has weights up to the first and none at
    // the second. Row 6 starts the other way round, between columns 3 and 4.
    QCOMPARE(grid_->CellText(4, 5), QStringLiteral("3.36"));
    QCOMPARE(grid_->CellText(4, 6), QStringLiteral("\u2500"));
    QCOMPARE(grid_->CellText(6, 3), QStringLiteral("\u2500"));
    QCOMPARE(grid_->CellText(6, 4), QStringLiteral("0.88"));
    QCOMPARE(grid_->CellText(7, 4), QStringLiteral("0.61"));
    // Row 9 does not depend on the material, so it keeps the figure of the new panel.
    QCOMPARE(grid_->CellText(9, 1), QStringLiteral("0.97"));
    Find<QComboBox>("rodMaterial")->setCurrentIndex(0);
    // Going back to round steel must take the angle weights out again, not leave the old texts
    // standing.
    QCOMPARE(grid_->CellText(3, 1), QStringLiteral("\u2500"));
}

void TraySupportPanelTest::RodLengthRecomputesAtEveryKeystroke() {
    QLineEdit* rod = Find<QLineEdit>("rodLength");
    Find<QComboBox>("rodMaterial")->setCurrentIndex(1);
    Type(rod, QStringLiteral("1.5"));
    QCOMPARE(rod->text(), QStringLiteral("1.5"));
    // Half a metre more of angle steel adds 0.5 x 4.84 = 2.42 to the 6.03 of a 1 m rod.
    QCOMPARE(grid_->CellText(2, 1), QStringLiteral("8.45"));
    rod->clear();  // no message: the rod length is not tested
    // An empty rod length counts as 0, which leaves the fixed part of the weight, 0.46.
    QCOMPARE(grid_->CellText(3, 1), QStringLiteral("0.46"));
}

void TraySupportPanelTest::TypingTwelveOverAValidDistanceWarnsTwiceAndKeepsTheTable() {
    msg::Recorder boxes;
    QLineEdit* wall = Find<QLineEdit>("wallDistance");
    // A valid distance first, so that the table holds a figure of its own to keep: (0.16 + 0.38) x
    // 2.42 = 1.3068.
    wall->setText(QStringLiteral("8"));
    QCOMPARE(boxes.boxes.size(), 0);
    QCOMPARE(grid_->CellText(9, 1), QStringLiteral("1.31"));
    Type(wall, QStringLiteral("12"));
    QCOMPARE(wall->text(), QStringLiteral("12"));
    // Two and not three: the typing replaces the old text without passing through an empty one,
    // which would warn as well.
    QCOMPARE(boxes.boxes.size(), 2);  // "1" and "12"
    for (const auto& box : boxes.boxes) {
        QCOMPARE(box.text, QStringLiteral("输入的数值不能小于5或大于10\r\n"));
        QCOMPARE(box.title, QStringLiteral("提示："));
        QCOMPARE(box.icon, msg::Icon::Information);
    }
    // Still the figures for 8 cm; 12 cm would show 1.50 in the first of them.
    QCOMPARE(grid_->CellText(9, 1), QStringLiteral("1.31"));
    QCOMPARE(grid_->CellText(9, 14), QStringLiteral("4.02"));
    // The refused text stays and is used by the next change of another setting.
    Find<QComboBox>("rodMaterial")->setCurrentIndex(1);
    QCOMPARE(grid_->CellText(9, 1), QStringLiteral("1.50"));  // (0.24 + 0.38) x 2.42
}

void TraySupportPanelTest::DistanceOfFiveOrTenRecomputes() {
    msg::Recorder boxes;
    QLineEdit* wall = Find<QLineEdit>("wallDistance");
    // Both ends of the range are accepted. At 5 cm the weight is (0.1 + 0.38) x 2.42 = 1.1616.
    wall->setText(QStringLiteral("5"));
    QCOMPARE(grid_->CellText(9, 1), QStringLiteral("1.16"));
    wall->setText(QStringLiteral("10"));
    QCOMPARE(grid_->CellText(9, 14), QStringLiteral("4.11"));
    QCOMPARE(boxes.boxes.size(), 0);
}

// QtTest pairs this with the test of the same name by the _data ending and runs that test once for
// each row added here.
void TraySupportPanelTest::LayoutHoldsAtEveryWindowSize_data() {
    // Name and type must match the QFETCH in the test, which looks the column up by this text.
    QTest::addColumn<QSize>("window");
    for (const QSize& size : layout_check::CheckedWindowSizes()) {
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
}

void TraySupportPanelTest::LayoutHoldsAtEveryWindowSize() {
    QFETCH(QSize, window);
    host_->Resize(window);
    QWidget* panel = host_->panel();
    // Checked first, so that the problems and margins below are measured at the intended size.
    QCOMPARE(panel->size(), layout_check::PanelSizeAt(window));
    const QStringList problems = layout_check::Problems(panel);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // The table fills the panel below the settings, at the design margins.
    const QRect table(grid_->mapTo(panel, QPoint(0, 0)), grid_->size());
    QCOMPARE(table.left(), 23);
    // QRect::right() is the last pixel inside, hence the extra 1. In a panel 100 wide, a table
    // from 23 with width 50 ends at 72, and 100 - 72 - 1 = 27. The bottom edge works the same way.
    QCOMPARE(panel->width() - table.right() - 1, 27);
    QCOMPARE(panel->height() - table.bottom() - 1, 30);
}

void TraySupportPanelTest::HugeRodLengthShowsEveryDigit() {
    msg::Recorder boxes;
    // Row 3 has weights in angle steel but not in round, so the material must be set before its
    // cells are read.
    Find<QComboBox>("rodMaterial")->setCurrentIndex(1);
    Find<QLineEdit>("rodLength")->setText(QStringLiteral("1000000"));
    // 1000000 x 4.84 + 0.46, written out in full with no exponent.
    QCOMPARE(grid_->CellText(3, 1), QStringLiteral("4840000.46"));
    QVERIFY(EveryWeightFits());
    // Fifteen digits held in single precision: the text is long whatever its last digits.
    Find<QLineEdit>("rodLength")->setText(QStringLiteral("99999999999999"));
    QVERIFY(grid_->CellText(3, 1).startsWith(QStringLiteral("48400000")));
    // Fifteen digits, the point and two decimals.
    QCOMPARE(grid_->CellText(3, 1).size(), 18);
    QVERIFY(EveryWeightFits());
    Find<QLineEdit>("rodLength")->setText(QStringLiteral("1"));
    QVERIFY(EveryWeightFits());
    // Columns widened for a long text must shrink again, or one huge entry would stretch the table
    // for good.
    QCOMPARE(grid_->columnWidth(1), 70);  // back to its design width
}

// QTEST_MAIN supplies main(). The moc include has to follow the class, because Q_OBJECT is used in
// a source file and not in a header.
QTEST_MAIN(TraySupportPanelTest)
#include "tray_support_panel_test.moc"
