/*
 * Presses the compute button of a hosted ConsultingFeePanel and compares the text of its report
 * box with what consulting_fee::Compute returns for the same inputs. QtTest calls init and cleanup
 * around each test function and data row, so host_ holds a new panel each time. A press writes the
 * header at once and leaves the further lines to the timer named reportTimer, which is why the
 * tests wait in QTRY macros that run the event loop. Expected lines go through Shown first,
 * because Compute breaks them with CR LF and the box gives back plain LF.
 */
#include "pricing/consulting_fee_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "platform/line_breaks.h"
#include "platform/message_box.h"
#include "pricing/consulting_fee.h"
#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/panel_layout_check.h"

// Drives the consulting fee panel hosted in a work area: the staff switches, the report
// written line by line on its timer, a second press and a close while it is written, the
// refusals, and the layout at the checked window sizes.
class ConsultingFeePanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void OpensWithTheNote();
    void StaffBoxesFollowTheirCheckBoxes();
    void ReportGrowsLineByLine();
    void SecondPressStartsTheReportAnew();
    void ClosingThePanelEndsTheReport();
    void RefusedInputsLeaveTheReport_data();
    void RefusedInputsLeaveTheReport();
    void RefusedRateStopsAfterTheLinesWritten();
    void LayoutHoldsAtEveryWindowSize_data();
    void LayoutHoldsAtEveryWindowSize();

private:
    void Press() { QTest::mouseClick(Find<QPushButton>("compute"), Qt::LeftButton); }
    QString Report() { return Find<QPlainTextEdit>("report")->toPlainText(); }
    // The whole report the unit gives for the panel's present inputs, as the box shows it.
    static QString Shown(const QStringList& lines) {
        // Each line after the header brings its own leading break, so the lines are joined with
        // nothing between them.
        return linebreaks::CrLfToLf(lines.join(QString()));
    }
    static QString Shown(const consulting_fee::Report& r) { return Shown(r.lines); }
    // Clicks a check box on its box, as the user does.
    static void Tick(QCheckBox* check) {
        // A click without a position goes to the widget's centre, which can lie past the label
        // when the layout stretches the box; 6 pixels from the left edge is meant for the
        // indicator.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    }
};

namespace {

QWidget* Make(QWidget* area) {
    return new ConsultingFeePanel(area);
}

// The header is immediate and seven pauses of 300 ms follow, 7 × 300 = 2100 ms. The QTRY macros
// return as soon as their condition holds, so the wide bound costs time only in a failing run.
constexpr int kReportBound = 60000;  // ms; a report of 8 lines takes about 2.1 s

}  // namespace

void ConsultingFeePanelTest::init() {
    Host(&Make);
}

void ConsultingFeePanelTest::cleanup() {
    host_.reset();
}

void ConsultingFeePanelTest::OpensWithTheNote() {
    QCOMPARE(Report(), linebreaks::CrLfToLf(consulting_fee::InitialNote()));
    QCOMPARE(Find<QLineEdit>("investment")->text(), QStringLiteral("3000"));
    QCOMPARE(Find<QLineEdit>("complexity")->text(), QStringLiteral("1.0"));
    QCOMPARE(Find<QComboBox>("projectType")->currentIndex(), 0);
    QCOMPARE(Find<QComboBox>("industry")->currentText(), QStringLiteral("石化、化工、钢铁"));
    QCOMPARE(Find<QLineEdit>("rate2")->text(), QStringLiteral("1100"));
    QCOMPARE(Find<QPushButton>("compute")->toolTip(), QStringLiteral("单击此按钮计算"));
    QCOMPARE(Find<QComboBox>("industry")->palette().color(QPalette::Base), QColor(Qt::white));
    QVERIFY(host_->panel()->windowTitle().isEmpty());
}

