// Long, real numbers typed into the calculators' boxes key by key, as a user types them: every
// keystroke of a value the box can hold is taken and the result is computed from the whole of
// it; a value a box cannot hold (past single precision, past a whole number's range, or giving a
// result too large to show) is refused like a letter; and every digit of every result shows, at
// each window size the program is made for.
//
// A row is a list of steps: "box=text" selects the box's text and types over it, "click:name"
// clicks a button, "choose:name=index" picks a list item. Then "box=text" checks what a box
// shows, and "box~text" that a box's text (the narrative or the report) holds `text`. A row
// whose texts only a wider window shows whole says "wide:" before its first check (at the
// design size a long input scrolls within its box, as typed).
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>
#include <memory>

#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/program_font.h"
#include "pricing/cable_price_panel.h"
#include "pricing/cable_residual_value_panel.h"
#include "pricing/consulting_fee_panel.h"
#include "pricing/delay_penalty_panel.h"
#include "pricing/hvac_base_price_panel.h"
#include "pricing/hvac_component_panel.h"
#include "pricing/pipe_weight_price_panel.h"
#include "quantity/brick_handhole_panel.h"
#include "quantity/non_standard_well_panel.h"
#include "quantity/paint_insulation_panel.h"
#include "quantity/tray_support_panel.h"
#include "quantity/trench_earthwork_panel.h"
#include "tests/support/own_data_home.h"
#include "tests/support/panel_layout_check.h"

class TypedNumbersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void trenchEarthwork_data();
    void trenchEarthwork() {
        Run([](QWidget* w) { return new TrenchEarthworkPanel(w); });
    }
    void nonStandardWell_data();
    void nonStandardWell() {
        Run([](QWidget* w) { return new NonStandardWellPanel(w); });
    }
    void brickHandhole_data();
    void brickHandhole() {
        Run([](QWidget* w) { return new BrickHandholePanel(w); });
    }
    void pipeWeightPrice_data();
    void pipeWeightPrice() {
        Run([](QWidget* w) { return new PipeWeightPricePanel(w); });
    }
    void delayPenalty_data();
    void delayPenalty() {
        Run([](QWidget* w) { return new DelayPenaltyPanel(w); });
    }
    void consultingFee_data();
    void consultingFee() {
        Run([](QWidget* w) { return new ConsultingFeePanel(w); });
    }
    void cableResidualValue_data();
    void cableResidualValue() {
        Run([](QWidget* w) { return new CableResidualValuePanel(w); });
    }
    void paintInsulation_data();
    void paintInsulation() {
        Run([](QWidget* w) { return new PaintInsulationPanel(w); });
    }
    // Boxes held in single precision that took any double, as the other panels' did not.
    void singlePrecisionBoxes_data();
    void singlePrecisionBoxes();

private:
    void Columns();
    void Run(const layout_check::HostedPanel::Factory& make);

    std::unique_ptr<test_home::OwnDataHome> home_;
    std::unique_ptr<msg::Recorder> boxes_;
};

namespace {

// The report of the consulting fee is written a line at a time.
constexpr int kReportBound = 20000;

// "name" or "group/name": a control by its object name, within a group box where names repeat.
template <class T>
T* Find(QWidget* panel, const QString& path) {
    QWidget* in = panel;
    QString name = path;
    if (const qsizetype slash = path.indexOf(u'/'); slash >= 0) {
        in = panel->findChild<QWidget*>(path.left(slash));
        name = path.mid(slash + 1);
    }
    T* w = in ? in->findChild<T*>(name) : nullptr;
    if (!w) qFatal("no control %s", qPrintable(path));
    return w;
}

QString TextOf(QWidget* panel, const QString& name) {
    QWidget* w = Find<QWidget>(panel, name);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return edit->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    qFatal("%s holds no text", qPrintable(name));
}

void Perform(QWidget* panel, const QString& step) {
    if (step.startsWith(QStringLiteral("click:"))) {
        QTest::mouseClick(Find<QAbstractButton>(panel, step.mid(6)), Qt::LeftButton);
    } else if (step.startsWith(QStringLiteral("choose:"))) {
        const QStringList parts = step.mid(7).split(u'=');
        Find<QComboBox>(panel, parts[0])->setCurrentIndex(parts[1].toInt());
    } else {
        const qsizetype eq = step.indexOf(u'=');
        auto* box = Find<QLineEdit>(panel, step.left(eq));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, step.mid(eq + 1));
    }
}

