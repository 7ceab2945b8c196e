// Every built panel as a user meets it at the window sizes the program is made for: no text cut
// short, no control on top of another, nothing outside the panel. The panels come from the
// launcher's table of items, so a panel added there is checked here too; a modal panel is
// checked at its own size.
#include <QDialog>
#include <QtTest>
#include <memory>

#include "app/launcher_items.h"
#include "app/panel_catalogue.h"
#include "quantity/duct_insulation_panel.h"
#include "tests/support/panel_layout_check.h"

class PanelLayoutsTest : public QObject {
    Q_OBJECT
private slots:
    void everyPanelIsReadableAtEveryWindowSize();
};

namespace {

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
            problems << Named(panels::PanelName(id),
                              QStringLiteral("at %1x%2").arg(size.width()).arg(size.height()),
                              layout_check::Problems(hosted.panel()));
        }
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
