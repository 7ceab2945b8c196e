// The four pricing panels that read a file of their own, each opened with its file at 1,000,
// 10,000 and 100,000 entries, beside a floor measured in the same run: the JSON library alone
// parsing the same bytes (for the ini files, which no JSON reader reads, the bytes decoded and
// split into sections and keys) and a bare QTableWidget showing the same cells.
//   ventilation: 3.101's panel, a price file of N rows;
//   cable price: the cable price panel, a coefficient file of N section classes;
//   coefficient editor: the editor of that file;
//   procurement: the procurement price panel, a price list of N entries (20 types).
// Besides the opening: a choice in a list (the shape, the flame class, a type, a model) and a
// keystroke in the base price box, each until the panel is painted again. Medians, offscreen.
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "bench/support/widget_bench.h"
#include "platform/cached_text_cipher.h"
#include "platform/gbk.h"
#include "platform/install_folder.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "pricing/cable_coefficient_panel.h"
#include "pricing/cable_price_panel.h"
#include "pricing/cable_procurement_panel.h"
#include "pricing/hvac_component_panel.h"

namespace {

using Cells = std::vector<QStringList>;  // rows of cells, the header row first

using bench::Median;
using bench::Ms;
using bench::Paint;

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::printf("cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    // As a file the user has had for a while: its time lies well before the panel reads it.
    file.flush();
    file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
}

// ---- the floor ----------------------------------------------------------------------------

// A bare table of the work area's size showing the cells, filled and painted.
void ShowTable(const Cells& cells, const QSize& size) {
    QWidget window;
    window.resize(size);
    auto* table = new QTableWidget(&window);
    table->resize(size);
    window.show();
    QCoreApplication::processEvents();
    int columns = 0;
    for (const QStringList& row : cells) columns = std::max(columns, int(row.size()));
    table->setRowCount(int(cells.size()));
    table->setColumnCount(columns);
    for (int r = 0; r < int(cells.size()); ++r) {
        for (int c = 0; c < cells[r].size(); ++c) {
            table->setItem(r, c, new QTableWidgetItem(cells[r][c]));
        }
    }
    Paint(table);
}

// The ini floor: the bytes decoded and split into sections of key/value pairs.
void SplitIni(const QByteArray& bytes) {
    QHash<QString, QHash<QString, QString>> sections;
    QHash<QString, QString>* current = nullptr;
    const QString text = gbk::Decode(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            current = &sections[line.mid(1, line.indexOf(u']') - 1).toString()];
        } else if (current) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0) current->insert(line.left(eq).toString(), line.mid(eq + 1).toString());
        }
    }
    if (sections.isEmpty()) std::printf("floor: no sections\n");
}

// ---- the files ----------------------------------------------------------------------------

// A ventilation price file of n rows, in UTF-8 (which the program reads as well as GBK).
struct HvacFile {
    QByteArray bytes;
    Cells cells;
};

HvacFile MakeHvacFile(int n) {
    const char* formulas[] = {"A*B*单价+调整金额", "(A*B*单价+调整金额)*L", "D*D*单价+调整金额",
                              "(LW+WH+LH)*单价"};
    HvacFile file;
    file.cells.push_back({"序号", "类型", "单价(元/m2)", "调整金额(元)", "计算公式", "价格(元)",
                          "风阀执行机构", "机构价格", "机构数量(个)", "带执行机构价格（元）"});
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int i = 0; i < n; ++i) {
        const std::string type = "钢制矩形防火调节阀" + std::to_string(i);
        const std::string price = std::to_string(500 + i % 700);
        const char* formula = formulas[i % 4];
        const std::string actuator = i % 3 ? "WS-FK" : "";
        const std::string actuatorPrice = i % 3 ? "74" : "";
        rows.push_back({{"类型", type},
                        {"单价", price},
                        {"调整金额", "70"},
                        {"计算公式", formula},
                        {"执行机构", actuator},
                        {"机构价格", actuatorPrice}});
        file.cells.push_back({QString::number(i + 1), QString::fromStdString(type),
                              QString::fromStdString(price), "70", QString::fromUtf8(formula), "",
                              QString::fromStdString(actuator),
                              QString::fromStdString(actuatorPrice), "", ""});
    }
    const nlohmann::ordered_json doc = {
        {"文件信息", "大文件"},
        {"通风部件价格", rows},
        {"调整系数", nlohmann::ordered_json::array(
                         {{{"铝合金", "1.26"}, {"钢制", "1.58"}, {"镀锌钢板", "1.43"}}})},
        {"说明", "数据仅供参考"}};
    file.bytes = QByteArray::fromStdString(doc.dump());
    return file;
}

