// The painting and insulation panel and the duct dialog driven as a user would: typing into
// the boxes, choosing kinds and rule sets, pressing "计   算", reading results and the note.
#include "quantity/paint_insulation_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "platform/message_box.h"
#include "quantity/duct_insulation_panel.h"
#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/panel_layout_check.h"

namespace {

// Blue marks a note that explains a formula, red one that reports refused input; the tests tell
// them apart by this colour.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// A plain function, so that init and the window-size loop can hand the same factory to Host. The
// panel's parent is the area passed in, and by Qt's rules the parent deletes it.
QWidget* Make(QWidget* area) {
    return new PaintInsulationPanel(area);
}

}  // namespace

// Each test gets its own panel and message recorder. Controls are looked up by group and object
// name, texts go in through Type, Paste or setText, and results are computed only after a click on
// the group's button. QObject has to stay the first base because moc requires it, and the helpers
// stay out of the slots section, since Qt Test runs private slots without arguments as tests.
class PaintInsulationPanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT

private:
    // Holds the message boxes that the panel raised, with text, title and icon. It makes the
    // absence of a message testable too: several tests end by checking that the list is empty.
    std::unique_ptr<msg::Recorder> boxes_;

    // The control of that name in the group of that name.
    template <class T>
    T* In(const QString& group, const QString& name) const {
        // The three groups reuse names such as diameter, length and area, so the search has to
        // start at the group; from the panel the name alone would be ambiguous.
        return Find<T>(Find<QGroupBox>(group), name);
    }
    QLineEdit* Box(const QString& group, const QString& name) const {
        return In<QLineEdit>(group, name);
    }
    QLabel* Note() const { return Find<QLabel>("note"); }
    QColor NoteColour() const { return Note()->palette().color(QPalette::WindowText); }
    QRadioButton* Radio(const QString& text) const {
        for (QRadioButton* r : host_->panel()->findChildren<QRadioButton*>()) {
            if (r->text() == text) return r;
        }
        // Ends the whole run, so no null pointer reaches a caller and no return is needed after
        // the loop.
        qFatal("no radio button %s", qPrintable(text));
    }
    void Compute(const QString& group) {
        QTest::mouseClick(In<QPushButton>(group, QStringLiteral("compute")), Qt::LeftButton);
    }

