/*
 * Builds the table panels inside a work area, shows them and reads back what their grids display:
 * text, colour, merged cells, scrolling and editing. The simpler tests use the local Hosted holder
 * with one fixed area size, while the layout test runs all four panels through the checked window
 * sizes with layout_check. In each case the grid is found by its object name "table", so renaming
 * that child breaks these tests. The note behind the explanation button is caught by a message
 * recorder.
 */
#include "pricing/reference_table_panels.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "platform/grid_control.h"
#include "platform/message_box.h"
#include "tests/support/panel_layout_check.h"

// Drives the real table panels offscreen: what the pure tables say has to reach the grids.
class ReferenceTablePanelsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests, and a slot ending in _data fills the rows for the
    // slot with the same name before it.
    void HeadersKeepTheirColourValuesAreBlue();
    void DuctHeaderIsMergedAndLeftAligned();
    void TablesShowWholeWhereThereIsRoom_data();
    void TablesShowWholeWhereThereIsRoom();
    void ExplanationButtonShowsTheNote();
    void CellsAreReadOnly();
};

namespace {

// A work area of the given size holding one panel; the panel is 35 smaller.
template <class Panel>
struct Hosted {
    // The area gets its size before the panel is built in it, and both are shown so that the grid
    // has a real layout to measure. The template keyword is needed because the type of panel
    // depends on the template argument.
    explicit Hosted(QSize area) : workArea(std::make_unique<QWidget>()) {
        workArea->resize(area);
        panel = new Panel(workArea.get());
        workArea->show();
        panel->show();
        grid = panel->template findChild<GridControl*>(QStringLiteral("table"));
    }
    // Owns the panel as its parent widget; panel and grid below are plain pointers that die with
    // it and must not be deleted.
    std::unique_ptr<QWidget> workArea;
    Panel* panel = nullptr;
    // Null when the panel has no GridControl named "table", so check it before use where that is
    // in doubt.
    GridControl* grid = nullptr;
};

const QColor kBlue(0, 0, 255);

// The cell must hold an item, since the result of item() is used without a check.
bool IsBlue(GridControl* grid, int row, int column) {
    return grid->item(row, column)->foreground().color() == kBlue;
}

}  // namespace

// Blue marks values, so each table is probed at value cells and at headers. In the inch table row
// 2 is a second header row between the value rows 1 and 3, hence (2, 5) must not be blue.
void ReferenceTablePanelsTest::HeadersKeepTheirColourValuesAreBlue() {
    Hosted<InchSizeTablePanel> inch(QSize(655, 470));
    QVERIFY(inch.grid);
    QCOMPARE(inch.panel->windowTitle(), QStringLiteral("常用公称直径与几分管对照表"));
    QVERIFY(IsBlue(inch.grid, 1, 1));
    QVERIFY(IsBlue(inch.grid, 3, 9));
    QVERIFY(!IsBlue(inch.grid, 2, 5));
    QVERIFY(!IsBlue(inch.grid, 1, 0));
    QVERIFY(!IsBlue(inch.grid, 0, 3));
    QCOMPARE(inch.grid->CellText(1, 4), QStringLiteral("1吋2分\r\n(1-1/4\")"));

    Hosted<PipeDiameterTablePanel> diameter(QSize(655, 470));
    QVERIFY(IsBlue(diameter.grid, 18, 9));
    QVERIFY(!IsBlue(diameter.grid, 18, 0));
    QCOMPARE(diameter.grid->CellText(0, 0), QStringLiteral("DN＼De"));
}

