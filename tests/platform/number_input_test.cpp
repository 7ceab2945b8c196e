// The number boxes' filters as a user meets them: keystrokes and pastes that a box takes or
// refuses, letters as well as values too large for what the box holds.
#include "platform/number_input.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QToolTip>
#include <QValidator>
#include <QtTest>

// QtTest carries table cells in QVariant, so types used in addColumn and QFETCH must be declared
// as metatypes, at global scope and before their first use.
Q_DECLARE_METATYPE(num::Input)
Q_DECLARE_METATYPE(num::Holder)

namespace {

// What the user does to a box, and what its tip then says.
struct Step {
    // Typed input goes in key by key, so part of it may be taken; pasted input is judged as one
    // piece. An empty text in the last member means that no tip may show.
    QString input;
    bool pasted;  // pasted at the cursor rather than typed
    QString said;
};
using Steps = QList<Step>;

Step Typed(const QString& input, const QString& said) {
    return {input, false, said};
}
Step Pasted(const QString& input, const QString& said) {
    return {input, true, said};
}

}  // namespace

// Stands apart from the other two because Step has to be defined first, and the macro cannot be
// used inside the unnamed namespace.
Q_DECLARE_METATYPE(Steps)

class NumberInputTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs a slot with the one of the same name ending in _data and runs the test once for
    // each row. Renaming only one of them breaks the pair.
    void typedAndPasted_data();
    void typedAndPasted();
    void twoArgumentFormHoldsIntOrDouble();
    void aNewFilterReplacesTheOld();
    void resultsThatCannotBeShownAreRefused();
    void aRefusalSaysWhy_data();
    void aRefusalSaysWhy();
    void eachRefusalSaysItsOwnCause_data();
    void eachRefusalSaysItsOwnCause();
};

void NumberInputTest::typedAndPasted_data() {
    QTest::addColumn<num::Input>("kind");
    QTest::addColumn<num::Holder>("held");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");   // typed after the text already there
    QTest::addColumn<QString>("pasted");  // pasted over the whole text instead
    QTest::addColumn<QString>("afterTyping");
    QTest::addColumn<QString>("afterPasting");
    // Four hundred nines are past the largest double, about 1.8e308, so converting them gives no
    // finite number. The paste must be refused all the same.
    const QString digits400(400, u'9');
    const QString digits10000(10000, u'3');
    using num::Holder;
    using num::Input;
    // Typing goes on past refused keys: after "1" the box drops "-" and "a", takes ".5", then
    // drops the second point and "b". A paste with one bad character is refused whole, so "x12"
    // leaves "1".
    QTest::newRow("letters and signs refused") << Input::Decimal << Holder::Single << "1"
                                               << "-a.5.b"
                                               << "x12"
                                               << "1.5"
                                               << "1";
    // The limit itself is allowed: the typed 2 completes 9007199254740992, which is 2^53, and the
    // 3 after it is refused. The pasted number is one larger and leaves the old text.
    QTest::newRow("double box stops past 2^53")
        << Input::Decimal << Holder::Double << "900719925474099"
        << "23"
        << "9007199254740993"
        << "9007199254740992"
        << "900719925474099";
    // A minus is taken only as the first character, so "-1-2.-5" loses its second and third minus
    // and becomes "-12.5".
    QTest::newRow("signed box takes a leading minus only")
        << Input::SignedDecimal << Holder::Double << ""
        << "-1-2.-5"
        << "1-2"
        << "-12.5"
        << "";
    QTest::newRow("signed box takes a pasted negative")
        << Input::SignedDecimal << Holder::Double << ""
        << "--7"
        << "-3.5"
        << "-7"
        << "-3.5";
    QTest::newRow("400 digits into a decimal box") << Input::Decimal << Holder::Double << ""
                                                   << "" << digits400 << ""
                                                   << "";
    QTest::newRow("10,000 digits into a decimal box") << Input::Decimal << Holder::Double << ""
                                                      << "" << digits10000 << ""
                                                      << "";
    // The 7 completes 2147483647, the largest 32-bit int, and the 8 would go past it.
    QTest::newRow("whole box stops at 2147483647") << Input::Whole << Holder::Int << "214748364"
                                                   << "78"
                                                   << "99999999999"
                                                   << "2147483647"
                                                   << "214748364";
    QTest::newRow("whole box takes its largest value") << Input::Whole << Holder::Int << ""
                                                       << "2147483647"
                                                       << "2147483647"
                                                       << "2147483647"
                                                       << "2147483647";
    // Every whole number up to 2^24 = 16777216 is exact in single precision. The 6 reaches that
    // limit and the 9 would pass it.
    QTest::newRow("single box stops past 16777216") << Input::Decimal << Holder::Single << "1677721"
                                                    << "69"
                                                    << "3.5e38"
                                                    << "16777216"
                                                    << "1677721";
    QTest::newRow("single box past its range") << Input::Decimal << Holder::Single << ""
                                               << ""
                                               << "340282350000000000000000000000000000001"
                                               << ""
                                               << "";
    // The holder sets the limit, not the kind: a whole box held in single precision stops at
    // 16777216, far below the int limit.
    QTest::newRow("whole box held in single precision") << Input::Whole << Holder::Single << ""
                                                        << "167772160"
                                                        << "100000000"
                                                        << "16777216"
                                                        << "";
    // The limit is on size, not on exactness: 16777215.75 is taken because it is below 2^24,
    // though single precision has no room for its fraction.
    QTest::newRow("fractions within the range") << Input::Decimal << Holder::Single << ""
                                                << "16777215.75"
                                                << "0.000001"
                                                << "16777215.75"
                                                << "0.000001";
}

