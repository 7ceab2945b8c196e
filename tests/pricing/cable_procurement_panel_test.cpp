#include "pricing/cable_procurement_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include "grid_text_check.h"
#include "platform/cached_text_cipher.h"
#include "platform/gbk.h"
#include "platform/grid_control.h"
#include "platform/install_folder.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/own_data_home.h"
#include "tests/support/panel_layout_check.h"
#include "tests/support/unusable_file.h"

// Drives the procurement price panel offscreen, with price lists and contracts of its own: the
// load on its worker thread (also a panel closed while it runs), the property boxes, the copper
// cap and the layout.
class CableProcurementPricePanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void LoadFillsTheListsAndComputes();
    void ModelsSetThePropertyBoxes();
    void MineralInsulationTakesTheOtherPropertiesAway();
    void CopperCapIsSaidOnceAndTheBoxReset();
    void ALowCapDoesNotAskAgainAndShowsNoPrice();
    void UnreadableListShowsNoPrice();
    void ChosenContractIsCopiedInAndItsYearLoaded();
    void AListThatIsAFifoOrEndlessEndsTheLoad_data();
    void AListThatIsAFifoOrEndlessEndsTheLoad();
    void AContractThatCannotBeReadIsRefused();
    void AContractWhosePercentagesCannotBeHeldIsRefused_data();
    void AContractWhosePercentagesCannotBeHeldIsRefused();
    void APanelOpenedOnSuchAContractSaysWhyItShowsNoPrice();
    void DefaultFilesAreWrittenWhenMissing();
    void LinksOpenTheirPages();
    void PanelClosedWhileLoadingLeavesNoTrace();
    void ListAndContractAreReadOncePerChange();
    void LayoutHoldsAtBothSizes_data();
    void LayoutHoldsAtBothSizes();

private:
    static QString Dlzcj(const QString& name) { return paths::InInstallDir("dlzcj/" + name); }
    static void WriteList(const QString& json) {
        QFile f(Dlzcj("szgwsdlzcj.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(EncipherCachedText(json, QStringLiteral("km507")).toLatin1());
    }
    static void WriteFile(const QString& path, const QString& text) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(gbk::Encode(text));
    }
    // A panel made in a work area of the larger window size, its first load handed over.
    CableProcurementPricePanel* Open() {
        Host(&Make, layout_check::CheckedWindowSizes()[1]);
        auto* panel = static_cast<CableProcurementPricePanel*>(host_->panel());
        if (!panel->Loaded()) {
            QSignalSpy loaded(panel, &CableProcurementPricePanel::PriceListLoaded);
            loaded.wait(120000);
        }
        return panel;
    }
    static QString Cell(QWidget* panel, int column) {
        return Find<GridControl>(panel, "resultTable")->CellText(1, column);
    }

    static QWidget* Make(QWidget* area) { return new CableProcurementPricePanel(area); }

    test_home::OwnDataHome home_;
};

namespace {

// Two types, a 10 kV model and a YJV one, the first model at the base price of the worked
// examples, and one entry of another year.
const char kList[] = R"({"data":[
    {"材料名称":"铜芯聚氯乙烯绝缘聚氯乙烯护套电力电缆","型号规格":"0.6/1KV VV 3×95","年度":"2017-2019","投标基准单价":"100"},
    {"材料名称":"铜芯聚氯乙烯绝缘聚氯乙烯护套电力电缆","型号规格":"0.6/1KV VV 4×185+1×95","年度":"2017-2019","投标基准单价":"250.5"},
    {"材料名称":"铜芯交联聚乙烯绝缘电力电缆","型号规格":"0.6/1KV YJV 3×95","年度":"2017-2019","投标基准单价":"120"},
    {"材料名称":"铜芯交联聚乙烯绝缘电力电缆","型号规格":"8.7/10KV YJV22 3×95","年度":"2017-2019","投标基准单价":"200"},
    {"材料名称":"铜芯交联聚乙烯绝缘电力电缆","型号规格":"8.7/10KV YJV22 3×95","年度":"2020-2022","投标基准单价":"300"}
]})";

}  // namespace

