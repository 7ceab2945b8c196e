// Not a benchmark: pictures of every panel as a user meets it, for a look by eye. Each embedded
// panel of the launcher's table is opened in the real main window at 1010x650, at 1400x900 and
// in a lower window of 1010x500 (where a panel scrolls),
// and each modal window (the launcher's, and those the panels open: the ventilation base price
// editor, the cable coefficient editor, the duct insulation dialog) at its own size:
//
//   panel_shots <folder>   writes <folder>/1010x650/<panel>.png, <folder>/1400x900/<panel>.png,
//                          <folder>/1010x500/<panel>.png and <folder>/modal/<window>.png; prints
//                          what the layout check finds
//
// It runs in an install folder of its own (a temporary one), on
// the platform in QT_QPA_PLATFORM (offscreen when unset), without the web engine, the server or
// message boxes.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "app/launcher.h"
#include "app/launcher_items.h"
#include "app/launcher_menu.h"
#include "app/main_window.h"
#include "app/panel_catalogue.h"
#include "platform/atomic_file.h"
#include "platform/home_browser.h"
#include "platform/install_folder.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/online_test.h"
#include "platform/program_font.h"
#include "platform/shell.h"
#include "pricing/cable_coefficient_panel.h"
#include "pricing/hvac_base_price_panel.h"
#include "pricing/hvac_price_file.h"
#include "quantity/duct_insulation_panel.h"
#include "tests/support/panel_layout_check.h"

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

bool Save(QWidget* widget, const QString& path) {
    Settle();
    const bool saved = widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

void Report(const QString& what, QWidget* panel) {
    for (const QString& problem : layout_check::Problems(panel))
        std::printf("  %s: %s\n", qPrintable(what), qPrintable(problem));
}

// The embedded panels at one window size, in launcher order.
int ShootEmbedded(const QString& folder, QSize size) {
    MainWindow window;
    Launcher* launcher = AttachLauncher(&window);
    window.show();
    // The window's height counts its caption and frame as the layout does: grow from the
    // design size by the difference.
    window.resize(size.width(), window.height() + size.height() - 650);
    const QString dir = folder + QStringLiteral("/%1x%2").arg(size.width()).arg(size.height());
    QDir().mkpath(dir);
    int failures = 0;
    for (const launcher::Item& item : launcher::Items()) {
        if (!item.make || !item.panel || panels::IsModal(*item.panel)) continue;
        launcher->CloseAllPanels();
        const QString name = panels::PanelName(*item.panel);
        QWidget* panel = item.make(window.WorkArea());
        panel->setObjectName(name);
        panel->show();
        Settle();
        Report(name, panel);
        if (!Save(&window, dir + u'/' + name + QStringLiteral(".png"))) ++failures;
    }
    return failures;
}

int ShootModal(const QString& folder) {
    const QString dir = folder + QStringLiteral("/modal");
    QDir().mkpath(dir);
    MainWindow window;
    window.show();
    const QString hvacFolder = paths::InInstallDir(QString::fromUtf16(install::kHvacPriceFolder));
    const std::pair<QString, std::function<QDialog*()>> windows[] = {
        {panels::PanelName(panels::PanelId::AmountInWords),
         [&] {
             return qobject_cast<QDialog*>(
                 launcher::FactoryOf(panels::PanelId::AmountInWords)(&window));
         }},
        {QStringLiteral("HvacBasePricePanel"),
         [&] {
             // The ventilation panels write the default price file when it is missing.
             const QString file =
                 hvacFolder + u'/' + QString::fromUtf16(hvac_price_file::kDefaultFileName);
             if (!QFile::exists(file))
                 atomic_file::Write(file, hvac_price_file::DefaultPriceFileBytes());
             return new HvacBasePricePanel(file, hvacFolder, &window);
         }},
        {QStringLiteral("CableCoefficientPanel"),
         [&] { return new CableCoefficientPanel(&window); }},
        {QStringLiteral("DuctInsulationPanel"), [&] { return new DuctInsulationPanel(&window); }},
    };
    int failures = 0;
    for (const auto& [name, make] : windows) {
        std::unique_ptr<QDialog> dialog(make());
        if (!dialog) {
            std::printf("could not make %s\n", qPrintable(name));
            ++failures;
            continue;
        }
        dialog->show();
        Settle();
        Report(name, dialog.get());
        if (!Save(dialog.get(), dir + u'/' + name + QStringLiteral(".png"))) ++failures;
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    programfont::Apply();
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();

    install::CreateFolders(paths::InstallParent(), paths::InstallDir());
    msg::Recorder boxes;
    shell::Recorder desktop;
    online::Switch offline(false);
    SetHomeBrowserFactory([](QWidget* parent) { return new RecordingHomeBrowser(parent); });

    int failures = 0;
    for (const QSize& size : layout_check::CheckedWindowSizes())
        failures += ShootEmbedded(folder, size);
    failures += ShootEmbedded(folder, layout_check::kShortWindowSize);
    failures += ShootModal(folder);
    return failures == 0 ? 0 : 1;
}
