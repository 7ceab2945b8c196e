/*
 * Sets the controls of a hosted DelayPenaltyPanel, presses compute and compares the narrative box
 * with the expected sentences. init hosts a new panel for each test function and data row, so each
 * starts from the clause defaults, and WorkedCase adds three dates that give a known delay. The
 * narrative is complete when the click returns and is read without waiting; window activation and
 * keyboard focus are what the tests wait for. A refused count is collected by msg::Recorder,
 * leaves the old narrative and moves the focus to its box. Both date-typing tests use the box
 * named signing and read its date back.
 */
#include "pricing/delay_penalty_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "platform/message_box.h"
#include "platform/number_text.h"
#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/panel_layout_check.h"

// Drives the delay penalty panel hosted in a work area: the extension switch, the unit lists'
// defaults, the narrative, the two refusals and the layout at the checked window sizes.
class DelayPenaltyPanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void OpensWithTheClauseDefaults();
    void ExtensionSwitchesItsControls();
    void UnitListsBringTheirDefaults_data();
    void UnitListsBringTheirDefaults();
    void ShownUnitPickedAgainResetsTheValue_data();
    void ShownUnitPickedAgainResetsTheValue();
    void DatesAreTypedWhereTheClickPutsTheCursor_data();
    void DatesAreTypedWhereTheClickPutsTheCursor();
    void DatesAreTypedWhereTheKeysPutTheCursor_data();
    void DatesAreTypedWhereTheKeysPutTheCursor();
    void ComputeWritesTheNarrative();
    void RefusedCountKeepsTheNarrativeAndTakesFocus_data();
    void RefusedCountKeepsTheNarrativeAndTakesFocus();
    void LayoutHoldsAtEveryWindowSize_data();
    void LayoutHoldsAtEveryWindowSize();

private:
    // Relies on the contract period staying at its default of 1 year. Both end days count, so the
    // work takes the 365 days of 2023 and 10 of 2024, 375 in all.
    void WorkedCase() {
        Find<QDateEdit>("signing")->setDate(QDate(2023, 1, 1));
        Find<QDateEdit>("actualStart")->setDate(QDate(2023, 1, 1));
        Find<QDateEdit>("actualEnd")->setDate(QDate(2024, 1, 10));
    }
    QString Narrative() { return Find<QPlainTextEdit>("narrative")->toPlainText(); }
};

namespace {

QWidget* Make(QWidget* area) {
    return new DelayPenaltyPanel(area);
}

}  // namespace

void DelayPenaltyPanelTest::init() {
    Host(&Make);
}

void DelayPenaltyPanelTest::cleanup() {
    host_.reset();
}

void DelayPenaltyPanelTest::OpensWithTheClauseDefaults() {
    QVERIFY(host_->panel()->windowTitle().isEmpty());
    // Contract and actual time have separate pairs of radio buttons, so one button of each pair is
    // checked at the same time.
    QVERIFY(Find<QRadioButton>("contractByCount")->isChecked());
    QVERIFY(!Find<QRadioButton>("contractByDate")->isChecked());
    QVERIFY(Find<QRadioButton>("actualByDate")->isChecked());
    QVERIFY(!Find<QRadioButton>("actualByCount")->isChecked());
    QCOMPARE(Find<QLineEdit>("contractCount")->text(), QStringLiteral("1"));
    QCOMPARE(Find<QComboBox>("contractUnit")->currentText(), QStringLiteral("年"));
    QCOMPARE(Find<QLineEdit>("contractAmount")->text(), QStringLiteral("0"));
    QCOMPARE(Find<QLineEdit>("capValue")->text(), QStringLiteral("500000"));
    QCOMPARE(Find<QLineEdit>("rateValue")->text(), QStringLiteral("1000"));
    QCOMPARE(Find<QComboBox>("period")->currentText(), QStringLiteral("每天"));
    QCOMPARE(Find<QComboBox>("rateUnit")->currentText(), QStringLiteral("元"));
    QCOMPARE(Find<QPushButton>("compute")->toolTip(), QStringLiteral("单击此按钮计算"));
    QVERIFY(!Find<QCheckBox>("extension")->isChecked());
    QVERIFY(!Find<QRadioButton>("extensionByCount")->isEnabled());
    QVERIFY(Narrative().isEmpty());
    // Date and count stay usable whichever radio button is chosen.
    QVERIFY(Find<QDateEdit>("contractEnd")->isEnabled());
    QVERIFY(Find<QLineEdit>("actualCount")->isEnabled());
}

