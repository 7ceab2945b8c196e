// Filling and searching a resource tree of 1,000, 10,000 and 100,000 entries in the real main
// window, beside a bare QTreeWidget given the same names in one batch (the floor).
//   fill:   the tab is clicked and the tree painted (the catalogue was read and parsed once
//           before, as the start does in the background for the tabs not shown);
//   switch back: the tab clicked again after another, the tree filled already (set beside
//           the floor's fill: what a tab click costs before any filling);
//   first search: the first search of the run for the last entry, until the tree is painted
//           with the hit selected; search: the same search again;
//   varied fill: the fill of 10,000 names made of the 3,755 commonest characters, as real
//           catalogues are, in a process that meets them for the first time (each round runs
//           the program's fill and the floor's in fresh processes of this benchmark).
// Rounds alternate between the floor and the program; medians are printed, offscreen.
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "app/main_window.h"
#include "app/program.h"
#include "bench/support/widget_bench.h"
#include "client/resource_catalogue.h"
#include "platform/cached_text_cipher.h"
#include "platform/gbk.h"
#include "platform/home_browser.h"
#include "platform/message_box.h"
#include "platform/shell.h"

namespace {

constexpr int kDocumentTab = 1;

QStringList Names(int count) {
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        names.append(QStringLiteral("GB 50%1-2016 建筑给水排水及采暖工程施工质量验收规范 第%2册")
                         .arg(i, 6, 10, QLatin1Char('0'))
                         .arg(i % 9 + 1));
    }
    return names;
}

constexpr int kVariedCount = 10000;

// Names spread over the 3,755 commonest characters (the first level of GB 2312).
QStringList VariedNames(int count) {
    QString characters;
    for (int high = 0xB0; high <= 0xD7; ++high) {
        for (int low = 0xA1; low <= 0xFE; ++low) {
            const char pair[] = {char(high), char(low)};
            const QString c = gbk::Decode(QByteArray(pair, 2));
            if (c.size() == 1 && c[0] >= QChar(0x4E00) && c[0] <= QChar(0x9FFF)) characters += c;
        }
    }
    std::minstd_rand random(20261217);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString name =
            QStringLiteral("%1S%2 ").arg(10 + i % 14).arg(100 + i, 5, 10, QLatin1Char('0'));
        const int length = 8 + int(random() % 15);
        for (int k = 0; k < length; ++k) name += characters[int(random() % characters.size())];
        names.append(name);
    }
    return names;
}

void WriteCatalogue(const QStringList& names) {
    QString json = QStringLiteral("{\"data\":[");
    const QString link = EncipherCachedText(QStringLiteral("https://dl.example.com/file.pdf"));
    for (int i = 0; i < names.size(); ++i) {
        if (i) json += u',';
        json += QStringLiteral("{\"ziyuanmingcheng\":\"") + names[i] +
                QStringLiteral("\",\"xiazailianjie\":\"") + link + QStringLiteral("\"}");
    }
    QFile file(resource::CatalogueFile(resource::kDocuments));
    file.open(QIODevice::WriteOnly);
    file.write(gbk::Encode(json + QStringLiteral("]}")));
}

using bench::Median;
using bench::Ms;
using bench::Paint;

struct Figures {
    std::vector<double> fill, firstSearch, search, switchBack;
};

// The floor: a bare tree of the program's tree's size, filled in one batch, so that both paint
// as many rows.
void FloorRound(const QStringList& names, const QSize& size, Figures& out) {
    QWidget window;
    window.resize(size + QSize(10, 12));
    auto* tree = new QTreeWidget(&window);
    tree->resize(size);
    tree->setHeaderHidden(true);
    // The platform at its best: rows of one height, so nothing measures every row.
    tree->setUniformRowHeights(true);
    window.show();
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("资料下载")});
    QList<QTreeWidgetItem*> items;
    items.reserve(names.size());
    for (const QString& name : names) items.append(new QTreeWidgetItem({name}));
    root->addChildren(items);
    root->setExpanded(true);
    Paint(tree);
    out.fill.push_back(Ms(clock));

    const QString wanted = names.last();
    for (int pass = 0; pass < 2; ++pass) {
        tree->setCurrentItem(root);
        Paint(tree);
        clock.restart();
        int hit = -1;
        for (int i = 0; i < names.size() && hit < 0; ++i) {
            if (names[i].contains(wanted, Qt::CaseInsensitive)) hit = i;
        }
        tree->setCurrentItem(root->child(hit));
        Paint(tree);
        (pass == 0 ? out.firstSearch : out.search).push_back(Ms(clock));
    }
}