private slots:
    void init() {
        // The recorder exists before the panel is built and outlives it in cleanup, so a message
        // raised while the panel starts or closes still finds it in place.
        boxes_ = std::make_unique<msg::Recorder>();
        Host(&Make);
        // If the window is not exposed in time this fails, and Qt Test then skips the test
        // function instead of running it against an unseen panel.
        QVERIFY(QTest::qWaitForWindowExposed(host_->workArea()));
    }
    void cleanup() {
        host_.reset();
        boxes_.reset();
    }

    // Later tests build on these start values: painting 100 mm by 1 m gives pi x 0.1 x 1 = 0.314,
    // shown as 0.31 wherever a test computes that group without typing.
    void startsInTheDesignState() {
        QCOMPARE(Radio(QStringLiteral("按13清单"))->isChecked(), true);
        QCOMPARE(Note()->text(),
                 QStringLiteral("当前选择的是按《2013清单规范》计算规则进行计算。"));
        const QStringList inputs = {
            Box("painting", "diameter")->text(),      Box("painting", "length")->text(),
            Box("anticorrosion", "diameter")->text(), Box("anticorrosion", "length")->text(),
            Box("insulation", "diameter")->text(),    Box("insulation", "length")->text(),
            Box("insulation", "thickness")->text()};
        QCOMPARE(inputs, (QStringList{"100", "1", "100", "1", "100", "1", "20"}));
        for (const char* group : {"painting", "anticorrosion", "insulation"}) {
            QCOMPARE(Box(group, "area")->text(), QStringLiteral("0"));
            QVERIFY(Box(group, "area")->isReadOnly());
        }
        QVERIFY(Box("insulation", "volume")->isReadOnly());
    }

    void computeShowsResultsAndTheFormulaInBlue_data() {
        // Only the insulation rows give a third input and a second result; for the other groups
        // the test touches neither thickness nor volume.
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("shenzhen");
        QTest::addColumn<QStringList>("inputs");  // diameter, length or count, thickness
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("formulaStart");
        // pi x 0.159 x 25 = 12.488, shown 12.49: the diameter is in millimetres and the length in
        // metres.
        QTest::newRow("painting pipe 159 by 25 m")
            << "painting" << 0 << false << QStringList{"159", "25"} << QStringList{"12.49"}
            << QStringLiteral("\r\n说明：1，设备筒体、管道表面积计算公式：S=π×D×L；");
        // The Shenzhen formula has an extra factor K. D 0.15 and N 2 give pi x 0.15 x 0.225 x 2 pi
        // x 2 / 4 = 0.3331 without it, the 0.333 of the next row; 0.350 fits K = 1.05.
        QTest::newRow("90° elbows, Shenzhen rules")
            << "anticorrosion" << 1 << true << QStringList{"150", "2"} << QStringList{"0.350"}
            << QStringLiteral("\r\n说明：弯头表面积计算公式：S=π×D×1.5D×K×2π×N/B；");
        QTest::newRow("90° elbows, 2013 rules")
            << "anticorrosion" << 1 << false << QStringList{"150", "2"} << QStringList{"0.333"}
            << QStringLiteral("\r\n说明：弯头表面积计算公式：S=π×D×1.5D×2π×N/B；");
        QTest::newRow("flange turn-up 30 mm")
            << "anticorrosion" << 4 << false << QStringList{"150", "30"} << QStringList{"0.017"}
            << QStringLiteral("\r\n说明：法兰翻边表面积计算公式：");
        // The volume fits pi x (D + 1.033 t) x 1.033 t x L: with D 0.219, t 0.05 and L 10 that is
        // pi x 0.27065 x 0.05165 x 10 = 0.4392, shown 0.439.
        QTest::newRow("insulated pipe")
            << "insulation" << 0 << false << QStringList{"219", "10", "50"}
            << QStringList{"10.436", "0.439"} << QStringLiteral("\r\n说明：管道绝热");
        QTest::newRow("heads, volume with 4 decimals")
            << "insulation" << 2 << false << QStringList{"2000", "2", "50"}
            << QStringList{"10.440", "0.5123"} << QStringLiteral("\r\n说明：设备封头绝热");
        QTest::newRow("valves, Shenzhen rules")
            << "insulation" << 3 << true << QStringList{"200", "3", "40"}
            << QStringList{"2.007", "0.070"} << QStringLiteral("\r\n说明：阀门绝热");
    }
    void computeShowsResultsAndTheFormulaInBlue() {
        QFETCH(QString, group);
        QFETCH(int, kind);
        QFETCH(bool, shenzhen);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, results);
        QFETCH(QString, formulaStart);
        // The panel starts with the 2013 rules, so only the other set needs a click. It has to
        // come before the computing because a click on a rule set zeroes the results.
        if (shenzhen) {
            QTest::mouseClick(Radio(QStringLiteral("按深圳定额（2003）")), Qt::LeftButton);
        }
        // The kind goes first: in the insulation group a change of kind puts the length back to 1,
        // which would wipe out a length typed earlier.
        In<QComboBox>(group, "kind")->setCurrentIndex(kind);
        Type(Box(group, "diameter"), inputs[0]);
        Type(Box(group, "length"), inputs[1]);
        if (inputs.size() > 2) Type(Box(group, "thickness"), inputs[2]);
        Compute(group);
        QCOMPARE(Box(group, "area")->text(), results[0]);
        if (results.size() > 1) QCOMPARE(Box(group, "volume")->text(), results[1]);
        QVERIFY2(Note()->text().startsWith(formulaStart), qPrintable(Note()->text()));
        QCOMPARE(NoteColour(), kBlue);
        QVERIFY(boxes_->boxes.isEmpty());
    }

    void emptyPaintingLengthIsRefusedAtCompute() {
        // Puts 0.31 in the result first, so that the "0" further down proves a reset and not an
        // untouched box.
        Compute("painting");
        QCOMPARE(Box("painting", "area")->text(), QStringLiteral("0.31"));
        Type(Box("painting", "length"), QString());
        QCOMPARE(Box("painting", "length")->text(), QString());  // accepted while typing
        QVERIFY(boxes_->boxes.isEmpty());
        // The length is checked here, on the click: the box goes back to 1, the area is zeroed
        // instead of being computed for that 1, the note turns red and one message appears.
        Compute("painting");
        QCOMPARE(Box("painting", "length")->text(), QStringLiteral("1"));
        QCOMPARE(Box("painting", "area")->text(), QStringLiteral("0"));
        QCOMPARE(Note()->text(), QStringLiteral("\r\n请设置正确的长度或高度！"));
        QCOMPARE(NoteColour(), kRed);
        QCOMPARE(boxes_->boxes.size(), 1);
        QCOMPARE(boxes_->boxes[0].text, QStringLiteral("长度或高度不能为空！"));
        QCOMPARE(boxes_->boxes[0].title, QStringLiteral("错误"));
        QVERIFY(boxes_->boxes[0].icon == msg::Icon::Error);
    }

    void rejectedTextGoesBackToItsDefault_data() {
        // The painting length has no row here, because an empty one is accepted until the button
        // is pressed. The five boxes below are checked while typing, and the reset text is the
        // start value of the box.
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reset");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("message");
        QTest::newRow("painting diameter deleted") << "painting"
                                                   << "diameter"
                                                   << ""
                                                   << "100"
                                                   << "\r\n请设置正确的直径！"
                                                   << "直径只能设置为>0的数值！";
        QTest::newRow("anticorrosion diameter zero") << "anticorrosion"
                                                     << "diameter"
                                                     << "0"
                                                     << "100"
                                                     << "\r\n请设置正确的直径！"
                                                     << "直径只能设置为>0的数值！";
        QTest::newRow("anticorrosion count deleted") << "anticorrosion"
                                                     << "length"
                                                     << ""
                                                     << "1"
                                                     << "\r\n请设置正确的数值！"
                                                     << "只能设置为>0的数值！";
        QTest::newRow("insulation length deleted") << "insulation"
                                                   << "length"
                                                   << ""
                                                   << "1"
                                                   << "\r\n请设置正确的数值！"
                                                   << "只能设置为>0的数值！";
        QTest::newRow("insulation thickness zero") << "insulation"
                                                   << "thickness"
                                                   << "0"
                                                   << "20"
                                                   << "\r\n请设置正确的厚度！"
                                                   << "厚度只能设置为>0的数值！";
    }
    void rejectedTextGoesBackToItsDefault() {
        QFETCH(QString, group);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, reset);
        QFETCH(QString, hint);
        QFETCH(QString, message);
        Type(Box(group, box), "7");  // a valid text first, so the reset is visible
        QVERIFY(boxes_->boxes.isEmpty());
        Type(Box(group, box), typed);
        QCOMPARE(Box(group, box)->text(), reset);
        QCOMPARE(Note()->text(), hint);
        QCOMPARE(NoteColour(), kRed);
        // Exactly one: putting the default back changes the text again, and that second change
        // must not raise a message of its own.
        QCOMPARE(boxes_->boxes.size(), 1);
        QCOMPARE(boxes_->boxes[0].text, message);
        QCOMPARE(boxes_->boxes[0].title, QStringLiteral("错误"));
        QVERIFY(boxes_->boxes[0].icon == msg::Icon::Error);
    }

    void filtersRefuseSignsLettersAndSecondPoints() {
        QLineEdit* whole = Box("painting", "diameter");
        whole->setCursorPosition(whole->text().size());
        // From "100" the minus, the point and the letter are dropped, and 1 and 5 get through.
        QTest::keyClicks(whole, "-1.a5");
        QCOMPARE(whole->text(), QStringLiteral("10015"));
        QLineEdit* decimal = Box("painting", "length");
        decimal->setCursorPosition(decimal->text().size());
        // From "1" the first point, the 5 and the 2 get through; the minus, the second point and
        // the x do not.
        QTest::keyClicks(decimal, "-.5.2x");
        QCOMPARE(decimal->text(), QStringLiteral("1.52"));
        QVERIFY(boxes_->boxes.isEmpty());
    }

    // A paste whose value the box cannot hold is refused like a letter, so no result is ever
    // computed from a number the box does not show, and none reads "inf" or "nan".
    void pastesTooLargeForTheBoxAreRefused_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("length");  // typed into the length box before computing
        QTest::addColumn<QString>("result");  // area after "计   算"
        QTest::newRow("400-digit painting diameter") << "painting"
                                                     << "diameter" << QString(400, u'9') << "1"
                                                     << "0.31";
        // A diameter read as infinity times 0 would be NaN; the kept 100 mm times 0 gives 0.00. A
        // painting length of 0 is computed, while an empty one is refused.
        QTest::newRow("400-digit painting diameter, length 0")
            << "painting"
            << "diameter" << QString(400, u'9') << "0"
            << "0.00";
        QTest::newRow("10,000-digit painting length") << "painting"
                                                      << "length" << QString(10000, u'7') << ""
                                                      << "0.31";
        // This is just above the largest single-precision value, about 3.40282347e38. Rounding to
        // nearest would bring it back to that value and not to infinity, so a check for infinity
        // alone would let it in.
        QTest::newRow("painting length past single precision")
            << "painting"
            << "length"
            << "340282350000000000000000000000000000001"
            << ""
            << "0.31";
        // Counts are whole numbers, and 2147483647 is the largest that a 32-bit int holds.
        QTest::newRow("anticorrosion count past 2147483647") << "anticorrosion"
                                                             << "length"
                                                             << "99999999999"
                                                             << ""
                                                             << "0.082";
        QTest::newRow("insulation length of 400 digits") << "insulation"
                                                         << "length" << QString(400, u'8') << ""
                                                         << "0.472";
        QTest::newRow("insulation thickness past 2147483647") << "insulation"
                                                              << "thickness"
                                                              << "99999999999"
                                                              << ""
                                                              << "0.472";
    }
    void pastesTooLargeForTheBoxAreRefused() {
        QFETCH(QString, group);
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QString, length);
        QFETCH(QString, result);
        QLineEdit* target = Box(group, box);
        const QString before = target->text();
        Paste(target, pasted);
        QCOMPARE(target->text(), before);
        // Rows that paste into the length box leave this empty; typing there would cover up the
        // paste under test.
        if (!length.isEmpty()) Type(Box(group, "length"), length);
        Compute(group);
        QCOMPARE(Box(group, "area")->text(), result);
        QVERIFY(boxes_->boxes.isEmpty());
    }

    void ruleSetClickZeroesTheFourResults() {
        Compute("painting");
        Compute("anticorrosion");
        Compute("insulation");
        // For 100 mm, 1 m and 20 mm: pi x 0.12066 x 0.02066 x 1 = 0.00783, shown 0.008.
        QCOMPARE(Box("insulation", "volume")->text(), QStringLiteral("0.008"));
        // Zeroing without recomputing keeps a result of one rule set from standing under the
        // other's note.
        QTest::mouseClick(Radio(QStringLiteral("按深圳定额（2003）")), Qt::LeftButton);
        for (const char* group : {"painting", "anticorrosion", "insulation"}) {
            QCOMPARE(Box(group, "area")->text(), QStringLiteral("0"));
        }
        QCOMPARE(Box("insulation", "volume")->text(), QStringLiteral("0"));
        QCOMPARE(Note()->text(),
                 QStringLiteral("当前选择的是按《深圳2003定额》计算规则进行计算。"));
        QCOMPARE(Box("insulation", "thickness")->text(), QStringLiteral("20"));  // inputs stay
        QTest::mouseClick(Radio(QStringLiteral("按13清单")), Qt::LeftButton);
        QCOMPARE(Note()->text(),
                 QStringLiteral("当前选择的是按《2013清单规范》计算规则进行计算。"));
    }

    void paintingKindRelabelsTheLength() {
        Compute("painting");
        // Changing the kind renames the length and clears the note but keeps the result, unlike a
        // change of rule set, which zeroes it.
        In<QComboBox>("painting", "kind")->setCurrentIndex(1);
        QCOMPARE(In<QLabel>("painting", "lengthCaption")->text(), QStringLiteral("设备筒体高："));
        QCOMPARE(Note()->text(), QString());
        QCOMPARE(Box("painting", "area")->text(), QStringLiteral("0.31"));  // the result stays
        In<QComboBox>("painting", "kind")->setCurrentIndex(0);
        QCOMPARE(In<QLabel>("painting", "lengthCaption")->text(), QStringLiteral("管道延长米："));
    }

    void anticorrosionKindRelabelsTheCount_data() {
        // Kinds 0 to 3 take a number of pieces and kind 4 a width in millimetres, so the unit
        // changes along with the caption.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("unit");
        QTest::newRow("valve") << 0 << "阀门个数："
                               << "（个）";
        QTest::newRow("90° elbow") << 1 << "弯头个数："
                                   << "（个）";
        QTest::newRow("45° elbow") << 2 << "弯头个数："
                                   << "（个）";
        QTest::newRow("flange") << 3 << "法兰个数："
                                << "（个）";
        QTest::newRow("flange turn-up") << 4 << "法兰翻边宽："
                                        << "（mm）";
    }
    void anticorrosionKindRelabelsTheCount() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, unit);
        Type(Box("anticorrosion", "length"), "3");
        // A combo box signals a change only when its index differs. With the list starting at 0,
        // kind 0 goes to 4 and back, kind 4 stays and then moves, and kind 2 is reached by this
        // first call, the next one doing nothing.
        In<QComboBox>("anticorrosion", "kind")->setCurrentIndex(4 - kind);  // a change either way
        In<QComboBox>("anticorrosion", "kind")->setCurrentIndex(kind);
        QCOMPARE(In<QLabel>("anticorrosion", "lengthCaption")->text(), caption);
        QCOMPARE(In<QLabel>("anticorrosion", "lengthUnit")->text(), unit);
        QCOMPARE(Box("anticorrosion", "length")->text(), QStringLiteral("3"));  // value stays
        QCOMPARE(Note()->text(), QString());
    }

    void insulationKindRelabelsResetsAndSwitchesTheFilter_data() {
        // Typing .5 after the 1 tells the filters apart: a height in metres keeps the point and
        // reads 1.5, a count of pieces drops it and reads 15.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("afterTyping");  // "1" then ".5" typed
        QTest::newRow("cylinder") << 1 << "设备筒体高："
                                  << "（m）"
                                  << "1.5";
        QTest::newRow("head") << 2 << "设备封头个数："
                              << "（个）"
                              << "15";
        QTest::newRow("valve") << 3 << "阀门个数："
                               << "（个）"
                               << "15";
        QTest::newRow("flange") << 4 << "法兰个数："
                                << "（个）"
                                << "15";
        QTest::newRow("90° elbow") << 5 << "弯头个数："
                                   << "（个）"
                                   << "15";
        QTest::newRow("45° elbow") << 6 << "弯头个数："
                                   << "（个）"
                                   << "15";
    }
    void insulationKindRelabelsResetsAndSwitchesTheFilter() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, unit);
        QFETCH(QString, afterTyping);
        QLineEdit* length = Box("insulation", "length");
        // 12.5 is a valid length in metres but not a valid count of pieces; after the change the
        // box must read 1 for either sort of kind.
        Type(length, "12.5");
        Compute("insulation");
        const QString area = Box("insulation", "area")->text();
        In<QComboBox>("insulation", "kind")->setCurrentIndex(kind);
        QCOMPARE(In<QLabel>("insulation", "lengthCaption")->text(), caption);
        QCOMPARE(In<QLabel>("insulation", "lengthUnit")->text(), unit);
        QCOMPARE(length->text(), QStringLiteral("1"));
        QCOMPARE(Note()->text(), QString());
        QCOMPARE(Box("insulation", "area")->text(), area);  // results stay
        length->setCursorPosition(1);
        QTest::keyClicks(length, ".5");
        QCOMPARE(length->text(), afterTyping);
        In<QComboBox>("insulation", "kind")->setCurrentIndex(0);
        QCOMPARE(In<QLabel>("insulation", "lengthCaption")->text(), QStringLiteral("管道延长米："));
        QCOMPARE(length->text(), QStringLiteral("1"));
        QVERIFY(boxes_->boxes.isEmpty());
    }

    // Every digit of a result stays visible, from the examples up to the longest result
    // the boxes' largest values give, at the design window size and a larger one.
    void longResultsShowEveryDigit_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("inputs");   // diameter, length or count, thickness
        QTest::addColumn<QStringList>("results");  // exact where known, else empty
        QTest::addColumn<int>("digits");           // the fewest characters a result has
        // pi x 1 x 100000 = 314159.265, shown 314159.27, which is nine characters.
        QTest::newRow("painting D 1000, L 100000")
            << "painting" << 0 << QStringList{"1000", "100000"} << QStringList{"314159.27"} << 9;
        QTest::newRow("insulated pipe DN219, 10 km")
            << "insulation" << 0 << QStringList{"219", "10000", "50"}
            << QStringList{"10436.371", "439.166"} << 7;
        // pi x 16777.216 x 16777216 is about 8.84e11: twelve digits, the point and two decimals
        // make 15.
        QTest::newRow("painting, largest inputs")
            << "painting" << 0 << QStringList{"16777216", "16777216"} << QStringList{} << 15;
        QTest::newRow("valves, largest inputs")
            << "anticorrosion" << 0 << QStringList{"16777216", "16777216"} << QStringList{} << 21;
        QTest::newRow("pipe insulation, largest inputs")
            << "insulation" << 0 << QStringList{"2147483647", "16777216", "2147483647"}
            << QStringList{} << 19;
        QTest::newRow("heads, two billion of them")
            << "insulation" << 2 << QStringList{"100000", "2147483647", "100000"} << QStringList{}
            << 19;
    }
    void longResultsShowEveryDigit() {
        QFETCH(QString, group);
        QFETCH(int, kind);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, results);
        QFETCH(int, digits);
        for (const QSize& window : layout_check::CheckedWindowSizes()) {
            // Each window size gets a new panel, in place of the one init built, so nothing
            // carries over from the size before.
            Host(&Make, window);
            In<QComboBox>(group, "kind")->setCurrentIndex(kind);
            Box(group, "diameter")->setText(inputs[0]);
            Box(group, "length")->setText(inputs[1]);
            if (inputs.size() > 2) Box(group, "thickness")->setText(inputs[2]);
            Compute(group);
            const QStringList names = group == QStringLiteral("insulation")
                                          ? QStringList{"area", "volume"}
                                          : QStringList{"area"};
            for (int i = 0; i < names.size(); ++i) {
                QLineEdit* result = Box(group, names[i]);
                if (!results.isEmpty()) QCOMPARE(result->text(), results[i]);
                // The minimum applies to the area, the first name; a volume may be shorter, such
                // as 439.166 beside 10436.371.
                QVERIFY(result->text().size() >= digits || i > 0);
                // Retries while events run, because the boxes get their final width after the
                // layout has settled.
                QTRY_VERIFY2(layout_check::ShowsWholeText(result),
                             qPrintable(QStringLiteral("%1 in %2 px at %3x%4")
                                            .arg(result->text())
                                            .arg(result->width())
                                            .arg(window.width())
                                            .arg(window.height())));
            }
            // The largest inputs scroll in their boxes as typed text does; the results may not.
            auto problems = [this, &inputs] {
                QStringList found = layout_check::Problems(host_->panel());
                // A complaint is dropped when it is about a line edit not showing its whole text
                // and quotes one of the row's inputs. A cut-off result with another text stays in
                // the list, as do other kinds of problem.
                found.removeIf([&inputs](const QString& p) {
                    return std::any_of(inputs.begin(), inputs.end(), [&p](const QString& input) {
                        return p.contains(
                                   QStringLiteral("does not show its whole text: QLineEdit")) &&
                               p.contains(u'"' + input + u'"');
                    });
                });
                return found;
            };
            // The longer formula note settles in the layout once the events have run.
            QTRY_VERIFY2(problems().isEmpty(), qPrintable(problems().join(u'\n')));
        }
    }

    void ductResultsShowEveryDigit() {
        DuctInsulationPanel dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto box = [&dialog](const char* name) { return Find<QLineEdit>(&dialog, name); };
        // Sides and thickness take the largest int. The area is then 2 x 2 x 3.066 x 2147483.647 x
        // 16777216, about 4.4e14: 15 digits, the point and two decimals, so more than the 15
        // characters tested below.
        for (const char* side : {"sideA", "sideB", "thickness"}) box(side)->setText("2147483647");
        box("length")->setText("16777216");
        QTest::mouseClick(Find<QPushButton>(&dialog, "compute"), Qt::LeftButton);
        QApplication::processEvents();
        for (const char* result : {"area", "volume"}) {
            QVERIFY(box(result)->text().size() > 15);
            QTRY_VERIFY2(layout_check::ShowsWholeText(box(result)),
                         qPrintable(box(result)->text()));
        }
        const QStringList problems = layout_check::Problems(&dialog);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void ductButtonOpensTheModalDialog() {
        QString title;
        // The timer has to be set before the click: click() stays in the dialog's own event loop
        // until it closes, and this callback runs from that loop. It reads the title and closes
        // the dialog, which lets the click return.
        QTimer::singleShot(0, this, [&title] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<DuctInsulationPanel*>(modal)) {
                title = dialog->windowTitle();
                dialog->close();
            }
        });
        QPushButton* button = nullptr;
        for (QPushButton* b : host_->panel()->findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("○风管保温")) button = b;
        }
        QVERIFY(button);
        QCOMPARE(button->toolTip(), QStringLiteral("单击此按钮计算"));
        button->click();  // returns when the dialog is closed
        // The title stays empty if no duct dialog was the active modal window, so this also proves
        // that the dialog opened.
        QCOMPARE(title, QStringLiteral("风管保温计算"));
    }

    // Duct A = 99999999999 used to be computed as 2147483647 (S 4294968.42) while the box kept
    // showing 99999999999; a 400-digit length gave "inf".
    void ductBoxesRefuseWhatTheyCannotHold() {
        DuctInsulationPanel dialog;
        auto box = [&dialog](const char* name) { return Find<QLineEdit>(&dialog, name); };
        // 2147483648 is one more than the largest int. 16777217 is the first whole number that
        // single precision cannot hold, its neighbours there being 16777216 and 16777218. 400
        // digits are past both types.
        const std::pair<const char*, QString> pastes[] = {
            {"sideA", QStringLiteral("99999999999")},    {"sideB", QString(400, u'9')},
            {"thickness", QStringLiteral("2147483648")}, {"length", QString(400, u'9')},
            {"length", QStringLiteral("16777217")},
        };
        for (const auto& [name, pasted] : pastes) {
            const QString before = box(name)->text();
            Paste(box(name), pasted);
            QCOMPARE(box(name)->text(), before);
        }
        QTest::mouseClick(Find<QPushButton>(&dialog, "compute"), Qt::LeftButton);
        // The start values 1000, 500, 1 and 30 are still in use: the duct formulas give 3.24792
        // and about 0.0968.
        QCOMPARE(box("area")->text(), QStringLiteral("3.25"));
        QCOMPARE(box("volume")->text(), QStringLiteral("0.10"));
    }

    void ductDialogComputesOnlyOnClick() {
        DuctInsulationPanel dialog;
        auto box = [&dialog](const char* name) { return Find<QLineEdit>(&dialog, name); };
        QCOMPARE(box("area")->text(), QStringLiteral("0"));
        QVERIFY(box("area")->isReadOnly() && box("volume")->isReadOnly());
        QTest::mouseClick(Find<QPushButton>(&dialog, "compute"), Qt::LeftButton);
        QCOMPARE(box("area")->text(), QStringLiteral("3.25"));
        QCOMPARE(box("volume")->text(), QStringLiteral("0.10"));
        Type(box("sideA"), "630");
        Type(box("sideB"), "400");
        Type(box("length"), "10");
        Type(box("thickness"), "40");
        QCOMPARE(box("area")->text(), QStringLiteral("3.25"));  // typing computes nothing
        QTest::mouseClick(Find<QPushButton>(&dialog, "compute"), Qt::LeftButton);
        // Both sides grow by 2 x 1.033 x 0.04 = 0.08264, to 0.71264 and 0.48264. Their sum x 2 x
        // 10 is 23.9056, and their product less 0.63 x 0.4, times 10, is 0.9195.
        QCOMPARE(box("area")->text(), QStringLiteral("23.91"));
        QCOMPARE(box("volume")->text(), QStringLiteral("0.92"));
        // The main panel refuses an empty length with a red note and a message; here the click
        // computes and no message is raised.
        Type(box("length"), QString());  // no check: an empty length computes as 0
        QTest::mouseClick(Find<QPushButton>(&dialog, "compute"), Qt::LeftButton);
        QCOMPARE(box("area")->text(), QStringLiteral("0.00"));
        QVERIFY(boxes_->boxes.isEmpty());
        // The side takes whole millimetres and drops the point, so 1.5 becomes 15; the length is
        // in metres and keeps it.
        Type(box("sideA"), "1.5");
        QCOMPARE(box("sideA")->text(), QStringLiteral("15"));
        Type(box("length"), "1.5");
        QCOMPARE(box("length")->text(), QStringLiteral("1.5"));
    }
};

// QTEST_MAIN creates the application object and runs the test slots; the .moc include after it is
// needed because the class is declared in this source file.
QTEST_MAIN(PaintInsulationPanelTest)
#include "paint_insulation_panel_test.moc"