void DelayPenaltyPanelTest::ExtensionSwitchesItsControls() {
    // Looked up by name as plain QWidget, since the controls are of different types.
    const char* controls[] = {"extensionByDate", "extensionDate", "extensionByCount",
                              "extensionCount", "extensionUnit"};
    QCheckBox* extension = Find<QCheckBox>("extension");
    QTest::mouseClick(extension, Qt::LeftButton);
    for (const char* name : controls) QVERIFY2(Find<QWidget>(name)->isEnabled(), name);
    // Switching on chooses the count. The date is picked next, so that switching off has a changed
    // choice to clear.
    QVERIFY(Find<QRadioButton>("extensionByCount")->isChecked());
    Find<QRadioButton>("extensionByDate")->click();
    QVERIFY(!Find<QRadioButton>("extensionByCount")->isChecked());

    QTest::mouseClick(extension, Qt::LeftButton);
    for (const char* name : controls) QVERIFY2(!Find<QWidget>(name)->isEnabled(), name);
    // Clicks alone cannot leave an exclusive pair with neither button checked, so the panel has to
    // clear both itself.
    QVERIFY(!Find<QRadioButton>("extensionByDate")->isChecked());
    QVERIFY(!Find<QRadioButton>("extensionByCount")->isChecked());

    QTest::mouseClick(extension, Qt::LeftButton);
    // The earlier choice of the date is forgotten: switching on starts with the count again.
    QVERIFY(Find<QRadioButton>("extensionByCount")->isChecked());
    QVERIFY(!Find<QRadioButton>("extensionByDate")->isChecked());
}

// The ％ and ‰ defaults of a list stand for the same share: 10％ equals 100‰ for the cap, and 1％
// equals 10‰ for the rate.
void DelayPenaltyPanelTest::UnitListsBringTheirDefaults_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::newRow("cap ％") << QByteArray("capUnit") << QByteArray("capValue") << 1 << "10";
    QTest::newRow("cap ‰") << QByteArray("capUnit") << QByteArray("capValue") << 2 << "100";
    QTest::newRow("rate ％") << QByteArray("rateUnit") << QByteArray("rateValue") << 1 << "1";
    QTest::newRow("rate ‰") << QByteArray("rateUnit") << QByteArray("rateValue") << 2 << "10";
}

void DelayPenaltyPanelTest::UnitListsBringTheirDefaults() {
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, box);
    QFETCH(int, index);
    QFETCH(QString, value);
    // 777 is no unit's default, so a box that the list fails to refill is noticed.
    SetText(box.constData(), QStringLiteral("777"));
    Find<QComboBox>(list.constData())->setCurrentIndex(index);
    QCOMPARE(Find<QLineEdit>(box.constData())->text(), value);
    // Going back to 元 must bring its own amount, not the 777 typed before.
    Find<QComboBox>(list.constData())->setCurrentIndex(0);
    QCOMPARE(Find<QLineEdit>(box.constData())->text(),
             list == "capUnit" ? QStringLiteral("500000") : QStringLiteral("1000"));
}

void DelayPenaltyPanelTest::ShownUnitPickedAgainResetsTheValue_data() {
    // Takes over those rows and adds the 元 ones, which the test above cannot use: the lists open
    // at index 0, so setting 0 there would change nothing.
    UnitListsBringTheirDefaults_data();
    QTest::newRow("cap 元") << QByteArray("capUnit") << QByteArray("capValue") << 0 << "500000";
    QTest::newRow("rate 元") << QByteArray("rateUnit") << QByteArray("rateValue") << 0 << "1000";
}

// Picking the unit already shown puts a typed value back to that unit's default.
void DelayPenaltyPanelTest::ShownUnitPickedAgainResetsTheValue() {
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, box);
    QFETCH(int, index);
    QFETCH(QString, value);
    // The unit comes first, because choosing it refills the box and would overwrite the 777.
    Find<QComboBox>(list.constData())->setCurrentIndex(index);
    SetText(box.constData(), QStringLiteral("777"));
    // The index stays the same, so currentIndexChanged is not emitted and the reset has to follow
    // from the pick itself.
    PickShownItem(list.constData());
    QCOMPARE(Find<QComboBox>(list.constData())->currentIndex(), index);
    QCOMPARE(Find<QLineEdit>(box.constData())->text(), value);
}