// A cable coefficient file of n section classes, GBK, and the cells of the panel's two grids
// (the coefficient editor shows the first).
struct CoefficientFile {
    QByteArray bytes;
    Cells coefficients;
    Cells prices;
};

CoefficientFile MakeCoefficientFile(int n) {
    CoefficientFile file;
    QStringList classes;
    for (int i = 0; i < n; ++i) classes << QStringLiteral("%1mm2").arg(i + 1);
    QString text = QStringLiteral("[截面类型]\r\n截面类型=") + classes.join(u'/') +
                   QStringLiteral(
                       "\r\n[交联类型]\r\n交联类型=YJV\r\n[阻燃类型]\r\n"
                       "阻燃类型=A类/B类/C类\r\n[说明]\r\n说明=数据仅供参考！\r\n"
                       "价格信息=自定义\r\n");
    file.coefficients.push_back({"规格", "交联(YJV)系数", "阻燃(A类)系数", "阻燃(B类)系数",
                                 "阻燃(C类)系数", "耐火(NH)系数", "无卤低烟(WD)系数"});
    QStringList priceHeader = {"型号规格"};
    for (int c = 0; c < 15; ++c) priceHeader << QStringLiteral("VV-%1").arg(c);
    file.prices.push_back(priceHeader);
    for (const QString& name : classes) {
        text += u'[' + name +
                QStringLiteral(
                    "]\r\nYJV=2\r\nA类=3\r\nB类=3\r\nC类=3\r\nNH=17\r\n"
                    "WD=5\r\nNH调=-2\r\nWD调=0\r\n");
        file.coefficients.push_back({name, "2", "3", "3", "3", "17", "5"});
        QStringList row = {name};
        for (int c = 0; c < 15; ++c) row << QStringLiteral("1.%1").arg(c, 2, 10, QLatin1Char('0'));
        file.prices.push_back(row);
    }
    file.bytes = gbk::Encode(text);
    return file;
}

// Such a file, written where the panels read it.
CoefficientFile WriteCoefficientFile(int n) {
    CoefficientFile file = MakeCoefficientFile(n);
    WriteBytes(install::DefaultCoefficientFile(), file.bytes);
    return file;
}

// A procurement price list of n entries of 20 types in the contract's year, enciphered.
struct PriceList {
    QString json;
    QByteArray bytes;
    Cells cells;  // the types, then the models of the first type
};

constexpr int kTypes = 20;

PriceList MakePriceList(int n) {
    PriceList list;
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (int i = 0; i < n; ++i) {
        const int type = i / std::max(1, n / kTypes);
        const std::string model = "0.6/1KV YJV 3×" + std::to_string(10 + i) + "+1×50";
        data.push_back({{"材料名称", "铜芯交联聚乙烯绝缘电力电缆" + std::to_string(type)},
                        {"型号规格", model},
                        {"年度", "2017-2019"},
                        {"投标基准单价", std::to_string(100 + i % 900)}});
        if (type == 0) list.cells.push_back({QString::fromStdString(model)});
    }
    for (int t = 0; t < kTypes; ++t) {
        list.cells.push_back({QStringLiteral("铜芯交联聚乙烯绝缘电力电缆%1").arg(t)});
    }
    list.json = QString::fromStdString(nlohmann::ordered_json{{"data", data}}.dump());
    list.bytes = EncipherCachedText(list.json, QStringLiteral("km507")).toLatin1();
    return list;
}