void NumberInputTest::typedAndPasted() {
    QFETCH(num::Input, kind);
    QFETCH(num::Holder, held);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, afterTyping);
    QFETCH(QString, afterPasting);

    QLineEdit box;
    num::RestrictInput(&box, kind, held);
    box.setText(before);
    box.end(false);
    // The keys arrive one at a time and each is judged against the text so far, which is why a
    // refused key does not stop those after it.
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), afterTyping);

    box.setText(before);
    QApplication::clipboard()->setText(pasted);
    // With everything selected the paste would replace the whole text. If it is refused, the
    // selected text must still be there.
    box.selectAll();
    box.paste();
    QCOMPARE(box.text(), afterPasting);
}

// Without a holder, Whole is limited like an int and Decimal like a double.
void NumberInputTest::twoArgumentFormHoldsIntOrDouble() {
    QLineEdit whole;
    num::RestrictInput(&whole, num::Input::Whole);
    QTest::keyClicks(&whole, QStringLiteral("99999999999"));
    QCOMPARE(whole.text(), QStringLiteral("999999999"));  // ten nines are past 2147483647

    QLineEdit decimal;
    num::RestrictInput(&decimal, num::Input::Decimal);
    QTest::keyClicks(&decimal, QString(20, u'9'));
    QCOMPARE(decimal.text(), QString(15, u'9'));  // sixteen nines are past 2^53
    // A refusal does not close the box: fifteen nines and a fraction are still below 2^53, so the
    // point and the digits after it go in.
    QTest::keyClicks(&decimal, QStringLiteral(".125"));
    QCOMPARE(decimal.text(), QString(15, u'9') + QStringLiteral(".125"));
}

// A box whose value is multiplied into a result refuses the keystroke that would give a result
// past what can be shown, and only that one.
void NumberInputTest::resultsThatCannotBeShownAreRefused() {
    QLineEdit price;
    const double weight = 1.22;  // kg/m
    // The function is asked about the text as it would be after the keystroke; a false answer
    // refuses the key just as a bad character does.
    num::RestrictInput(
        &price, num::Input::Decimal, num::Holder::Double,
        [weight](const QString& text) { return num::Showable(weight * num::FromText(text), 2); });
    QTest::keyClicks(&price, QStringLiteral("99999999999999.5"));
    QCOMPARE(price.text(), QStringLiteral("9999999999999.5"));  // x 1.22 stays below 9.007e13
    price.clear();
    // Hits the limit closely: 73829502088041 x 1.22 is 90071992547410.02, just past 2^53
    // hundredths, so the final 1 is refused. The point and the 5 then follow the shorter number.
    QTest::keyClicks(&price, QStringLiteral("73829502088041.5"));
    QCOMPARE(price.text(), QStringLiteral("7382950208804.5"));
}