// The rows fix how digits build up a part. A digit that still gives a possible value is appended,
// as 1 then 2 makes 12. One that does not starts the part again: 3 then 5 makes day 5, and 1 then
// 3 makes month 3. It makes no difference whether the click lands before, inside or after the
// part's digits.
void DelayPenaltyPanelTest::DatesAreTypedWhereTheClickPutsTheCursor_data() {
    QTest::addColumn<QDate>("shown");   // the date in the box before the click
    QTest::addColumn<QString>("part");  // the text of the part clicked into (its last match)
    QTest::addColumn<int>("within");    // where in that text the click lands
    QTest::addColumn<int>("further");   // pixels further right, into the empty rest of the box
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("date");
    const QDate jan17(2023, 1, 17);
    QTest::newRow("day, one digit") << jan17 << "17" << 1 << 0 << "9" << QDate(2023, 1, 9);
    QTest::newRow("day, two digits") << jan17 << "17" << 1 << 0 << "30" << QDate(2023, 1, 30);
    QTest::newRow("day, after it") << jan17 << "17" << 2 << 0 << "5" << QDate(2023, 1, 5);
    QTest::newRow("day, 3 then 5") << jan17 << "17" << 1 << 0 << "35" << QDate(2023, 1, 5);
    QTest::newRow("day, 1 then 2") << jan17 << "17" << 0 << 0 << "12" << QDate(2023, 1, 12);
    QTest::newRow("day, 3 then 5 after it") << jan17 << "17" << 2 << 0 << "35" << QDate(2023, 1, 5);
    QTest::newRow("one-digit day, 3 then 5")
        << QDate(2023, 1, 1) << "1日" << 0 << 0 << "35" << QDate(2023, 1, 5);
    QTest::newRow("one-digit day, 1 then 2")
        << QDate(2023, 1, 1) << "1日" << 1 << 0 << "12" << QDate(2023, 1, 12);
    // No two-digit day of February starts with 3, and the result is still the 5th.
    QTest::newRow("February, 3 then 5")
        << QDate(2023, 2, 17) << "17" << 1 << 0 << "35" << QDate(2023, 2, 5);
    QTest::newRow("just past the date, 3 then 5")
        << jan17 << "日" << 1 << 0 << "35" << QDate(2023, 1, 5);
    // 40 pixels past the text no part lies under the mouse, and the digits go to the day, the last
    // part.
    QTest::newRow("the empty rest of the box, 1 then 2")
        << jan17 << "日" << 1 << 40 << "12" << QDate(2023, 1, 12);
    QTest::newRow("month") << jan17 << "1月" << 0 << 0 << "12" << QDate(2023, 12, 17);
    QTest::newRow("month, 1 then 3") << jan17 << "1月" << 0 << 0 << "13" << QDate(2023, 3, 17);
    QTest::newRow("month, 1 then 2 after it")
        << jan17 << "1月" << 1 << 0 << "12" << QDate(2023, 12, 17);
    // The first 1 replaces the old 12 and the second is appended to it, which makes 11.
    QTest::newRow("two-digit month, 1 then 1")
        << QDate(2023, 12, 17) << "12月" << 1 << 0 << "11" << QDate(2023, 11, 17);
    QTest::newRow("year") << jan17 << "2023" << 2 << 0 << "2024" << QDate(2024, 1, 17);
}

// As a user does: a click into the date where it is to change, then its digits.
void DelayPenaltyPanelTest::DatesAreTypedWhereTheClickPutsTheCursor() {
    QFETCH(QDate, shown);
    QFETCH(QString, part);
    QFETCH(int, within);
    QFETCH(int, further);
    QFETCH(QString, keys);
    QFETCH(QDate, date);
    auto* box = Find<QDateEdit>("signing");
    box->setDate(shown);
    // The date edit shows its text in an inner QLineEdit, whose cursor tells where to click.
    QLineEdit* line = box->findChild<QLineEdit*>();
    QVERIFY(line);
    // The rows name parts of this text, so its form is checked before a position is looked up in
    // it.
    QCOMPARE(line->text(), num::DateText(shown));
    // In 2023年1月17日 the text 17 starts at position 7, so a within of 1 puts the cursor at 8,
    // between the 1 and the 7.
    line->setCursorPosition(int(line->text().lastIndexOf(part)) + within);
    // The cursor rectangle turns a text position into pixels whatever the font, and its centre
    // gives the height of the click.
    const QPoint spot =
        line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(further, 0);
    // The extra pixels must stay inside the line edit, or the row would no longer be about a click
    // into the box.
    QVERIFY(line->rect().contains(spot));
    // Moves the cursor away again, so that the click has to place it and not the call above.
    line->setCursorPosition(0);
    QTest::mouseClick(line, Qt::LeftButton, {}, spot);
    // The keys below are sent to the date edit, so it must hold the focus although the click went
    // to its inner line.
    QVERIFY(box->hasFocus());
    QTest::keyClicks(box, keys);
    // Read without Enter or a change of focus: the date has to follow the typing.
    QCOMPARE(box->date(), date);
}