void ConsultingFeePanelTest::StaffBoxesFollowTheirCheckBoxes() {
    for (int kind = 0; kind < 3; ++kind) {
        const QByteArray n = QByteArray::number(kind);
        // The joined name is a temporary that lives to the end of this statement, so Find may use
        // the pointer but must not keep it.
        auto* check = Find<QCheckBox>(("staff" + n).constData());
        auto* days = Find<QLineEdit>(("days" + n).constData());
        auto* rate = Find<QLineEdit>(("rate" + n).constData());
        QVERIFY(!days->isEnabled() && !rate->isEnabled());
        Tick(check);
        QVERIFY(days->isEnabled() && rate->isEnabled());
        Tick(check);
        QVERIFY(!days->isEnabled() && !rate->isEnabled());
    }
}

void ConsultingFeePanelTest::ReportGrowsLineByLine() {
    // Default Inputs must equal the panel's opening values (3000, 1.0, first type, first
    // industry), or the two reports differ.
    const consulting_fee::Report expected = consulting_fee::Compute(consulting_fee::Inputs());
    QStringList seen;
    // Connected before the press, so that the header's change is recorded too.
    connect(Find<QPlainTextEdit>("report"), &QPlainTextEdit::textChanged, this,
            [&] { seen << Report(); });
    Press();
    // The header at once; each further line after a pause.
    QCOMPARE(Report(), Shown(expected.lines.mid(0, 1)));
    QTRY_COMPARE_WITH_TIMEOUT(Report(), Shown(expected), kReportBound);
    QStringList growing;
    for (int n = 1; n <= expected.lines.size(); ++n) {
        growing << Shown(expected.lines.mid(0, n));
    }
    // One written line may signal textChanged more than once; dropping repeats leaves each text in
    // the order it first appeared.
    seen.removeDuplicates();
    QCOMPARE(seen, growing);
    QVERIFY(Report().endsWith(QStringLiteral("●最终咨询费=7.8000×10000=78000.00元。")));
}

void ConsultingFeePanelTest::SecondPressStartsTheReportAnew() {
    Press();
    // Each line but the header carries one ●, so two of them mean that three lines are written and
    // more are due.
    QTRY_VERIFY_WITH_TIMEOUT(Report().count(u'●') >= 2, kReportBound);
    QVERIFY(!Report().contains(QStringLiteral("最终咨询费")));

    // Different inputs make a leftover line of the first report visible. Here
    // 28+(75-28)/40000×10000=39.75, times 1.3 is 51.6750, which gives 516750.00.
    SetText("investment", QStringLiteral("20000"));
    Find<QComboBox>("projectType")->setCurrentIndex(1);
    consulting_fee::Inputs in;
    in.investment = QStringLiteral("20000");
    in.projectType = 1;
    const QString expected = Shown(consulting_fee::Compute(in));
    Press();
    // Right after the press the new header stands alone, and it has no ●.
    QCOMPARE(Report().count(u'●'), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Report(), expected, kReportBound);
    // Nothing of the first report follows later.
    auto* timer = Find<QTimer>("reportTimer");
    // The equality above could hold while a line is still due, so the text is compared again once
    // the timer has stopped.
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), kReportBound);
    QCOMPARE(Report(), expected);
    QVERIFY(Report().endsWith(QStringLiteral("=51.6750×10000=516750.00元。")));
}