void NumberInputTest::aNewFilterReplacesTheOld() {
    QLineEdit box;
    num::RestrictInput(&box, num::Input::Decimal, num::Holder::Double);
    QTest::keyClicks(&box, QStringLiteral("123456789.5"));
    QCOMPARE(box.text(), QStringLiteral("123456789.5"));
    num::RestrictInput(&box, num::Input::Whole, num::Holder::Single);
    // Emptied first, so that the new filter judges only what is typed under it.
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("123456789.5"));
    QCOMPARE(box.text(), QStringLiteral("12345678"));  // no point, and stops at 2^24
    // A line edit does not delete a validator when another is set, so the count shows that the old
    // one is gone and not merely unused.
    QCOMPARE(box.findChildren<QValidator*>().size(), 1);
}

void NumberInputTest::aRefusalSaysWhy_data() {
    QTest::addColumn<num::Input>("kind");
    QTest::addColumn<num::Holder>("held");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("said");  // empty: nothing refused, nothing said
    using num::Holder;
    using num::Input;
    // The wording depends on the kind of box for a bad character, while a value too large gives
    // the same text in all of them. Each row ends in at most one kind of refusal, so the last tip
    // is the one to compare.
    QTest::newRow("digits taken") << Input::Decimal << Holder::Single << "12.5"
                                  << "12.5" << QString();
    QTest::newRow("letter in a whole box") << Input::Whole << Holder::Int << "4a"
                                           << "4" << QStringLiteral("只能输入数字");
    QTest::newRow("second point in a decimal box")
        << Input::Decimal << Holder::Double << "1.2."
        << "1.2" << QStringLiteral("只能输入数字和小数点");
    QTest::newRow("minus inside a signed box")
        << Input::SignedDecimal << Holder::Double << "-3-"
        << "-3" << QStringLiteral("只能输入数字、小数点和负号");
    QTest::newRow("past single precision") << Input::Decimal << Holder::Single << "99999999"
                                           << "9999999" << QStringLiteral("数值超出可计算的范围");
    QTest::newRow("past a whole number's range")
        << Input::Whole << Holder::Int << "21474836470"
        << "2147483647" << QStringLiteral("数值超出可计算的范围");
}

// A keystroke the box refuses is not lost without a word: the box says why beside it.
void NumberInputTest::aRefusalSaysWhy() {
    QFETCH(num::Input, kind);
    QFETCH(num::Holder, held);
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    QFETCH(QString, said);
    // The application has a single tip, so one left by an earlier row could be taken for this
    // row's.
    QToolTip::hideText();
    QLineEdit box;
    num::RestrictInput(&box, kind, held);
    box.show();
    // The tip is placed beside the box, so the box has to be on screen before the keys are sent.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), taken);
    if (said.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        // Waits for the tip, which need not be up the moment the keys are done.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), said);
    }
}

