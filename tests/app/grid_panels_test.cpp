// Every grid of the program as a user touches it: the wheel over each part of it, clicks, the
// keys that move about it and the current cell set by the panel, in each panel at the design
// window size and in a lower window. The headers must keep showing what they show, the first
// cell must be drawn at the top-left as the panel opens, and nothing may crash. The panels come
// from the launcher's table (a grid panel added there must be added here) and the two editors
// the panels open. Runs in an install folder of its own.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/launcher_items.h"
#include "app/panel_catalogue.h"
#include "platform/grid_control.h"
#include "platform/install_folder.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/program_font.h"
#include "pricing/cable_coefficient_panel.h"
#include "pricing/hvac_base_price_panel.h"
#include "pricing/hvac_component.h"
#include "pricing/hvac_price_file.h"
#include "tests/support/grid_touch.h"
#include "tests/support/panel_layout_check.h"

using Maker = std::function<QWidget*(QWidget* parent)>;
Q_DECLARE_METATYPE(Maker)

namespace {

QString HvacFolder() {
    return paths::InInstallDir(QString::fromUtf16(install::kHvacPriceFolder));
}

QWidget* MakeHvacBasePriceEditor(QWidget* parent) {
    const QString file =
        HvacFolder() + u'/' + QString::fromUtf16(hvac_price_file::kDefaultFileName);
    return new HvacBasePricePanel(file, HvacFolder(), parent);
}

// The embedded panels with a grid, by the launcher's ids, and the names of their grids.
const std::vector<std::pair<panels::PanelId, QStringList>>& GridPanels() {
    using panels::PanelId;
    static const std::vector<std::pair<PanelId, QStringList>> list = {
        {PanelId::PipeSupport, {QStringLiteral("supportTable")}},
        {PanelId::TraySupport, {QStringLiteral("supportTable")}},
        {PanelId::CablePrice, {QStringLiteral("coefficientTable"), QStringLiteral("priceTable")}},
        {PanelId::HvacComponent, {QStringLiteral("priceGrid")}},
        {PanelId::InchSizeTable, {QStringLiteral("table")}},
        {PanelId::PipeDiameterTable, {QStringLiteral("table")}},
        {PanelId::SupportSpacing, {QStringLiteral("table")}},
        {PanelId::DuctSheetThickness, {QStringLiteral("table")}},
        {PanelId::TrenchEarthwork,
         {QStringLiteral("slopeTable"), QStringLiteral("workingFaceTable")}},
        {PanelId::CableProcurementPrice, {QStringLiteral("resultTable")}},
    };
    return list;
}

// A panel as the user opens it: an embedded one in a work area of the window size, an editor
// at its own size.
class OpenPanel {
public:
    OpenPanel(const Maker& make, bool modal, QSize window) {
        if (modal) {
            dialog_.reset(make(&owner_));
            dialog_->setParent(nullptr, dialog_->windowFlags());
            dialog_->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
        } else {
            hosted_ = std::make_unique<layout_check::HostedPanel>(make, window);
        }
        QApplication::processEvents();
    }
    QWidget* panel() const { return dialog_ ? dialog_.get() : hosted_->panel(); }

private:
    QWidget owner_;
    std::unique_ptr<QWidget> dialog_;
    std::unique_ptr<layout_check::HostedPanel> hosted_;
};

// The grid once its cells are there (the procurement panel fills its own from a worker), in
// `*loaded`; a grid that is missing or never fills fails the test and leaves it null.
void LoadGrid(QWidget* panel, const QString& name, GridControl** loaded) {
    *loaded = nullptr;
    auto* grid = panel->findChild<GridControl*>(name);
    QVERIFY2(grid, qPrintable(QStringLiteral("no grid %1").arg(name)));
    // Filled once its first row below the headers has a text (its last cells may stay empty:
    // prices not yet computed, no remark).
    const auto filled = [grid] {
        if (grid->rowCount() <= grid->FixedRows()) return false;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->CellText(grid->FixedRows(), c).isEmpty()) return true;
        return false;
    };
    QVERIFY2(QTest::qWaitFor(filled),
             qPrintable(QStringLiteral("the grid %1 never filled").arg(name)));
    QApplication::processEvents();
    *loaded = grid;
}

}  // namespace

class GridPanelsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void EveryGridPanelIsListed();
    void TouchLeavesEveryGridWhole_data();
    void TouchLeavesEveryGridWhole();
    void ComputedPricesComeIntoView();
    void GridsTakeThePanelsHeight();
    void CoefficientEditorTakesNumbersOnly();
    void EditorShowsEveryHeaderWhole_data();
    void EditorShowsEveryHeaderWhole();