void CableProcurementPricePanelTest::initTestCase() {
    QVERIFY(home_.isValid());
}

void CableProcurementPricePanelTest::init() {
    QDir(paths::InstallDir()).removeRecursively();
    install::CreateFolders(paths::InstallParent(), paths::InstallDir());
    WriteList(QString::fromUtf8(kList));
}

void CableProcurementPricePanelTest::cleanup() {
    host_.reset();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(120000));
}

void CableProcurementPricePanelTest::LoadFillsTheListsAndComputes() {
    Host(&Make, layout_check::CheckedWindowSizes()[0]);
    auto* panel = static_cast<CableProcurementPricePanel*>(host_->panel());
    // The result is handed over through the event loop; until then the inputs wait.
    if (!panel->Loaded()) {
        QVERIFY(!Find<QGroupBox>(panel, "settingsGroup")->isEnabled());
        QVERIFY(!Find<QGroupBox>(panel, "priceGroup")->isEnabled());
        QSignalSpy loaded(panel, &CableProcurementPricePanel::PriceListLoaded);
        QVERIFY(loaded.wait(120000));
    }
    QVERIFY(Find<QGroupBox>(panel, "settingsGroup")->isEnabled());
    QVERIFY(Find<QGroupBox>(panel, "priceGroup")->isEnabled());
    QCOMPARE(Find<QLabel>(panel, "selection")->text(),
             QStringLiteral("当前选择：江苏亨通(2017-2019年度)"));
    auto* types = Find<QComboBox>(panel, "typeList");
    QCOMPARE(types->count(), 2);
    QCOMPARE(types->currentText(), QStringLiteral("铜芯聚氯乙烯绝缘聚氯乙烯护套电力电缆"));
    auto* models = Find<QComboBox>(panel, "modelList");
    QCOMPARE(models->count(), 2);
    QCOMPARE(models->currentText(), QStringLiteral("0.6/1KV VV 3×95"));
    QCOMPARE(Find<QComboBox>(panel, "flameClass")->currentText(), QStringLiteral("B类"));
    auto* grid = Find<GridControl>(panel, "resultTable");
    QCOMPARE(grid->CellText(0, 3), QStringLiteral("供货价格"));
    QCOMPARE(grid->CellText(1, 4), QStringLiteral("元/m"));

    Find<QCheckBox>(panel, "flame")->click();
    Find<QCheckBox>(panel, "fire")->click();
    QCOMPARE(Cell(panel, 1), QStringLiteral("铜芯聚氯乙烯绝缘聚氯乙烯护套电力电缆"));
    QCOMPARE(Cell(panel, 2), QStringLiteral("0.6/1KV VV 3×95"));
    QCOMPARE(Cell(panel, 3), QStringLiteral("109.54"));
    QCOMPARE(Cell(panel, 5), QStringLiteral("阻燃B类+耐火(增加18%)"));
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentColumn(), 3);
    const QString formula = Find<QLabel>(panel, "formula")->text();
    QVERIFY2(formula.startsWith(QStringLiteral(
                 "计算公式：103.25× (1 ＋ 0.75 ×(49470－45753)÷45753)\n\n说明：\n①")),
             qPrintable(formula));

    // Unticking takes the remark away again; the copper price moves the price.
    Find<QCheckBox>(panel, "flame")->click();
    Find<QCheckBox>(panel, "fire")->click();
    QVERIFY(Cell(panel, 5).isEmpty());
    Find<QLineEdit>(panel, "copper")->setText(QStringLiteral("45753"));
    QCOMPARE(Cell(panel, 3), QStringLiteral("87.50"));

    // The other model of the type: base 250.5, class >120mm2.
    Choose(models, QStringLiteral("0.6/1KV VV 4×185+1×95"));
    Find<QCheckBox>(panel, "fire")->click();             // +14%
    QCOMPARE(Cell(panel, 3), QStringLiteral("249.87"));  // 250.5 x 1.14 x 0.875 = 249.87375
}