// Tab moves from part to part inside the box, first from the year to the month, then to the day.
// The row without moves types into the year, the part chosen when the focus arrives.
void DelayPenaltyPanelTest::DatesAreTypedWhereTheKeysPutTheCursor_data() {
    QTest::addColumn<QList<int>>("moves");  // keys pressed after the box takes the focus
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("date");
    QTest::newRow("Tab to the day, 3 then 5")
        << QList<int>{Qt::Key_Tab, Qt::Key_Tab} << "35" << QDate(2023, 1, 5);
    QTest::newRow("Tab to the day, 1 then 2")
        << QList<int>{Qt::Key_Tab, Qt::Key_Tab} << "12" << QDate(2023, 1, 12);
    QTest::newRow("End, 3 then 5") << QList<int>{Qt::Key_End} << "35" << QDate(2023, 1, 5);
    QTest::newRow("End and Left, 3 then 5")
        << QList<int>{Qt::Key_End, Qt::Key_Left} << "35" << QDate(2023, 1, 5);
    QTest::newRow("Tab to the month, 1 then 3")
        << QList<int>{Qt::Key_Tab} << "13" << QDate(2023, 3, 17);
    QTest::newRow("the year as the box takes the focus")
        << QList<int>{} << "2024" << QDate(2024, 1, 17);
}

// A keyboard user reaches a part with Tab, End or the arrows, and types its digits.
void DelayPenaltyPanelTest::DatesAreTypedWhereTheKeysPutTheCursor() {
    QFETCH(QList<int>, moves);
    QFETCH(QString, keys);
    QFETCH(QDate, date);
    auto* box = Find<QDateEdit>("signing");
    box->setDate(QDate(2023, 1, 17));
    // The reason matters: arriving as if by Tab selects the first part, the year, from which the
    // rows count their moves.
    box->setFocus(Qt::TabFocusReason);
    QVERIFY(box->hasFocus());
    for (int key : moves) QTest::keyClick(box, Qt::Key(key));
    QTest::keyClicks(box, keys);
    QCOMPARE(box->date(), date);
}

void DelayPenaltyPanelTest::ComputeWritesTheNarrative() {
    WorkedCase();
    QTest::mouseClick(Find<QPushButton>("compute"), Qt::LeftButton);
    // 375 days less the 365 agreed are 10 days late, and 10×1000=10000 stays under the cap of
    // 500000.
    QCOMPARE(Narrative(),
             QStringLiteral("合同签订日期为2023年1月1日，合同工期为1年，共365天。\n实际开工日期为"
                            "2023年1月1日，实际竣工日期为2024年1月10日，实际工期为375天。\n实际工"
                            "期超合同工期10天。\n工期延误10天，根据合同约定计算后延期罚款为10000"
                            "元。"));

    // Every press rewrites the narrative from its start; the extension to the finishing date
    // leaves nothing to pay.
    QTest::mouseClick(Find<QCheckBox>("extension"), Qt::LeftButton);
    // Ticking the extension chose the count, so the date has to be picked before the date box can
    // take effect.
    Find<QRadioButton>("extensionByDate")->click();
    Find<QDateEdit>("extensionDate")->setDate(QDate(2024, 1, 10));
    SetText("contractAmount", QStringLiteral("1000000"));
    // Changing the unit to ％ also fills in its default of 1, which makes 1％ of 1000000, or 10000,
    // for each period.
    Find<QComboBox>("rateUnit")->setCurrentIndex(1);
    Find<QComboBox>("period")->setCurrentIndex(1);
    QTest::mouseClick(Find<QPushButton>("compute"), Qt::LeftButton);
    // The overrun against the contract still reads 10 days; the extension adds its own sentence
    // and changes the conclusion.
    QCOMPARE(Narrative(),
             QStringLiteral("合同签订日期为2023年1月1日，合同工期为1年，共365天。\n实际开工日期为"
                            "2023年1月1日，实际竣工日期为2024年1月10日，实际工期为375天。\n实际工"
                            "期超合同工期10天。\n建设单位同意竣工时间延至2024年1月10日。\n无工期罚"
                            "款。"));

    // From 2 to 10 January are 8 days. They are charged as two periods, 2×10000=20000.
    Find<QDateEdit>("extensionDate")->setDate(QDate(2024, 1, 2));
    QTest::mouseClick(Find<QPushButton>("compute"), Qt::LeftButton);
    QVERIFY2(
        Narrative().endsWith(QStringLiteral("工期延误8天，根据合同约定计算后延期罚款为20000元。")),
        qPrintable(Narrative()));
}