private:
    QTemporaryDir home_;
    msg::Recorder boxes_;
};

void GridPanelsTest::initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("XDG_DATA_HOME", home_.path().toUtf8());
    programfont::Apply();
}

void GridPanelsTest::init() {
    QDir(paths::InstallDir()).removeRecursively();
    QVERIFY(install::CreateFolders(paths::InstallParent(), paths::InstallDir())
                .wroteDefaultCoefficients);
    QVERIFY(QDir().mkpath(HvacFolder()));
    const QString hvac =
        HvacFolder() + u'/' + QString::fromUtf16(hvac_price_file::kDefaultFileName);
    QVERIFY(hvac_price_file::WriteHvacPriceFile(hvac, hvac_price_file::DefaultPriceFile()));
}

void GridPanelsTest::cleanup() {
    // The procurement panel's loader ends before the next test's install folder is made.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(120000));
}

// A panel of the launcher holding a grid is in the table of this test.
void GridPanelsTest::EveryGridPanelIsListed() {
    int grids = 0;
    for (const launcher::Item& item : launcher::Items()) {
        if (!item.make || !item.panel || panels::IsModal(*item.panel)) continue;
        OpenPanel open(item.make, false, layout_check::CheckedWindowSizes().front());
        QStringList names;
        for (GridControl* grid : open.panel()->findChildren<GridControl*>())
            names << grid->objectName();
        if (names.isEmpty()) continue;
        grids += int(names.size());
        bool listed = false;
        for (const auto& [id, gridNames] : GridPanels()) {
            if (id == *item.panel) {
                listed = true;
                QCOMPARE(QStringList(gridNames), names);
            }
        }
        QVERIFY2(listed, qPrintable(panels::PanelName(*item.panel)));
    }
    QVERIFY(grids >= 12);
}

void GridPanelsTest::TouchLeavesEveryGridWhole_data() {
    QTest::addColumn<Maker>("make");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QSize>("window");
    const QSize sizes[] = {layout_check::CheckedWindowSizes().front(),
                           layout_check::kShortWindowSize};
    for (const auto& [id, grids] : GridPanels()) {
        const Maker make = launcher::FactoryOf(id);
        for (const QString& grid : grids) {
            for (const QSize& size : sizes) {
                QTest::addRow("%s %s %dx%d", qPrintable(panels::PanelName(id)), qPrintable(grid),
                              size.width(), size.height())
                    << make << false << grid << size;
            }
        }
    }
    QTest::addRow("HvacBasePricePanel priceGrid")
        << Maker(MakeHvacBasePriceEditor) << true << QStringLiteral("priceGrid") << QSize();
    QTest::addRow("CableCoefficientPanel coefficientEditor")
        << Maker([](QWidget* parent) { return new CableCoefficientPanel(parent); }) << true
        << QStringLiteral("coefficientEditor") << QSize();
}

void GridPanelsTest::TouchLeavesEveryGridWhole() {
    QFETCH(Maker, make);
    QFETCH(bool, modal);
    QFETCH(QString, grid);
    QFETCH(QSize, window);
    OpenPanel open(make, modal, window);
    GridControl* g = nullptr;
    LoadGrid(open.panel(), grid, &g);
    if (QTest::currentTestFailed()) return;
    QVERIFY(g->isVisible());
    const QStringList faults = grid_touch::TouchEverywhere(g);
    // One line each: QtTest would cut a long failure message short.
    for (const QString& f : faults) qWarning("%s", qPrintable(f));
    QCOMPARE(faults.size(), 0);
}

// "计 算" in the ventilation panel: the columns it writes are in view afterwards.
void GridPanelsTest::ComputedPricesComeIntoView() {
    OpenPanel open(launcher::FactoryOf(panels::PanelId::HvacComponent), false,
                   layout_check::CheckedWindowSizes().front());
    GridControl* grid = nullptr;
    LoadGrid(open.panel(), QStringLiteral("priceGrid"), &grid);
    if (QTest::currentTestFailed()) return;
    auto* compute = open.panel()->findChild<QPushButton*>(QStringLiteral("compute"));
    QVERIFY(compute);
    QTest::mouseClick(compute, Qt::LeftButton);
    QApplication::processEvents();
    const int row = grid->rowAt(grid->rowHeight(0) + 2);
    QVERIFY(!grid->CellText(row, hvac_component::kPrice).isEmpty());
    int fixedWidth = 0;
    for (int c = 0; c < grid->FixedColumns(); ++c) fixedWidth += grid->columnWidth(c);
    const QRect free = grid->viewport()->rect().adjusted(fixedWidth, 0, 0, 0);
    const QRect price = grid->visualRect(grid->model()->index(row, hvac_component::kPrice));
    QVERIFY2(free.contains(price), qPrintable(QStringLiteral("the price column at x %1-%2, the "
                                                             "grid shows %3-%4")
                                                  .arg(price.left())
                                                  .arg(price.right())
                                                  .arg(free.left())
                                                  .arg(free.right())));
}