void CableProcurementPricePanelTest::ModelsSetThePropertyBoxes() {
    auto* panel = Open();
    auto* crossLinked = Find<QCheckBox>(panel, "crossLinked");
    auto* kv20 = Find<QCheckBox>(panel, "kv20");
    QVERIFY(crossLinked->isEnabled());
    QVERIFY(!kv20->isEnabled());
    crossLinked->click();
    QVERIFY(crossLinked->isChecked());

    Choose(Find<QComboBox>(panel, "typeList"), QStringLiteral("铜芯交联聚乙烯绝缘电力电缆"));
    QCOMPARE(Find<QComboBox>(panel, "modelList")->currentText(),
             QStringLiteral("0.6/1KV YJV 3×95"));
    QVERIFY(!crossLinked->isEnabled());
    QVERIFY(!crossLinked->isChecked());
    QCOMPARE(Cell(panel, 3), QStringLiteral("111.40"));  // 120 x 0.875 at 49470

    Choose(Find<QComboBox>(panel, "modelList"), QStringLiteral("8.7/10KV YJV22 3×95"));
    QVERIFY(kv20->isEnabled());
    kv20->click();
    QCOMPARE(Cell(panel, 2), QStringLiteral("8.7/20KV YJV22 3×95"));
    QCOMPARE(Cell(panel, 5), QStringLiteral("20KV(增加3%)"));
    QCOMPARE(Find<QComboBox>(panel, "modelList")->currentText(),
             QStringLiteral("8.7/10KV YJV22 3×95"));
    // Back to a model without 10KV: the box is unticked as it is disabled.
    Choose(Find<QComboBox>(panel, "modelList"), QStringLiteral("0.6/1KV YJV 3×95"));
    QVERIFY(!kv20->isEnabled());
    QVERIFY(!kv20->isChecked());
    QVERIFY(Cell(panel, 5).isEmpty());
}

void CableProcurementPricePanelTest::MineralInsulationTakesTheOtherPropertiesAway() {
    auto* panel = Open();
    const char* others[] = {"crossLinked", "flame", "fire", "halogenFree", "irradiated"};
    for (const char* name : others) Find<QCheckBox>(panel, name)->click();
    auto* mineral = Find<QCheckBox>(panel, "mineral");
    mineral->click();
    for (const char* name : others) {
        QVERIFY2(!Find<QCheckBox>(panel, name)->isEnabled(), name);
        QVERIFY2(!Find<QCheckBox>(panel, name)->isChecked(), name);
    }
    QVERIFY(!Find<QComboBox>(panel, "flameClass")->isEnabled());
    QCOMPARE(Cell(panel, 5), QStringLiteral("柔性矿物绝缘(增加48%)"));
    mineral->click();
    for (const char* name : others) QVERIFY2(Find<QCheckBox>(panel, name)->isEnabled(), name);
    QVERIFY(Find<QComboBox>(panel, "flameClass")->isEnabled());

    // With a YJV model the cross-linked box stays disabled after the mineral box is unticked.
    Choose(Find<QComboBox>(panel, "typeList"), QStringLiteral("铜芯交联聚乙烯绝缘电力电缆"));
    mineral->click();
    mineral->click();
    QVERIFY(!Find<QCheckBox>(panel, "crossLinked")->isEnabled());
    QVERIFY(Find<QCheckBox>(panel, "fire")->isEnabled());
}

void CableProcurementPricePanelTest::CopperCapIsSaidOnceAndTheBoxReset() {
    auto* panel = Open();
    msg::Recorder boxes;
    Find<QCheckBox>(panel, "flame")->click();
    Find<QCheckBox>(panel, "fire")->click();
    auto* copper = Find<QLineEdit>(panel, "copper");
    copper->setText(QStringLiteral("65753"));
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("铜材价格已触及上限价65753元/吨，无法计算，请重新填写！"));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("提示："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::None);
    QCOMPARE(copper->text(), QStringLiteral("49470"));
    QCOMPARE(Cell(panel, 3), QStringLiteral("109.54"));
    copper->setText(QStringLiteral("65752.9"));
    QCOMPARE(boxes.boxes.size(), 1);
}