// ---- one kind of panel ----------------------------------------------------------------------

struct Figures {
    std::vector<double> open, floor, choice, second;
};

void Print(const char* what, int count, const Figures& f, const char* choice, const char* second) {
    const double open = Median(f.open), floor = Median(f.floor);
    std::printf("%-18s %7d: open %9.1f ms  floor %9.1f ms  ratio %5.2fx", what, count, open, floor,
                floor > 0 ? open / floor : 0.0);
    if (!f.choice.empty()) {
        std::printf("  %s %8.2f ms (%.3f of open)", choice, Median(f.choice),
                    Median(f.choice) / open);
    }
    if (!f.second.empty()) {
        std::printf("  %s %8.2f ms (%.3f of open)", second, Median(f.second),
                    Median(f.second) / open);
    }
    std::printf("\n");
    std::fflush(stdout);
}

// The floor of one round, timed.
void TimeFloor(Figures& f, const std::function<void()>& floor) {
    QElapsedTimer clock;
    clock.start();
    floor();
    f.floor.push_back(Ms(clock));
}

// A panel opened in a work area of the window's size, timed until it is painted (after `ready`,
// which waits for what the panel reads in the background).
struct Opened {
    std::unique_ptr<QWidget> area;
    QWidget* panel = nullptr;
};

Opened TimeOpening(Figures& f, const std::function<QWidget*(QWidget*)>& make,
                   const std::function<void(QWidget*)>& ready = {}) {
    Opened o;
    o.area = std::make_unique<QWidget>();
    o.area->resize(1010, 560);
    o.area->show();
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    o.panel = make(o.area.get());
    if (ready) ready(o.panel);
    Paint(o.panel);
    f.open.push_back(Ms(clock));
    return o;
}

template <typename T>
T* Find(QWidget* panel, const char* name) {
    return panel->findChild<T*>(QString::fromLatin1(name));
}

// What `act` takes until the panel is painted again.
double Timed(QWidget* panel, const std::function<void()>& act) {
    QElapsedTimer clock;
    clock.start();
    act();
    Paint(panel);
    return Ms(clock);
}

// A choice in a list as the user makes it.
double Choose(QWidget* panel, QComboBox* list, int index) {
    return Timed(panel, [&] {
        list->setCurrentIndex(index);
        emit list->activated(index);
    });
}

void BenchHvac(int n, int rounds) {
    const HvacFile file = MakeHvacFile(n);
    const QString path =
        QDir(HvacComponentPanel::PriceFolder()).filePath(QString::fromUtf16(u"自定义价格.json"));
    WriteBytes(path, file.bytes);
    Figures f;
    for (int r = 0; r < rounds; ++r) {
        TimeFloor(f, [&] {
            const auto parsed = nlohmann::json::parse(file.bytes.toStdString());
            ShowTable(file.cells, QSize(1010, 560));
            if (parsed.size() != 4) std::printf("floor: bad parse\n");
        });
        Opened o = TimeOpening(f, [](QWidget* area) { return new HvacComponentPanel(area); });
        auto* shape = Find<QComboBox>(o.panel, "shape");
        f.choice.push_back(Timed(o.panel, [shape] { shape->setCurrentIndex(1); }));
    }
    Print("ventilation", n, f, "shape", "");
}

void BenchCablePrice(int n, int rounds) {
    const CoefficientFile file = WriteCoefficientFile(n);
    Figures f;
    for (int r = 0; r < rounds; ++r) {
        TimeFloor(f, [&] {
            SplitIni(file.bytes);
            Cells both = file.coefficients;
            both.insert(both.end(), file.prices.begin(), file.prices.end());
            ShowTable(both, QSize(1010, 560));
        });
        Opened o = TimeOpening(f, [](QWidget* area) { return new CablePricePanel(area); });
        f.choice.push_back(Choose(o.panel, Find<QComboBox>(o.panel, "flameClass"), 1));
        auto* base = Find<QLineEdit>(o.panel, "basePrice");
        f.second.push_back(Timed(o.panel, [base] { base->setText(QStringLiteral("12")); }));
    }
    Print("cable price", n, f, "flame class", "keystroke");
}