void ProgramRound(const QStringList& names, Figures& out) {
    MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("ResourceTabs"));
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("DocumentTree"));
    auto* searchBox = window.findChild<QLineEdit*>(QStringLiteral("ResourceSearchBox"));
    auto* searchButton = window.findChild<QToolButton*>(QStringLiteral("ResourceSearchButton"));

    QElapsedTimer clock;
    clock.start();
    tabs->setCurrentIndex(kDocumentTab);
    Paint(tree);
    out.fill.push_back(Ms(clock));

    // What any tab click costs, the tree being filled already: away and back again.
    tabs->setCurrentIndex(0);
    Paint(tabs);
    clock.restart();
    tabs->setCurrentIndex(kDocumentTab);
    Paint(tree);
    out.switchBack.push_back(Ms(clock));

    for (int pass = 0; pass < 2; ++pass) {
        tree->setCurrentItem(tree->topLevelItem(0));
        Paint(tree);
        searchBox->setText(names.last());
        clock.restart();
        searchButton->click();
        Paint(tree);
        (pass == 0 ? out.firstSearch : out.search).push_back(Ms(clock));
    }
}

void Print(const char* what, int count, const std::vector<double>& program,
           const std::vector<double>& floor) {
    const double p = Median(program), f = Median(floor);
    std::printf("%-13s %7d entries: program %9.2f ms   bare tree %8.2f ms   ratio %6.2fx\n", what,
                count, p, f, f > 0 ? p / f : 0.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    bench::OffscreenApplication app(argc, argv);
    SetHomeBrowserFactory([](QWidget* parent) { return new RecordingHomeBrowser(parent); });
    msg::Recorder boxes;
    shell::Recorder desktop;
    MainWindow warmUp;  // warms the styles; its wiring creates the install folder
    WireMainWindow(&warmUp);
    const QSize treeSize = warmUp.findChild<QTreeWidget*>(QStringLiteral("DocumentTree"))->size();
    const QStringList varied = VariedNames(kVariedCount);
    if (argc == 3 && std::strcmp(argv[1], "--varied-fill") == 0) {
        // One side of a varied fill, in a process of its own.
        WriteCatalogue(varied);
        resource::LoadCatalogue(resource::CatalogueFile(resource::kDocuments));
        Figures figures;
        if (std::strcmp(argv[2], "floor") == 0) {
            FloorRound(varied, treeSize, figures);
        } else {
            ProgramRound(varied, figures);
        }
        std::printf("%.3f\n", figures.fill.front());
        return 0;
    }
    {
        std::vector<double> program, floor;
        for (int r = 0; r < 7; ++r) {
            for (const char* side : {"program", "floor"}) {
                QProcess round;
                round.start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--varied-fill"), QString::fromLatin1(side)});
                if (!round.waitForFinished(120000) || round.exitCode() != 0) {
                    std::printf("failed: a varied fill round did not finish\n");
                    return 1;
                }
                (std::strcmp(side, "floor") == 0 ? floor : program)
                    .push_back(round.readAllStandardOutput().trimmed().toDouble());
            }
        }
        Print("varied fill", kVariedCount, program, floor);
    }
    for (const int count : {1000, 10000, 100000}) {
        const QStringList names = Names(count);
        WriteCatalogue(names);
        // As after the start, which reads the catalogues of the other tabs in the background.
        resource::LoadCatalogue(resource::CatalogueFile(resource::kDocuments));
        // Enough rounds that a busy machine's outliers fall outside the medians.
        const int rounds = count >= 100000 ? 5 : 15;
        Figures floor, program;
        for (int r = 0; r < rounds; ++r) {
            FloorRound(names, treeSize, floor);
            ProgramRound(names, program);
        }
        Print("fill", count, program.fill, floor.fill);
        Print("switch back", count, program.switchBack, floor.fill);
        Print("first search", count, program.firstSearch, floor.firstSearch);
        Print("search", count, program.search, floor.search);
    }
    return 0;
}