void CableProcurementPricePanelTest::ALowCapDoesNotAskAgainAndShowsNoPrice() {
    const QString contract = Dlzcj(QStringLiteral("深圳工务署电缆战采（江苏亨通2017-2019）.ini"));
    WriteFile(contract, QStringLiteral("[说明]\r\n招标协议铜价=45753\r\n铜价上限=40000\r\n"));
    auto* panel = Open();
    msg::Recorder boxes;
    Find<QLineEdit>(panel, "copper")->setText(QStringLiteral("50000"));
    QCOMPARE(boxes.boxes.size(), 1);  // the reset value reaches the cap too, and is not asked about
    QCOMPARE(Find<QLineEdit>(panel, "copper")->text(), QStringLiteral("49470"));
    QVERIFY(Cell(panel, 3).isEmpty());
    QVERIFY(Find<QLabel>(panel, "formula")
                ->text()
                .startsWith(QStringLiteral("无法计算：铜材价格已触及上限价40000")));
}

void CableProcurementPricePanelTest::UnreadableListShowsNoPrice() {
    QFile f(Dlzcj("szgwsdlzcj.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a cached list");
    f.close();
    auto* panel = Open();
    QVERIFY(panel->Loaded());
    QCOMPARE(Find<QComboBox>(panel, "typeList")->count(), 1);
    QCOMPARE(Find<QComboBox>(panel, "modelList")->currentText(), QStringLiteral("0.6/1KV VV 3×95"));
    QVERIFY(Cell(panel, 3).isEmpty());
    QVERIFY(Find<QLabel>(panel, "formula")
                ->text()
                .startsWith(QStringLiteral("无法计算：电缆价格表无法读取")));
    // The list arrives later (the server stores it): the next choice uses it.
    WriteList(QString::fromUtf8(kList));
    Choose(Find<QComboBox>(panel, "modelList"), QStringLiteral("0.6/1KV VV 3×95"));
    QCOMPARE(Cell(panel, 3), QStringLiteral("92.83"));  // 100 x 0.875 x (1 + 0.75 x 3717 / 45753)
}

void CableProcurementPricePanelTest::ChosenContractIsCopiedInAndItsYearLoaded() {
    auto* panel = Open();
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("新合同.ini"));
    WriteFile(chosen,
              QStringLiteral("[说明]\r\n品牌=某品牌\r\n年度=2020-2022\r\n"
                             "协议合同价下浮率=0\r\n招标协议铜价=45753\r\n铜价上限=65753\r\n"));
    panel->ChooseContractFile(chosen);
    QCOMPARE(panel->ContractFile(), Dlzcj(QStringLiteral("新合同.ini")));
    QVERIFY(QFile::exists(chosen));
    QCOMPARE(Find<QLabel>(panel, "selection")->text(),
             QStringLiteral("当前选择：某品牌(2020-2022年度)"));
    QCOMPARE(Find<QComboBox>(panel, "typeList")->count(), 1);
    QCOMPARE(Find<QComboBox>(panel, "modelList")->currentText(),
             QStringLiteral("8.7/10KV YJV22 3×95"));
    Find<QLineEdit>(panel, "copper")->setText(QStringLiteral("45753"));
    QCOMPARE(Cell(panel, 3), QStringLiteral("300.00"));

    // A year the list does not have: no price, and why. The copy in dlzcj now differs from
    // the chosen file: it is replaced once the user agrees.
    WriteFile(chosen, QStringLiteral("[说明]\r\n年度=2023-2025\r\n招标协议铜价=45753\r\n"));
    msg::Recorder boxes;
    boxes.answers << true;
    panel->ChooseContractFile(chosen);
    QCOMPARE(boxes.boxes.size(), 1);
    QVERIFY(boxes.boxes[0].question);
    QCOMPARE(panel->ContractFile(), Dlzcj(QStringLiteral("新合同.ini")));
    QVERIFY(Cell(panel, 3).isEmpty());
    QVERIFY(Find<QLabel>(panel, "formula")->text().contains(QStringLiteral("2023-2025")));
}

