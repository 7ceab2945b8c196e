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

// The grid once its cells are there (the procurement panel fills its own from a worker).
GridControl* LoadedGrid(QWidget* panel, const QString& name) {
    auto* grid = panel->findChild<GridControl*>(name);
    if (!grid) return nullptr;
    (void)QTest::qWaitFor([grid] {
        return grid->rowCount() > grid->FixedRows() &&
               !grid->CellText(grid->FixedRows(), grid->columnCount() - 1).isEmpty();
    });
    QApplication::processEvents();
    return grid;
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
    GridControl* g = LoadedGrid(open.panel(), grid);
    QVERIFY(g);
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
    GridControl* grid = LoadedGrid(open.panel(), QStringLiteral("priceGrid"));
    QVERIFY(grid);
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
    GridControl* face = LoadedGrid(open.panel(), QStringLiteral("workingFaceTable"));
    QVERIFY(face);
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
    GridControl* grid = LoadedGrid(open.panel(), QStringLiteral("coefficientEditor"));
    QVERIFY(grid);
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

QTEST_MAIN(GridPanelsTest)
#include "grid_panels_test.moc"
