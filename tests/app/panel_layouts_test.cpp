// Every built panel as a user meets it at the window sizes the program is made for: no text cut
// short, no control on top of another, nothing outside the panel, no empty line kept by a label
// that shows nothing, no table held lower than its rows. The panels come from the
// launcher's table of items, so a panel added there is checked here too; a modal panel is
// checked at its own size.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "app/launcher_items.h"
#include "app/panel_catalogue.h"
#include "platform/grid_control.h"
#include "platform/program_font.h"
#include "quantity/duct_insulation_panel.h"
#include "tests/support/panel_layout_check.h"

class PanelLayoutsTest : public QObject {
    Q_OBJECT
private slots:
    // The texts are measured in the font the program draws them in.
    void initTestCase() { programfont::Apply(); }
    void everyPanelIsReadableAtEveryWindowSize();
};

namespace {

// Visible labels that show nothing on a line of their own: each keeps a strip of the panel's
// height empty. (An empty label beside other controls costs no height.)
QStringList EmptyLines(QWidget* panel) {
    const auto span = [panel](const QWidget* w) {
        const QPoint top = w->mapTo(panel, QPoint(0, 0));
        return std::pair(top.y(), top.y() + w->height());
    };
    QStringList empty;
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (!label->isVisible() || !label->text().isEmpty() || !label->pixmap().isNull()) continue;
        const auto [top, bottom] = span(label);
        bool beside = false;
        for (QWidget* other : panel->findChildren<QWidget*>()) {
            if (other == label || !other->isVisible() || qobject_cast<QGroupBox*>(other) ||
                other->isAncestorOf(label) || label->isAncestorOf(other))
                continue;
            const auto [otherTop, otherBottom] = span(other);
            if (otherTop < bottom && top < otherBottom) {
                beside = true;
                break;
            }
        }
        if (!beside)
            empty << QStringLiteral("an empty label %1 has a line of its own")
                         .arg(label->objectName());
    }
    return empty;
}

// Grids held lower than their rows by a height the panel fixed: they scroll with room to spare
// in a larger window.
QStringList CappedGrids(QWidget* panel) {
    QStringList capped;
    for (GridControl* grid : panel->findChildren<GridControl*>()) {
        const QScrollBar* bar = grid->verticalScrollBar();
        if (grid->isVisible() && bar->isVisible() && grid->height() >= grid->maximumHeight())
            capped << QStringLiteral("the grid %1 is held at %2 px, lower than its rows")
                          .arg(grid->objectName())
                          .arg(grid->maximumHeight());
    }
    return capped;
}

QStringList Named(const QString& name, const QString& where, const QStringList& problems) {
    QStringList named;
    for (const QString& p : problems) named << QStringLiteral("%1 %2: %3").arg(name, where, p);
    return named;
}

// A modal window as it opens: at its own size, laid out.
QStringList ModalProblems(const QString& name, QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return {name + QStringLiteral(" never showed")};
    QApplication::processEvents();
    return Named(name, QStringLiteral("at its own size"), layout_check::Problems(window));
}

}  // namespace

void PanelLayoutsTest::everyPanelIsReadableAtEveryWindowSize() {
    int checked = 0;
    QStringList problems;
    for (const launcher::Item& item : launcher::Items()) {
        if (!item.make || !item.panel) continue;
        const panels::PanelId id = *item.panel;
        const panels::PanelMaker make = item.make;
        ++checked;
        if (item.click == launcher::Click::ModalPanel) {
            QWidget owner;
            std::unique_ptr<QWidget> window(make(&owner));
            window->setParent(nullptr, window->windowFlags());
            problems << ModalProblems(panels::PanelName(id), window.get());
            continue;
        }
        for (const QSize& size : layout_check::CheckedWindowSizes()) {
            layout_check::HostedPanel hosted(make, size);
            QStringList found = layout_check::Problems(hosted.panel()) +
                                EmptyLines(hosted.panel()) + CappedGrids(hosted.panel());
            if (layout_check::Scrolls(hosted.panel())) found << QStringLiteral("it scrolls");
            problems << Named(panels::PanelName(id),
                              QStringLiteral("at %1x%2").arg(size.width()).arg(size.height()),
                              found);
        }
        // In a lower window the panel scrolls, its controls as they need to be.
        const QSize low = layout_check::kShortWindowSize;
        layout_check::HostedPanel hosted(make, low);
        QStringList found = layout_check::Problems(hosted.panel());
        if (!layout_check::ScrolledContent(hosted.panel()))
            found << QStringLiteral("it cannot scroll");
        problems << Named(panels::PanelName(id),
                          QStringLiteral("at %1x%2").arg(low.width()).arg(low.height()), found);
    }
    // Opened from the painting and insulation panel rather than from the launcher.
    DuctInsulationPanel duct;
    problems << ModalProblems(QStringLiteral("DuctInsulationPanel"), &duct);

    QVERIFY(checked > 0);
    // One line each: QtTest would cut a long failure message short.
    for (const QString& p : problems) qWarning("%s", qPrintable(p));
    QCOMPARE(problems.size(), 0);
}

QTEST_MAIN(PanelLayoutsTest)
#include "panel_layouts_test.moc"