void CableProcurementPricePanelTest::AListThatIsAFifoOrEndlessEndsTheLoad_data() {
    QTest::addColumn<bool>("fifo");
    QTest::newRow("FIFO") << true;
    QTest::newRow("link to /dev/zero") << false;
}

// Before, the loader waited for a writer for ever (or read /dev/zero until memory ran out): the
// panel stayed disabled and the program could not end.
void CableProcurementPricePanelTest::AListThatIsAFifoOrEndlessEndsTheLoad() {
    QFETCH(bool, fifo);
    const QString list = Dlzcj("szgwsdlzcj.json");
    QVERIFY(QFile::remove(list));
    QVERIFY(unusable_file::Make(fifo ? QStringLiteral("fifo") : QStringLiteral("zero"), list));
    auto* panel = Open();
    QVERIFY(panel->Loaded());
    QVERIFY(Find<QGroupBox>(panel, "settingsGroup")->isEnabled());
    QVERIFY(Cell(panel, 3).isEmpty());
    const QString formula = Find<QLabel>(panel, "formula")->text();
    QVERIFY2(formula.startsWith(QStringLiteral("无法计算：电缆价格表无法读取")),
             qPrintable(formula));
    QVERIFY2(formula.contains(QStringLiteral("下载新的价格表")), qPrintable(formula));
}

void CableProcurementPricePanelTest::AContractThatCannotBeReadIsRefused() {
    auto* panel = Open();
    const QString before = panel->ContractFile();
    const QString label = Find<QLabel>(panel, "selection")->text();
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("合同.ini"));
    QVERIFY(unusable_file::Make(QStringLiteral("fifo"), chosen));
    msg::Recorder boxes;
    panel->ChooseContractFile(chosen);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("无法使用所选文件："));
    QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("不是普通文件")),
             qPrintable(boxes.boxes[0].text));
    QCOMPARE(panel->ContractFile(), before);
    QCOMPARE(Find<QLabel>(panel, "selection")->text(), label);
    QVERIFY(!QFile::exists(Dlzcj(QStringLiteral("合同.ini"))));
}

void CableProcurementPricePanelTest::AContractWhosePercentagesCannotBeHeldIsRefused_data() {
    QTest::addColumn<bool>("inDlzcj");      // chosen where contracts are kept, else elsewhere
    QTest::addColumn<QString>("percents");  // the contract's percentage sections
    QTest::addColumn<QString>("named");     // the percentage the box names
    QTest::newRow("past a whole number")
        << false << QStringLiteral("[>120mm2]\r\nWD=99999999999\r\n")
        << QStringLiteral(">120mm2的WD百分比99999999999");
    QTest::newRow("two that add up past one")
        << false << QStringLiteral("[<10mm2]\r\nYJV=1073741824\r\nNH=-1073741824\r\n")
        << QStringLiteral("<10mm2的NH百分比-1073741824");
    QTest::newRow("at the limit, chosen in dlzcj itself")
        << true << QStringLiteral("[50~120mm2]\r\nB类=2147483647\r\n")
        << QStringLiteral("50~120mm2的B类百分比2147483647");
}