void NumberInputTest::eachRefusalSaysItsOwnCause_data() {
    QTest::addColumn<num::Input>("kind");
    QTest::addColumn<num::Holder>("held");
    QTest::addColumn<bool>("priced");  // the value is multiplied into a result that must show
    QTest::addColumn<Steps>("steps");
    using num::Holder;
    using num::Input;
    const QString tooLarge = QStringLiteral("数值超出可计算的范围");
    const QString digits = QStringLiteral("只能输入数字");
    const QString decimal = QStringLiteral("只能输入数字和小数点");
    const QString signedDecimal = QStringLiteral("只能输入数字、小数点和负号");
    // Each row alternates the two causes in one box. Here the eighth nine is too large, "a" is a
    // bad character, another nine is too large again, and of ".." only the second point is
    // refused.
    QTest::newRow("decimal box, causes in turn")
        << Input::Decimal << Holder::Single << false
        << Steps{Typed("99999999", tooLarge), Typed("a", decimal), Typed("9", tooLarge),
                 Typed("..", decimal)};
    QTest::newRow("decimal box, a letter first")
        << Input::Decimal << Holder::Double << false
        << Steps{Typed("1x", decimal), Typed(QString(20, u'9'), tooLarge), Typed("-", decimal)};
    QTest::newRow("whole box, causes in turn")
        << Input::Whole << Holder::Int << false
        << Steps{Typed("21474836470", tooLarge), Typed("x", digits), Typed("8", tooLarge),
                 Typed(".", digits)};
    // The limit holds on the negative side too: the last nine would go below -2^53.
    QTest::newRow("signed box, causes in turn")
        << Input::SignedDecimal << Holder::Double << false
        << Steps{Typed("-9999999999999999", tooLarge), Typed("-", signedDecimal),
                 Typed("9", tooLarge), Typed("e", signedDecimal)};
    // A paste is judged with the text already there: a single 9 after "9999999" would make
    // 99999999, past 2^24. "1,5" is refused for its comma before its size matters.
    QTest::newRow("pastes and keystrokes mixed")
        << Input::Decimal << Holder::Single << false
        << Steps{Typed("9999999", QString()), Pasted("9", tooLarge), Typed("b", decimal),
                 Pasted("99", tooLarge), Pasted("1,5", decimal)};
    // The final 1 makes the product too large and is dropped, so the later 9 would make
    // 73829502088049 and fails for the same reason.
    QTest::newRow("a result too large, then a letter")
        << Input::Decimal << Holder::Double << true
        << Steps{Typed("73829502088041", tooLarge), Typed("a", decimal), Typed("9", tooLarge),
                 Typed(" ", decimal)};
}

// Every refusal names the cause of its own keystroke or paste, whatever the box refused before:
// a letter after a value too large says that only digits go in, and the other way round.
void NumberInputTest::eachRefusalSaysItsOwnCause() {
    QFETCH(num::Input, kind);
    QFETCH(num::Holder, held);
    QFETCH(bool, priced);
    QFETCH(Steps, steps);
    QToolTip::hideText();
    QLineEdit box;
    // Left empty unless the row is priced, so the other rows test only the characters and the
    // holder's limit.
    num::ResultsShowable showable;
    if (priced) {
        showable = [](const QString& text) { return num::Showable(1.22 * num::FromText(text), 2); };
    }
    num::RestrictInput(&box, kind, held, showable);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The steps share one box and each starts from what the last one left, so their order within a
    // row matters.
    for (const Step& step : steps) {
        const QString before = box.text();
        if (step.pasted) {
            QApplication::clipboard()->setText(step.input);
            // Puts the cursor at the end with nothing selected, so the paste adds to the text.
            box.end(false);
            box.paste();
        } else {
            QTest::keyClicks(&box, step.input);
        }
        const QByteArray what = (step.pasted ? "pasted " : "typed ") + step.input.toUtf8() +
                                " after \"" + before.toUtf8() + '"';
        if (step.said.isEmpty()) {
            // The tip is not hidden between steps, so a step that expects none has to come before
            // the first refusal in its row.
            QVERIFY2(!QToolTip::isVisible(), what);
            continue;
        }
        QTRY_VERIFY2(QToolTip::isVisible(), what);
        // A tip from the step before may still be showing and would pass the visibility check;
        // only the text tells whether this step gave its own cause.
        QVERIFY2(QToolTip::text() == step.said,
                 what + ": the tip says " + QToolTip::text().toUtf8());
    }
}

// Creates the QApplication that the line edits, the clipboard and the tip need, then runs the
// slots.
QTEST_MAIN(NumberInputTest)
#include "number_input_test.moc"
