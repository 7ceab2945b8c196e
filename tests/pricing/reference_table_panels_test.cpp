#include "pricing/reference_table_panels.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "platform/grid_control.h"
#include "platform/message_box.h"

// Drives the real table panels offscreen: what the pure tables say has to reach the grids.
class ReferenceTablePanelsTest : public QObject {
    Q_OBJECT
private slots:
    void HeadersKeepTheirColourValuesAreBlue();
    void DuctHeaderIsMergedAndLeftAligned();
    void GridHeightFollowsThePanel_data();
    void GridHeightFollowsThePanel();
    void ExplanationButtonShowsTheNote();
    void CellsAreReadOnly();
};

namespace {

// A work area of the given size holding one panel; the panel is 35 smaller.
template <class Panel>
struct Hosted {
    explicit Hosted(QSize area) : workArea(std::make_unique<QWidget>()) {
        workArea->resize(area);
        panel = new Panel(workArea.get());
        workArea->show();
        panel->show();
        grid = panel->template findChild<GridControl*>(QStringLiteral("table"));
    }
    std::unique_ptr<QWidget> workArea;
    Panel* panel = nullptr;
    GridControl* grid = nullptr;
};

const QColor kBlue(0, 0, 255);

bool IsBlue(GridControl* grid, int row, int column) {
    return grid->item(row, column)->foreground().color() == kBlue;
}

}  // namespace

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
    QCOMPARE(inch.grid->columnWidth(3), 61);  // 620 / 10 - 0.5

    Hosted<PipeDiameterTablePanel> diameter(QSize(655, 470));
    QVERIFY(IsBlue(diameter.grid, 18, 9));
    QVERIFY(!IsBlue(diameter.grid, 18, 0));
    QCOMPARE(diameter.grid->CellText(0, 0), QStringLiteral("DN＼De"));
    QCOMPARE(diameter.grid->columnWidth(9), 60);  // 620 / 10 - 2
}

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
    QCOMPARE(g->columnWidth(4), 122);  // 620 / 5 - 2
}

void ReferenceTablePanelsTest::GridHeightFollowsThePanel_data() {
    QTest::addColumn<bool>("spacing");  // else the duct table
    QTest::addColumn<int>("panelHeight");
    QTest::addColumn<int>("gridHeight");
    QTest::newRow("spacing 549") << true << 549 << 399;
    QTest::newRow("spacing 550") << true << 550 << 350;
    QTest::newRow("duct 499") << false << 499 << 349;
    QTest::newRow("duct 500") << false << 500 << 320;
}

void ReferenceTablePanelsTest::GridHeightFollowsThePanel() {
    QFETCH(bool, spacing);
    QFETCH(int, panelHeight);
    QFETCH(int, gridHeight);
    const QSize area(700, panelHeight + 35);
    if (spacing) {
        Hosted<SupportSpacingPanel> p(area);
        QCOMPARE(p.panel->height(), panelHeight);
        QCOMPARE(p.grid->height(), gridHeight);
        QCOMPARE(p.grid->columnWidth(0), 94);
        auto* note = p.panel->findChild<QLabel*>(QStringLiteral("note"));
        QCOMPARE(note->y(), p.grid->geometry().bottom() + 1 + 20);
    } else {
        Hosted<DuctSheetThicknessPanel> p(area);
        QCOMPARE(p.grid->height(), gridHeight);
    }
}

void ReferenceTablePanelsTest::ExplanationButtonShowsTheNote() {
    Hosted<SupportSpacingPanel> spacing(QSize(655, 470));
    auto* button = spacing.panel->findChild<QPushButton*>(QStringLiteral("explain"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("其他说明"));
    QCOMPARE(button->toolTip(), QStringLiteral("单击此按钮查看说明"));
    msg::Recorder boxes;
    button->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("相关说明："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Information);
    QVERIFY(boxes.boxes[0].text.startsWith(QStringLiteral("\r\n采暖")));
}

void ReferenceTablePanelsTest::CellsAreReadOnly() {
    Hosted<PipeDiameterTablePanel> diameter(QSize(655, 470));
    QVERIFY(!diameter.grid->Editable());
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    diameter.grid->edit(diameter.grid->model()->index(3, 3));
    QVERIFY(!diameter.grid->viewport()->findChild<QLineEdit*>());
}

QTEST_MAIN(ReferenceTablePanelsTest)
#include "reference_table_panels_test.moc"