// Taken, such a contract would wrap the increase to a negative one and price a cable far below
// its base. The box names the percentage, and the contract in use stays, with its label, its
// year's cables and its price.
void CableProcurementPricePanelTest::AContractWhosePercentagesCannotBeHeldIsRefused() {
    QFETCH(bool, inDlzcj);
    QFETCH(QString, percents);
    QFETCH(QString, named);
    auto* panel = Open();
    Find<QCheckBox>(panel, "flame")->click();
    Find<QCheckBox>(panel, "fire")->click();
    const QString before = panel->ContractFile();
    const QString label = Find<QLabel>(panel, "selection")->text();
    const QString price = Cell(panel, 3);
    const QString formula = Find<QLabel>(panel, "formula")->text();
    QCOMPARE(price, QStringLiteral("109.54"));
    QTemporaryDir elsewhere;
    const QString chosen = inDlzcj ? Dlzcj(QStringLiteral("大百分比.ini"))
                                   : elsewhere.filePath(QStringLiteral("大百分比.ini"));
    WriteFile(chosen, QStringLiteral("[说明]\r\n品牌=某品牌\r\n年度=2020-2022\r\n"
                                     "招标协议铜价=45753\r\n") +
                          percents);
    msg::Recorder boxes;
    panel->ChooseContractFile(chosen);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("合同文件中") + named +
                                      QStringLiteral("过大，无法计算，请检查合同文件！"));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("提示："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Warning);
    QVERIFY(!boxes.boxes[0].question);
    QCOMPARE(panel->ContractFile(), before);
    QCOMPARE(Find<QLabel>(panel, "selection")->text(), label);
    QCOMPARE(Find<QComboBox>(panel, "typeList")->count(), 2);
    QCOMPARE(Cell(panel, 3), price);
    QCOMPARE(Find<QLabel>(panel, "formula")->text(), formula);
    if (!inDlzcj) QVERIFY(!QFile::exists(Dlzcj(QStringLiteral("大百分比.ini"))));
    // The contract in use still prices what is ticked next.
    Find<QCheckBox>(panel, "fire")->click();
    QCOMPARE(Cell(panel, 5), QStringLiteral("阻燃B类(增加3%)"));
    QCOMPARE(boxes.boxes.size(), 1);
}

// The contract in use may be one whose percentages cannot be held (written by hand, or kept from
// an earlier version): the panel says so once it is in place, and shows no price but why.
void CableProcurementPricePanelTest::APanelOpenedOnSuchAContractSaysWhyItShowsNoPrice() {
    WriteFile(Dlzcj(QStringLiteral("深圳工务署电缆战采（江苏亨通2017-2019）.ini")),
              QStringLiteral("[说明]\r\n招标协议铜价=45753\r\n铜价上限=65753\r\n"
                             "[50~120mm2]\r\nNH=99999999999\r\n"));
    msg::Recorder boxes;
    auto* panel = Open();
    QVERIFY(panel->Loaded());
    QTRY_COMPARE(boxes.boxes.size(), 1);
    const QString why =
        QStringLiteral("合同文件中50~120mm2的NH百分比99999999999过大，无法计算，请检查合同文件！");
    QCOMPARE(boxes.boxes[0].text, why);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("提示："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Warning);
    QCOMPARE(Find<QLabel>(panel, "selection")->text(),
             QStringLiteral("当前选择：江苏亨通(2017-2019年度)"));
    QCOMPARE(Cell(panel, 2), QStringLiteral("0.6/1KV VV 3×95"));
    // Whatever is ticked or typed, no price and no remark, and the formula says why.
    for (const char* name : {"fire", "flame", "halogenFree"}) {
        Find<QCheckBox>(panel, name)->click();
        QVERIFY2(Cell(panel, 3).isEmpty(), name);
        QVERIFY2(Cell(panel, 5).isEmpty(), name);
        const QString formula = Find<QLabel>(panel, "formula")->text();
        QVERIFY2(formula.startsWith(QStringLiteral("无法计算：") + why), qPrintable(formula));
    }
    Find<QLineEdit>(panel, "copper")->setText(QStringLiteral("45753"));
    QVERIFY(Cell(panel, 3).isEmpty());
    QCOMPARE(boxes.boxes.size(), 1);  // said once, not at every change

    // Another contract is the way out.
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("合同.ini"));
    WriteFile(chosen, QStringLiteral("[说明]\r\n招标协议铜价=45753\r\n"));
    panel->ChooseContractFile(chosen);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(panel->ContractFile(), Dlzcj(QStringLiteral("合同.ini")));
    QVERIFY(!Cell(panel, 3).isEmpty());
}