// The three header rows are merged so that columns 0, 1 and 4 span all three, while the caption
// over columns 2 and 3 takes row 0 and their own headings take rows 1 and 2. Values therefore
// start at row 3.
void ReferenceTablePanelsTest::DuctHeaderIsMergedAndLeftAligned() {
    Hosted<DuctSheetThicknessPanel> duct(QSize(655, 470));
    GridControl* g = duct.grid;
    QCOMPARE(g->rowCount(), 10);
    QCOMPARE(g->columnCount(), 5);
    QCOMPARE(g->rowSpan(0, 0), 3);
    QCOMPARE(g->rowSpan(0, 1), 3);
    QCOMPARE(g->columnSpan(0, 2), 2);
    QCOMPARE(g->rowSpan(1, 2), 2);
    QCOMPARE(g->rowSpan(1, 3), 2);
    QCOMPARE(g->rowSpan(0, 4), 3);
    QCOMPARE(g->item(0, 0)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(g->item(3, 0)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    QCOMPARE(g->rowHeight(2), 25);
    QCOMPARE(g->CellText(3, 0), QStringLiteral("D（b）≤320"));
    QCOMPARE(g->CellText(9, 0), QStringLiteral("2000<D（b）≤4000"));
    QVERIFY(IsBlue(g, 3, 1));
    QVERIFY(!IsBlue(g, 2, 1));
}

void ReferenceTablePanelsTest::TablesShowWholeWhereThereIsRoom_data() {
    // The number indexes both names below and makers in the test, so the three orders have to stay
    // the same.
    QTest::addColumn<int>("table");  // 0 inch sizes, 1 pipe diameters, 2 spacings, 3 duct sheets
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("whole");  // the whole table fits in the panel
    const char* names[] = {"inch sizes", "pipe diameters", "support spacing", "duct sheets"};
    for (int table = 0; table < 4; ++table) {
        for (const QSize& window : layout_check::CheckedWindowSizes()) {
            // Only the inch sizes fit the design window whole; the duct sheets used to hide
            // their last row even at 1400x900.
            const bool whole = window.height() > 650 || table == 0;
            QTest::addRow("%s at %dx%d", names[table], window.width(), window.height())
                << table << window << whole;
        }
    }
}

// A table as tall as its rows where the panel has room; else as tall as the room, scrolling.
// Its columns share the panel's width: no sideways scrolling.
void ReferenceTablePanelsTest::TablesShowWholeWhereThereIsRoom() {
    QFETCH(int, table);
    QFETCH(QSize, window);
    QFETCH(bool, whole);
    const layout_check::HostedPanel::Factory makers[] = {
        [](QWidget* area) -> QWidget* { return new InchSizeTablePanel(area); },
        [](QWidget* area) -> QWidget* { return new PipeDiameterTablePanel(area); },
        [](QWidget* area) -> QWidget* { return new SupportSpacingPanel(area); },
        [](QWidget* area) -> QWidget* { return new DuctSheetThicknessPanel(area); },
    };
    // Unlike Hosted, this takes the window size, not the size of the work area.
    layout_check::HostedPanel hosted(makers[table], window);
    auto* grid = hosted.panel()->findChild<GridControl*>(QStringLiteral("table"));
    QVERIFY(grid);
    const int lastRow = grid->rowCount() - 1;
    // Both rectangles are in viewport coordinates, and contains() wants the whole cell: a last row
    // cut off at the bottom edge counts as not shown.
    auto lastRowShown = [grid, lastRow] {
        const QRect cell = grid->visualRect(grid->model()->index(lastRow, 1));
        return grid->viewport()->rect().contains(cell);
    };
    // Retries while events are processed, because the scroll bar may settle after the panel is
    // shown; the checks after it read the settled state once.
    QTRY_COMPARE(grid->verticalScrollBar()->isVisible(), !whole);
    QCOMPARE(lastRowShown(), whole);
    // Sideways scrolling only where the columns need more than the panel's width.
    int columns = 0;
    for (int column = 0; column < grid->columnCount(); ++column)
        columns += grid->columnWidth(column);
    QCOMPARE(grid->horizontalScrollBar()->isVisible(), columns > grid->viewport()->width());
    if (!whole) {
        // Scrolling hides nothing that room below the table could have shown.
        int bottom = 0;
        // Finds the lowest edge of the panel's visible direct children, whatever stands below the
        // table. QRect::bottom() is top + height - 1, so 1 is added: a child at 0 with height 100
        // reports 99 but ends at 100.
        for (QWidget* w : hosted.panel()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisible()) bottom = std::max(bottom, w->geometry().bottom() + 1);
        }
        // Less than one row may stay free; with more, the table could have been taller and shown
        // another row.
        QVERIFY2(hosted.panel()->height() - bottom < grid->rowHeight(lastRow),
                 qPrintable(QStringLiteral("%1 px free").arg(hosted.panel()->height() - bottom)));
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QVERIFY(lastRowShown());
    }
    QVERIFY2(layout_check::Problems(hosted.panel()).isEmpty(),
             qPrintable(layout_check::Problems(hosted.panel()).join(u'\n')));
}

void ReferenceTablePanelsTest::ExplanationButtonShowsTheNote() {
    Hosted<SupportSpacingPanel> spacing(QSize(655, 470));
    auto* button = spacing.panel->findChild<QPushButton*>(QStringLiteral("explain"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("其他说明"));
    QCOMPARE(button->toolTip(), QStringLiteral("单击此按钮查看说明"));
    // Must exist before the click, as the box the click raises is read from its list.
    msg::Recorder boxes;
    button->click();
    // QCOMPARE leaves the test on a mismatch, which keeps boxes[0] below from reading an empty
    // list.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("相关说明："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Information);
    QVERIFY(boxes.boxes[0].text.startsWith(QStringLiteral("\r\n采暖")));
}

void ReferenceTablePanelsTest::CellsAreReadOnly() {
    Hosted<PipeDiameterTablePanel> diameter(QSize(655, 470));
    QVERIFY(!diameter.grid->Editable());
    // Announces the warning Qt gives when a view refuses to edit. The test also fails if the
    // warning does not come, so this line is itself a check.
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    diameter.grid->edit(diameter.grid->model()->index(3, 3));
    // An item view puts its editor into the viewport, so a line edit found there would mean that
    // editing had begun.
    QVERIFY(!diameter.grid->viewport()->findChild<QLineEdit*>());
}

QTEST_MAIN(ReferenceTablePanelsTest)
#include "reference_table_panels_test.moc"
