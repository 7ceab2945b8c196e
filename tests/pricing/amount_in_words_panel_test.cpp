/*
 * Types into the converter window as a user would and compares what its fields show. Each test
 * starts from a newly opened window held by the fixture's window_, finds the amount box, the
 * capital text and the copy button by object name, and sends key or mouse events to them. The
 * capital text is read right after the keys, so it has to be up to date without a further step.
 */
#include "pricing/amount_in_words_panel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/panel_layout_check.h"

// Drives the converter window offscreen: typing, the copy button, and its layout.
class AmountInWordsPanelTest : public QObject,
                               protected layout_check::WindowFixture<AmountInWordsPanel> {
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around each test function and, for a test with data, around
    // each row. Text typed in one row therefore can't reach the next.
    void init();
    void cleanup();
    void OpensWithPromptAndZero();
    void CapitalTextFollowsTyping_data();
    void CapitalTextFollowsTyping();
    void EmptyingTheBoxGivesZero();
    void LettersAreRefused();
    void CopyPutsTheShownTextOnTheClipboard();
    void LongestAmountShowsWholeAtItsOwnSize();
};

void AmountInWordsPanelTest::init() {
    Open();
}

void AmountInWordsPanelTest::cleanup() {
    // Destroys the window even when the test failed, because QtTest still calls cleanup then.
    window_.reset();
}

void AmountInWordsPanelTest::OpensWithPromptAndZero() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("小写金额转大写金额"));
    QLineEdit* amount = Find<QLineEdit>("amount");
    QVERIFY(amount->text().isEmpty());
    QCOMPARE(amount->placeholderText(), QStringLiteral("请输入小数金额"));
    QCOMPARE(Find<QLineEdit>("capital")->text(), QStringLiteral("零"));
    QVERIFY(Find<QLineEdit>("capital")->isReadOnly());
    QCOMPARE(Find<QPushButton>("copy")->text(), QStringLiteral("复制"));
    QVERIFY(window_->width() >= 510);
    QVERIFY(window_->height() >= 150);
}

// Supplies the rows for CapitalTextFollowsTyping; QtTest pairs the two by the _data suffix, so
// they must be renamed together.
void AmountInWordsPanelTest::CapitalTextFollowsTyping_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("capital");
    QTest::newRow("whole") << QStringLiteral("10000") << QStringLiteral("壹万元整");
    QTest::newRow("fen") << QStringLiteral("123.45") << QStringLiteral("壹佰贰拾叁元肆角伍分");
    QTest::newRow("half_a_fen") << QStringLiteral("0.005") << QStringLiteral("壹分");
    // This is 1 followed by 13 zeros, the first whole amount too large to be written.
    QTest::newRow("overflow") << QStringLiteral("10000000000000") << QStringLiteral("溢出");
    QTest::newRow("negative") << QStringLiteral("-12.5") << QStringLiteral("负壹拾贰元伍角整");
    // A lone minus must be accepted, since it is the first key of a negative amount; until a digit
    // follows it counts as zero.
    QTest::newRow("minus_alone") << QStringLiteral("-") << QStringLiteral("零");
}

void AmountInWordsPanelTest::CapitalTextFollowsTyping() {
    QFETCH(QString, keys);
    QFETCH(QString, capital);
    QLineEdit* amount = Find<QLineEdit>("amount");
    QTest::keyClicks(amount, keys);
    // Shows that the box took each key, so a wrong capital text can't come from a refused
    // character.
    QCOMPARE(amount->text(), keys);
    QCOMPARE(Find<QLineEdit>("capital")->text(), capital);
}

void AmountInWordsPanelTest::EmptyingTheBoxGivesZero() {
    QLineEdit* amount = Find<QLineEdit>("amount");
    QTest::keyClicks(amount, QStringLiteral("12"));
    QCOMPARE(Find<QLineEdit>("capital")->text(), QStringLiteral("壹拾贰元整"));
    QTest::keyClick(amount, Qt::Key_Backspace);
    QCOMPARE(Find<QLineEdit>("capital")->text(), QStringLiteral("壹元整"));
    QTest::keyClick(amount, Qt::Key_Backspace);
    QVERIFY(amount->text().isEmpty());
    QCOMPARE(Find<QLineEdit>("capital")->text(), QStringLiteral("零"));
}

void AmountInWordsPanelTest::LettersAreRefused() {
    QLineEdit* amount = Find<QLineEdit>("amount");
    // The letters, the minus that isn't in front and the second point are dropped one by one, and
    // typing goes on after each: 1, 2, point, 5 and 6 remain, which reads 12.56.
    QTest::keyClicks(amount, QStringLiteral("1a-2.b5.6"));
    QCOMPARE(amount->text(), QStringLiteral("12.56"));
    QCOMPARE(Find<QLineEdit>("capital")->text(), QStringLiteral("壹拾贰元伍角陆分"));
}

void AmountInWordsPanelTest::CopyPutsTheShownTextOnTheClipboard() {
    // Puts a known other text there first, so the final check can pass only if the click replaced
    // it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClicks(Find<QLineEdit>("amount"), QStringLiteral("100"));
    QTest::mouseClick(Find<QPushButton>("copy"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("壹佰元整"));
}

void AmountInWordsPanelTest::LongestAmountShowsWholeAtItsOwnSize() {
    // The largest amount that can still be written, with a nonzero digit in each place, which
    // makes the capital text very long.
    QTest::keyClicks(Find<QLineEdit>("amount"), QStringLiteral("9999999999999.99"));
    QLineEdit* capital = Find<QLineEdit>("capital");
    QCOMPARE(capital->text(),
             QStringLiteral("玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"));
    QVERIFY(layout_check::ShowsWholeText(capital));
    const QStringList problems = layout_check::Problems(window_.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QTEST_MAIN(AmountInWordsPanelTest)
#include "amount_in_words_panel_test.moc"