void ConsultingFeePanelTest::ClosingThePanelEndsTheReport() {
    Press();
    QTRY_VERIFY_WITH_TIMEOUT(Report().count(u'●') >= 1, kReportBound);
    // QPointer turns null when its object is destroyed, which lets the checks below see the
    // deletion without touching freed memory.
    QPointer<QTimer> timer = Find<QTimer>("reportTimer");
    QVERIFY(timer->isActive());
    QPointer<QWidget> panel = host_->panel();
    // A direct delete destroys the child objects before it returns; deleteLater would leave them
    // alive for the checks that follow.
    delete panel.data();
    // The timer went with the panel: no line can be written into a closed panel.
    QVERIFY(!panel);
    QVERIFY(!timer);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Each row steps just past one limit: 2999.99 against 3000, 0.79 against 0.8, 1.21 against 1.2.
void ConsultingFeePanelTest::RefusedInputsLeaveTheReport_data() {
    QTest::addColumn<QString>("investment");
    QTest::addColumn<QString>("complexity");
    QTest::addColumn<QString>("message");
    QTest::newRow("investment")
        << "2999.99"
        << "1.0"
        << QStringLiteral(
               "建设项目投资额在3000万元以下的和除编制、评估项目建议书或者可行"
               "性研究报告以外的其它建设项目前期工作咨询服务的收费标准，由各省"
               "、自治区、直辖市价格主管部门会同同级计划部门制定。");
    QTest::newRow("complexity low")
        << "3000"
        << "0.79" << QStringLiteral("复杂系数不得小于0.8，请重新填写正确的复杂系数！");
    QTest::newRow("complexity high")
        << "3000"
        << "1.21" << QStringLiteral("复杂系数不得大于1.2，请重新填写正确的复杂系数！");
}

void ConsultingFeePanelTest::RefusedInputsLeaveTheReport() {
    QFETCH(QString, investment);
    QFETCH(QString, complexity);
    QFETCH(QString, message);
    msg::Recorder boxes;
    SetText("investment", investment);
    SetText("complexity", complexity);
    // Taken after the inputs are set: the refusal must come before a header replaces this text.
    const QString before = Report();
    Press();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, message);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("提示："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::None);
    QCOMPARE(Report(), before);
    QVERIFY(!Find<QTimer>("reportTimer")->isActive());
}

void ConsultingFeePanelTest::RefusedRateStopsAfterTheLinesWritten() {
    // hasFocus needs an active window, so the work area has to be active before the refusal moves
    // the focus.
    host_->workArea()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host_->workArea()));
    msg::Recorder boxes;
    Tick(Find<QCheckBox>("staff0"));
    SetText("rate0", QStringLiteral("599"));
    Press();
    // A rate is refused when the report reaches its staff line, not at the press, so no message
    // exists yet.
    QVERIFY(boxes.boxes.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(boxes.boxes.size(), 1, kReportBound);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral(
                 "中级专业技术职称的咨询人员工日费用一般不小于600，请重新填写正确的工日费用！"));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::None);
    // The header and the six lines before the staff stay; nothing more is written.
    QCOMPARE(Report().count(u'●'), 6);
    QVERIFY(Report().endsWith(QStringLiteral("=7.8000万元；")));
    QVERIFY(!Find<QTimer>("reportTimer")->isActive());
    QTRY_VERIFY(Find<QLineEdit>("rate0")->hasFocus());
}

void ConsultingFeePanelTest::LayoutHoldsAtEveryWindowSize_data() {
    QTest::addColumn<QString>("number");
    QTest::newRow("normal") << "3000";
    QTest::newRow("empty") << "";
    // A value of twelve digits shows whole in every box (a longer one scrolls as typed).
    QTest::newRow("huge") << QString(12, u'9');
}

void ConsultingFeePanelTest::LayoutHoldsAtEveryWindowSize() {
    QFETCH(QString, number);
    msg::Recorder boxes;
    for (int kind = 0; kind < 3; ++kind) {
        Tick(Find<QCheckBox>(("staff" + QByteArray::number(kind)).constData()));
    }
    for (const char* box : {"investment", "complexity", "days0", "rate0", "days1", "rate1", "days2",
                            "rate2", "discount"}) {
        SetText(box, number);
        QCOMPARE(Find<QLineEdit>(box)->text(), number);
    }
    // Every row is refused here, the empty one for its investment and the other two for a
    // complexity above 1.2, so no report is being written during the resizing.
    Press();
    for (int industry = 0; industry < 5; ++industry) {
        Find<QComboBox>("industry")->setCurrentIndex(industry);
        for (const QSize window : layout_check::CheckedWindowSizes()) {
            host_->Resize(window);
            const QStringList problems = layout_check::Problems(host_->panel());
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            auto* report = Find<QPlainTextEdit>("report");
            // QRect::bottom() is top + height - 1, so a report that reaches the lower edge of a
            // panel 600 high ends at 599.
            QCOMPARE(report->geometry().bottom(), host_->panel()->height() - 1);
            QVERIFY(report->height() >= 100);
        }
    }
}

QTEST_MAIN(ConsultingFeePanelTest)
#include "consulting_fee_panel_test.moc"