// The radio column names the button that puts the count in force. The panel opens with it checked
// for the contract but not for the actual time.
void DelayPenaltyPanelTest::RefusedCountKeepsTheNarrativeAndTakesFocus_data() {
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QByteArray>("radio");
    QTest::addColumn<QString>("message");
    QTest::newRow("contract") << QByteArray("contractCount") << QByteArray("contractByCount")
                              << QStringLiteral(
                                     "合同约定完工时间填写错误，\r\n请填写大于0的整数！");
    QTest::newRow("actual") << QByteArray("actualCount") << QByteArray("actualByCount")
                            << QStringLiteral("实际完工时间填写错误，\r\n请填写大于0的整数！");
}

void DelayPenaltyPanelTest::RefusedCountKeepsTheNarrativeAndTakesFocus() {
    QFETCH(QByteArray, box);
    QFETCH(QByteArray, radio);
    QFETCH(QString, message);
    // A widget gets the keyboard focus in an active window, and the last check depends on it.
    host_->workArea()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host_->workArea()));
    WorkedCase();
    // A good computation comes first, so that keeping the old narrative can be told from having
    // none.
    QTest::mouseClick(Find<QPushButton>("compute"), Qt::LeftButton);
    const QString before = Narrative();
    QVERIFY(!before.isEmpty());

    msg::Recorder boxes;
    Find<QRadioButton>(radio.constData())->click();
    SetText(box.constData(), QStringLiteral("0"));
    // Starts with the focus on the button, so that the last check proves that the refusal moved it
    // to the count box.
    Find<QPushButton>("compute")->setFocus();
    QTest::mouseClick(Find<QPushButton>("compute"), Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, message);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("出错啦："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Error);
    QCOMPARE(Narrative(), before);
    // Polled, as the focus may arrive after the click has returned.
    QTRY_VERIFY(Find<QLineEdit>(box.constData())->hasFocus());
}

void DelayPenaltyPanelTest::LayoutHoldsAtEveryWindowSize_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("money");
    QTest::newRow("normal") << "1"
                            << "1000";
    QTest::newRow("empty") << ""
                           << "";
    // Six digits of count and 300 of money press on the layout with texts far longer than the
    // defaults.
    QTest::newRow("huge") << "999999" << QString(300, u'9');
}

void DelayPenaltyPanelTest::LayoutHoldsAtEveryWindowSize() {
    QFETCH(QString, count);
    QFETCH(QString, money);
    msg::Recorder boxes;
    for (const char* box : {"contractCount", "actualCount"}) SetText(box, count);
    for (const char* box : {"contractAmount", "capValue", "rateValue"}) SetText(box, money);
    // The panel opens with the date chosen here; the count is picked so that the row's text takes
    // part in the computation.
    Find<QRadioButton>("actualByCount")->click();
    QTest::mouseClick(Find<QCheckBox>("extension"), Qt::LeftButton);
    // Filled after the extension is ticked, when its box is enabled.
    SetText("extensionCount", count);
    QTest::mouseClick(Find<QPushButton>("compute"), Qt::LeftButton);
    // The empty row is refused and leaves no narrative, while the other two write one, so the
    // layout is checked both with and without text.
    QCOMPARE(Narrative().isEmpty(), count.isEmpty());
    // Money boxes stop below 2^53 (fifteen nines), count boxes take every digit.
    QCOMPARE(Find<QLineEdit>("rateValue")->text(), money.left(15));
    QCOMPARE(Find<QLineEdit>("actualCount")->text(), count);
    for (const QSize window : layout_check::CheckedWindowSizes()) {
        host_->Resize(window);
        const QStringList problems = layout_check::Problems(host_->panel());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // The narrative box takes the height the four groups leave.
        auto* narrative = Find<QPlainTextEdit>("narrative");
        // bottom() is top + height - 1, so equality means that the box reaches the panel's lower
        // edge.
        QCOMPARE(narrative->geometry().bottom(), host_->panel()->height() - 1);
        QVERIFY(narrative->height() >= 50);
    }
}

// Creates the application object and runs the slots. The .moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(DelayPenaltyPanelTest)
#include "delay_penalty_panel_test.moc"