void CableProcurementPricePanelTest::DefaultFilesAreWrittenWhenMissing() {
    QVERIFY(QFile::remove(Dlzcj("szgwsdlzcj.json")));
    auto* panel = Open();
    QVERIFY(QFile::exists(Dlzcj(QStringLiteral("深圳工务署电缆战采（江苏亨通2017-2019）.ini"))));
    QVERIFY(QFile::exists(Dlzcj("szgwsdlzcj.json")));
    QCOMPARE(Find<QComboBox>(panel, "typeList")->currentText(),
             QStringLiteral("铜芯聚氯乙烯绝缘聚氯乙烯护套电力电缆"));
    QCOMPARE(Find<QComboBox>(panel, "modelList")->currentText(), QStringLiteral("0.6/1KV VV 3×95"));
    QVERIFY(!Cell(panel, 3).isEmpty());
    QVERIFY(Find<QComboBox>(panel, "typeList")->count() > 1);
}

void CableProcurementPricePanelTest::LinksOpenTheirPages() {
    auto* panel = Open();
    shell::Recorder desktop;
    Find<QPushButton>(panel, "download")->click();
    emit Find<QLabel>(panel, "copperLink")->linkActivated(QStringLiteral("copper"));
    QCOMPARE(desktop.urls, (QStringList{settings::Value(settings::Key::CableContractDownload),
                                        settings::Value(settings::Key::CopperPricePage)}));
}

void CableProcurementPricePanelTest::PanelClosedWhileLoadingLeavesNoTrace() {
    // A list long enough that its load is still running when the panel goes.
    QString json = QStringLiteral("{\"data\":[");
    for (int i = 0; i < 15000; ++i) {
        if (i) json += u',';
        json += QStringLiteral(
                    "{\"材料名称\":\"类型%1\",\"型号规格\":\"VV 3×%2\",\"年度\":\"2017-2019\","
                    "\"投标基准单价\":\"%3\"}")
                    .arg(i / 10)
                    .arg(i % 10 + 1)
                    .arg(i + 1);
    }
    json += QStringLiteral("]}");
    WriteList(json);
    for (int round = 0; round < 2; ++round) {
        auto area = std::make_unique<QWidget>();
        area->resize(layout_check::WorkAreaSizeAt(layout_check::CheckedWindowSizes()[0]));
        QPointer<CableProcurementPricePanel> panel = new CableProcurementPricePanel(area.get());
        QSignalSpy loaded(panel.data(), &CableProcurementPricePanel::PriceListLoaded);
        QVERIFY(!panel->Loaded());
        area.reset();  // the work area takes the panel with it, as the launcher's close does
        QVERIFY(!panel);
        QVERIFY(QThreadPool::globalInstance()->waitForDone(120000));
        QCoreApplication::processEvents();  // the loader's hand-over finds no panel
        QCOMPARE(loaded.count(), 0);
    }
    // A panel opened afterwards loads as usual.
    auto* panel = Open();
    QVERIFY(panel->Loaded());
    QCOMPARE(Find<QComboBox>(panel, "typeList")->count(), 1500);
}

void CableProcurementPricePanelTest::LayoutHoldsAtBothSizes_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("copper");
    for (const QSize& size : layout_check::CheckedWindowSizes()) {
        const QByteArray at =
            QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
        QTest::newRow(at + " normal") << size << QStringLiteral("49470");
        QTest::newRow(at + " empty") << size << QString();
        QTest::newRow(at + " letters") << size << QStringLiteral("abc");
        QTest::newRow(at + " huge") << size << QStringLiteral("9999999999999");
    }
}