QStringList Problems(QWidget* panel, QSize window) {
    QStringList named;
    for (const QString& p : layout_check::Problems(panel)) {
        named << QStringLiteral("%1x%2: %3").arg(window.width()).arg(window.height()).arg(p);
    }
    return named;
}

}  // namespace

void TypedNumbersTest::initTestCase() {
    programfont::Apply();
    // The trench tables live in the install folder: one of the test's own.
    home_ = std::make_unique<test_home::OwnDataHome>();
    QVERIFY(home_->MakeInstallFolder(QStringLiteral("sz")));
    boxes_ = std::make_unique<msg::Recorder>();
}

void TypedNumbersTest::cleanupTestCase() {
    boxes_.reset();
    home_.reset();
}

void TypedNumbersTest::Columns() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");
}

void TypedNumbersTest::Run(const layout_check::HostedPanel::Factory& make) {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    std::vector<QSize> sizes = layout_check::CheckedWindowSizes();
    const QSize design = sizes.front();
    if (!shown.isEmpty() && shown.front() == QStringLiteral("wide:")) {
        shown.removeFirst();
        sizes.erase(sizes.begin());
    }
    layout_check::HostedPanel hosted(make, design);
    QWidget* panel = hosted.panel();
    for (const QString& step : steps) Perform(panel, step);
    for (const QString& expected : shown) {
        const qsizetype at = expected.indexOf(QRegularExpression(QStringLiteral("[=~]")));
        const QString name = expected.left(at);
        const QString text = expected.mid(at + 1);
        if (expected[at] == u'=') {
            QCOMPARE(TextOf(panel, name), text);
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(TextOf(panel, name).contains(text),
                                      qPrintable(TextOf(panel, name)), kReportBound);
        }
    }
    QStringList problems;
    for (const QSize& window : sizes) {
        hosted.Resize(window);
        problems << Problems(panel, window);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QVERIFY2(boxes_->boxes.empty(), "no message was expected");
}

// Defaults: 一、二类土, 人工挖土 (K 0.5 from 1.2 m), 其他材质管道 (C 300/300/400/500/600 mm).
void TypedNumbersTest::trenchEarthwork_data() {
    Columns();
    // (0.1 + 0.6 + 0.7) x 1.4 x 1234.56; cut to five characters it was 1234. and 2418.64.
    QTest::newRow("length with its centimetres")
        << QStringList{"bottomWidth=0.1", "depth=1.4", "length=1234.56"}
        << QStringList{"length=1234.56", "volume=2419.74"};
    QTest::newRow("a 100 km trench") << QStringList{"bottomWidth=2.5", "depth=3", "length=100000"}
                                     << QStringList{"length=100000", "volume=1500000.00"};
    // 1.0000001 in single precision lies 1.19e-7 above 1: the class above 1.0 m (C 0.5 m).
    // Cut to 1.000 it fell into the class up to 1.0 m and gave 18.00.
    QTest::newRow("a width with seven decimals")
        << QStringList{"bottomWidth=1.0000001", "depth=1", "length=10"}
        << QStringList{"wide:", "bottomWidth=1.0000001", "volume=20.00"};
    QTest::newRow("past single precision, refused")
        << QStringList{"bottomWidth=0.1", "depth=1.4", "length=16777217"}
        << QStringList{"length=1677721", "volume=3288333.14"};
    // The last digit would make 100050120000004.76 m3, more digits than a double holds.
    QTest::newRow("a volume too large to show, refused")
        << QStringList{"bottomWidth=1000000", "depth=1000", "length=100000"}
        << QStringList{"wide:", "length=10000", "volume=10005012000000.48"};
}

// Defaults: 矩形砖砌井, wall 240, cushion and cover 100. Results 1 (wall) and 6 (excavation).
void TypedNumbersTest::nonStandardWell_data() {
    Columns();
    // Cut to four digits the well was 1200 mm: 1.66 and 8.61.
    QTest::newRow("a 12,000 mm well")
        << QStringList{"innerLength=12000", "innerWidth=12000", "clearHeight=12000"}
        << QStringList{"innerLength=12000", "result1=141.00", "result6=2151.57"};
    QTest::newRow("a 99,999 mm well")
        << QStringList{"innerLength=99999", "innerWidth=99999", "clearHeight=99999"}
        << QStringList{"clearHeight=99999", "result1=9622.85", "result6=1027784.83"};
    // A well 16 km wide: its 15-character results need a wider window than 1010 x 650.
    QTest::newRow("the largest well, and a length past single precision refused")
        << QStringList{"innerWidth=16777216", "clearHeight=16777216", "innerLength=16777217"}
        << QStringList{"wide:", "innerLength=1677721", "result1=148622658.07",
                       "result6=472638487914.71"};
    QTest::newRow("letters and signs refused as before")
        << QStringList{"innerLength=1-2a000", "innerWidth=800", "clearHeight=1000"}
        << QStringList{"innerLength=12000", "innerWidth=800"};
}

// Defaults: wall 240, cover JB-0912. Results 1 (wall) and 7 (excavation).
void TypedNumbersTest::brickHandhole_data() {
    Columns();
    QTest::newRow("a 12,000 mm handhole")
        << QStringList{"innerLength=12000", "innerWidth=12000", "clearHeight=12000"}
        << QStringList{"innerLength=12000", "result1=141.00", "result7=2307.72"};
    QTest::newRow("99,999 mm long and deep")
        << QStringList{"innerLength=99999", "innerWidth=8000", "clearHeight=99999"}
        << QStringList{"result1=5206.94", "result7=96874.54"};
    QTest::newRow("the largest handhole")
        << QStringList{"innerLength=16777216", "innerWidth=16777216", "clearHeight=167772169"}
        << QStringList{"wide:", "clearHeight=16777216", "result1=270483759.15",
                       "result7=4723397689713.27"};
}

void TypedNumbersTest::pipeWeightPrice_data() {
    Columns();
    // 焊接钢管: (108 - 4) x 4 x 0.02466 = 10.26 kg/m. Cut to six characters the price was
    // 123456 and the total 1266658.56.
    QTest::newRow("a price with its fen")
        << QStringList{"choose:material=1", "diameter=108", "wall=4", "price=123456.78"}
        << QStringList{"price=123456.78", "weight=10.26", "total=1266666.56"};
    // "4.0000001" was cut to "4.0000".
    QTest::newRow("a wall with seven decimals")
        << QStringList{"choose:material=1", "diameter=108", "wall=4.0000001", "price=10"}
        << QStringList{"wall=4.0000001", "weight=10.26", "total=102.60"};
    // 6164999999.98 kg/m at 146090 元/kg is past what a double holds to the fen: the last
    // digit is refused.
    QTest::newRow("a total too large to show, refused")
        << QStringList{"choose:material=1", "diameter=1000000", "wall=499999", "price=146090"}
        << QStringList{"price=14609", "weight=6164999999.98", "total=90064484999707.82"};
}

void TypedNumbersTest::delayPenalty_data() {
    Columns();
    // A year's contract, two years' work: 365 days late at the rate per day. The rate cut to
    // 17 characters still held; a count of days was cut to six characters.
    QTest::newRow("a rate with four decimals")
        << QStringList{"click:actualByCount", "actualCount=2", "rateValue=1234567.8912",
                       "click:compute"}
        << QStringList{"rateValue=1234567.8912",
                       "narrative~工期延误365天，根据合同约定计算后延期罚款为450617280.288元。"};
    QTest::newRow("a period of 4.0000001 years")
        << QStringList{"click:actualByCount", "actualCount=4.0000001", "rateValue=1000",
                       "click:compute"}
        << QStringList{"actualCount=4.0000001", "narrative~工期延误1095天"};
    // 365 x 99999999999 would be 3.65e13 元, past what 13 significant digits show whole
    // (it was written 3.6499927e+25 for a longer rate).
    QTest::newRow("a penalty too large to show, refused")
        << QStringList{"click:actualByCount", "actualCount=2", "rateValue=99999999999999999",
                       "click:compute"}
        << QStringList{"rateValue=9999999999", "narrative~延期罚款为3649999999635元。"};
    QTest::newRow("a count past a whole number's range, refused")
        << QStringList{"contractCount=2147483648"} << QStringList{"contractCount=214748364"};
}

void TypedNumbersTest::consultingFee_data() {
    Columns();
    // Thirteen characters: the cap of twelve cut the last digit.
    QTest::newRow("an investment of thirteen digits")
        << QStringList{"investment=1234567890123", "click:compute"}
        << QStringList{"investment=1234567890123", "report~估算投资额为1234567890123万元；"};
    QTest::newRow("a discount with many decimals")
        << QStringList{"discount=12.3456789012345", "click:compute"}
        << QStringList{"discount=12.3456789012345", "report~本项目下浮率为12.3456789012345%"};
}

// Copper, 3+2 cores of 35 and 16 mm2: 1.22 kg/m.
void TypedNumbersTest::cableResidualValue_data() {
    Columns();
    QTest::newRow("a price with ten decimals")
        << QStringList{"price=60.4567890123"} << QStringList{"value=73.76"};
    // 1.22 x 99999999999999 would be past 9.007e13 with its fen: refused, as 2e306 (shown
    // "i.nf") and 1e305 (a 306-digit value) are.
    QTest::newRow("a value too large to show, refused")
        << QStringList{"price=99999999999999"}
        << QStringList{"price=9999999999999", "value=12199999999998.78"};
}

void TypedNumbersTest::paintInsulation_data() {
    Columns();
    // The painting length box held 50 px and cut "100000" at the design size by 4 px.
    QTest::newRow("a painting length of 100000 m")
        << QStringList{"painting/length=100000"} << QStringList{"painting/length=100000"};
}

using PanelFactory = std::function<QWidget*(QWidget*)>;
Q_DECLARE_METATYPE(PanelFactory)

// 16777217 would be computed as 16777216 while the box showed it (and a longer value blanked
// the results): the eighth digit is refused, as in every other single-precision box.
void TypedNumbersTest::singlePrecisionBoxes_data() {
    QTest::addColumn<PanelFactory>("make");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("box");
    const PanelFactory hvac = [](QWidget* w) { return new HvacComponentPanel(w); };
    for (const char* box : {"first", "second", "third"}) {
        QTest::addRow("ventilation dimension %s", box) << hvac << QStringList() << box;
    }
    QTest::newRow("tray rod length")
        << PanelFactory([](QWidget* w) { return new TraySupportPanel(w); }) << QStringList()
        << "rodLength";
    QTest::newRow("cable base price")
        << PanelFactory([](QWidget* w) { return new CablePricePanel(w); }) << QStringList()
        << "basePrice";
    const PanelFactory editor = [](QWidget* w) {
        auto* dialog = new HvacBasePricePanel(QString(), QDir::tempPath(), w);
        dialog->show();
        return dialog;
    };
    for (const char* box : {"aluminium", "steel"}) {
        QTest::addRow("editor coefficient %s", box) << editor << QStringList{"unlock"} << box;
    }
}

void TypedNumbersTest::singlePrecisionBoxes() {
    QFETCH(PanelFactory, make);
    QFETCH(QStringList, clicks);
    QFETCH(QString, box);
    QWidget host;
    host.resize(layout_check::WorkAreaSizeAt(layout_check::CheckedWindowSizes().front()));
    host.show();
    std::unique_ptr<QWidget> panel(make(&host));
    for (const QString& name : clicks) Perform(panel.get(), QStringLiteral("click:") + name);
    auto* edit = Find<QLineEdit>(panel.get(), box);
    QVERIFY(edit->isEnabled());
    Perform(panel.get(), box + QStringLiteral("=16777217"));
    QCOMPARE(edit->text(), QStringLiteral("1677721"));
    // The point is taken (the value stays 16777216), the digit after it is not.
    Perform(panel.get(), box + QStringLiteral("=16777216.5"));
    QCOMPARE(edit->text(), QStringLiteral("16777216."));
    Perform(panel.get(), box + QStringLiteral("=1234567.125"));
    QCOMPARE(edit->text(), QStringLiteral("1234567.125"));
    boxes_->boxes.clear();  // the editor's note on unlocking
}

QTEST_MAIN(TypedNumbersTest)
#include "typed_numbers_test.moc"