// At the design size the trench panel's working-face table shows more than one row whole.
void GridPanelsTest::GridsTakeThePanelsHeight() {
    OpenPanel open(launcher::FactoryOf(panels::PanelId::TrenchEarthwork), false,
                   layout_check::CheckedWindowSizes().front());
    GridControl* face = nullptr;
    LoadGrid(open.panel(), QStringLiteral("workingFaceTable"), &face);
    if (QTest::currentTestFailed()) return;
    const QRect second = face->visualRect(face->model()->index(2, 0));
    QVERIFY2(face->viewport()->rect().contains(second),
             qPrintable(QStringLiteral("the second row at y %1-%2 of %3")
                            .arg(second.top())
                            .arg(second.bottom())
                            .arg(face->viewport()->height())));
}

// Typed letters never reach a coefficient; the digits typed do, and are saved.
void GridPanelsTest::CoefficientEditorTakesNumbersOnly() {
    OpenPanel open([](QWidget* parent) { return new CableCoefficientPanel(parent); }, true,
                   QSize());
    GridControl* grid = nullptr;
    LoadGrid(open.panel(), QStringLiteral("coefficientEditor"), &grid);
    if (QTest::currentTestFailed()) return;
    const QString before = grid->CellText(1, 5);
    grid->setFocus();
    grid->setCurrentCell(1, 5);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("abc"));
    QCOMPARE(editor->text(), before);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2x5"));
    QCOMPARE(editor->text(), QStringLiteral("25"));
    QTest::keyClick(editor, Qt::Key_Return);  // the editor commits on its next event turn
    QTRY_COMPARE(grid->CellText(1, 5), QStringLiteral("25"));
}

void GridPanelsTest::EditorShowsEveryHeaderWhole_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("roomy");  // the type and formula columns keep their full width
    QTest::addRow("own size 750x630") << QSize(750, 630) << false;
    QTest::addRow("larger 1010x800") << QSize(1010, 800) << true;
}

// The base price editor with the default file: every header, the last one included, lies in
// view without scrolling sideways, and every cell still shows its whole text.
void GridPanelsTest::EditorShowsEveryHeaderWhole() {
    QFETCH(QSize, size);
    QFETCH(bool, roomy);
    OpenPanel open(MakeHvacBasePriceEditor, true, QSize());
    open.panel()->resize(size);
    QApplication::processEvents();
    GridControl* grid = nullptr;
    LoadGrid(open.panel(), QStringLiteral("priceGrid"), &grid);
    if (QTest::currentTestFailed()) return;
    // The fit runs once the resize's events are handled.
    QApplication::processEvents();
    const QRect view = grid->viewport()->rect();
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QRect header = grid->visualRect(grid->model()->index(0, c));
        QVERIFY2(header.left() >= view.left() && header.right() <= view.right(),
                 qPrintable(QStringLiteral("header %1 \"%2\" at x %3-%4, the grid shows 0-%5")
                                .arg(c)
                                .arg(grid->CellText(0, c))
                                .arg(header.left())
                                .arg(header.right())
                                .arg(view.right())));
    }
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(grid->columnWidth(1) == 180 && grid->columnWidth(4) == 180, roomy);
    // No cell is narrower than its longest unbreakable word, nor lower than its lines.
    const QFontMetrics metrics(grid->font());
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString text = grid->CellText(r, c);
            if (text.isEmpty()) continue;
            const QRect need = metrics.boundingRect(QRect(0, 0, grid->columnWidth(c) - 4, 100000),
                                                    Qt::AlignCenter | Qt::TextWordWrap, text);
            QVERIFY2(need.width() <= grid->columnWidth(c) && need.height() <= grid->rowHeight(r),
                     qPrintable(QStringLiteral("cell %1,%2 \"%3\" needs %4x%5 of %6x%7")
                                    .arg(r)
                                    .arg(c)
                                    .arg(text)
                                    .arg(need.width())
                                    .arg(need.height())
                                    .arg(grid->columnWidth(c))
                                    .arg(grid->rowHeight(r))));
        }
    }
    const QStringList problems = layout_check::Problems(open.panel());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QTEST_MAIN(GridPanelsTest)
#include "grid_panels_test.moc"