void BenchCoefficientEditor(int n, int rounds) {
    const CoefficientFile file = WriteCoefficientFile(n);
    Figures f;
    for (int r = 0; r < rounds; ++r) {
        TimeFloor(f, [&] {
            SplitIni(file.bytes);
            ShowTable(file.coefficients, QSize(800, 366));
        });
        QElapsedTimer clock;
        clock.start();
        CableCoefficientPanel editor(nullptr);
        editor.show();
        Paint(&editor);
        f.open.push_back(Ms(clock));
    }
    Print("coefficient editor", n, f, "", "");
}

void BenchProcurement(int n, int rounds) {
    const PriceList list = MakePriceList(n);
    WriteBytes(install::CablePriceListFile(), list.bytes);
    Figures f;
    for (int r = 0; r < rounds; ++r) {
        TimeFloor(f, [&] {
            const auto parsed = nlohmann::json::parse(
                DecipherCachedText(QString::fromLatin1(list.bytes), QStringLiteral("km507"))
                    .toStdString());
            ShowTable(list.cells, QSize(1010, 560));
            if (parsed["data"].size() != size_t(n)) std::printf("floor: bad parse\n");
        });
        Opened o = TimeOpening(
            f, [](QWidget* area) { return new CableProcurementPricePanel(area); },
            [](QWidget* opened) {
                auto* panel = static_cast<CableProcurementPricePanel*>(opened);
                if (panel->Loaded()) return;
                QEventLoop wait;
                QObject::connect(panel, &CableProcurementPricePanel::PriceListLoaded, &wait,
                                 &QEventLoop::quit);
                wait.exec();
            });
        f.choice.push_back(Choose(o.panel, Find<QComboBox>(o.panel, "typeList"), kTypes / 2));
        f.second.push_back(Choose(o.panel, Find<QComboBox>(o.panel, "modelList"), 3));
        o = {};
        QThreadPool::globalInstance()->waitForDone();
    }
    Print("procurement", n, f, "type", "model");
}

}  // namespace

int main(int argc, char** argv) {
    bench::OffscreenApplication app(argc, argv);
    msg::Recorder boxes;
    QDir().mkpath(paths::InstallParent());
    install::CreateFolders(paths::InstallParent(), paths::InstallDir());
    // Which kinds to run, by name ("ventilation cable editor procurement"); all when none given.
    QStringList kinds = app.arguments().mid(1);
    if (kinds.isEmpty()) kinds = {"ventilation", "cable", "editor", "procurement"};
    // Warms the styles and the fonts.
    ShowTable({{"规格", "交联(YJV)系数"}}, QSize(200, 100));
    // The sizes, e.g. ZSB_BENCH_SIZES=10000,30000 (and ZSB_BENCH_ROUNDS) for a quick profile.
    std::vector<int> sizes{1000, 10000, 100000};
    if (const QString given = qEnvironmentVariable("ZSB_BENCH_SIZES"); !given.isEmpty()) {
        sizes.clear();
        for (const QString& size : given.split(u',')) sizes.push_back(size.toInt());
    }
    const int fixedRounds = qEnvironmentVariableIntValue("ZSB_BENCH_ROUNDS");
    for (const int n : sizes) {
        const int rounds = fixedRounds > 0 ? fixedRounds : n >= 100000 ? 3 : 5;
        if (kinds.contains("ventilation")) BenchHvac(n, rounds);
        if (kinds.contains("cable")) BenchCablePrice(n, rounds);
        if (kinds.contains("editor")) BenchCoefficientEditor(n, rounds);
        if (kinds.contains("procurement")) BenchProcurement(n, rounds);
    }
    return 0;
}