void CableProcurementPricePanelTest::LayoutHoldsAtBothSizes() {
    QFETCH(QSize, window);
    QFETCH(QString, copper);
    // A contract without a cap, so that a huge copper price gives a huge supply price.
    WriteFile(Dlzcj(QStringLiteral("深圳工务署电缆战采（江苏亨通2017-2019）.ini")),
              QStringLiteral("[说明]\r\n招标协议铜价=45753\r\n说明=①第一条\\r\\n②第二条\r\n"));
    auto* panel = Open();
    for (const char* name : {"flame", "fire", "halogenFree", "irradiated"}) {
        Find<QCheckBox>(panel, name)->click();
    }
    Find<QLineEdit>(panel, "copper")->setText(copper);
    host_->Resize(window);
    const QStringList problems = layout_check::Problems(panel);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QVERIFY(layout_check::ShowsWholeText(Find<QLineEdit>(panel, "copper")));
    auto* grid = Find<GridControl>(panel, "resultTable");
    QVERIFY(!grid->CellText(1, 3).isEmpty());
    const QStringList cut = grid_text::CutCells(grid, 1, 2);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void CableProcurementPricePanelTest::ListAndContractAreReadOncePerChange() {
    // A list the server stored a while ago, and the contract as the program writes it, from a
    // while ago too.
    const QString list = Dlzcj("szgwsdlzcj.json");
    const QDateTime old = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 60);
    const QString contract = cable_procurement::DefaultContractFile();
    cable_procurement::EnsureContract(contract);
    auto agree = [&](const QByteArray& from, const QByteArray& to, const QDateTime& time) {
        QFile f(contract);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("=" + from));
        bytes.replace("=" + from, "=" + to);
        QVERIFY(f.seek(0));
        QCOMPARE(f.write(bytes), bytes.size());
        QVERIFY(f.flush());
        QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
    };
    agree("45753", "45753", old);
    auto rewrite = [&](const QString& json, const QDateTime& time) {
        QFile f(list);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(EncipherCachedText(json, QStringLiteral("km507")).toLatin1());
        QVERIFY(f.flush());  // the time is set after the last write
        QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
    };
    rewrite(QString::fromUtf8(kList), old);
    auto* panel = Open();
    auto* models = Find<QComboBox>(panel, "modelList");
    Choose(Find<QComboBox>(panel, "typeList"), QStringLiteral("铜芯交联聚乙烯绝缘电力电缆"));
    QCOMPARE(Cell(panel, 3), QStringLiteral("111.40"));  // 120 x 0.875 at 49470

    // Another price in as many bytes, the old time put back: no sign of a change, and the
    // choices use the list read when the panel opened.
    QString changed = QString::fromUtf8(kList);
    changed.replace(changed.indexOf(QStringLiteral("\"120\"")), 5, QStringLiteral("\"130\""));
    rewrite(changed, old);
    Choose(models, QStringLiteral("8.7/10KV YJV22 3×95"));
    Choose(models, QStringLiteral("0.6/1KV YJV 3×95"));
    QCOMPARE(Cell(panel, 3), QStringLiteral("111.40"));

    // A new time: the next choice reads the list again.
    rewrite(changed, old.addSecs(1));
    Choose(models, QStringLiteral("0.6/1KV YJV 3×95"));
    QCOMPARE(Cell(panel, 3), QStringLiteral("120.68"));  // 130 x 0.875 x (1 + 0.75 x 3717 / 45753)

    // The contract likewise: the agreed copper price at today's, in as many bytes.
    agree("45753", "49470", old);
    Choose(models, QStringLiteral("8.7/10KV YJV22 3×95"));
    Choose(models, QStringLiteral("0.6/1KV YJV 3×95"));
    QCOMPARE(Cell(panel, 3), QStringLiteral("120.68"));
    agree("49470", "49470", old.addSecs(1));
    Choose(models, QStringLiteral("8.7/10KV YJV22 3×95"));
    Choose(models, QStringLiteral("0.6/1KV YJV 3×95"));
    QCOMPARE(Cell(panel, 3), QStringLiteral("113.75"));  // 130 x 0.875 at the agreed price
}

QTEST_MAIN(CableProcurementPricePanelTest)
#include "cable_procurement_panel_test.moc"
