/*
 * Hosts the symbol sheet panel and checks its text box: content, colours, font, refusal of typing,
 * and size and scrolling at each checked window size. The fixture's Host builds a panel through
 * Make and keeps it in host_, from which Find fetches children by object name. Host therefore has
 * to come before Find in a test.
 */
#include "pricing/symbols_panel.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include "platform/line_breaks.h"
#include "pricing/symbol_sheet.h"
#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/panel_layout_check.h"

// The symbol sheet hosted in a work area at the checked window sizes.
class SpecialSymbolsPanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT
private slots:
    void cleanup();
    void ShowsTheSheetReadOnlyInBlue();
    void FollowsThePanelAtEveryWindowSize();
};

namespace {

QWidget* Make(QWidget* area) {
    return new SpecialSymbolsPanel(area);
}

}  // namespace

void SpecialSymbolsPanelTest::cleanup() {
    // Runs after each test, so no panel is carried over into the next one.
    host_.reset();
}

void SpecialSymbolsPanelTest::ShowsTheSheetReadOnlyInBlue() {
    Host(&Make);
    auto* box = Find<QPlainTextEdit>("symbols");
    // The sheet uses CRLF but the box gives its text back with plain LF, so the sheet is converted
    // before comparing.
    QCOMPARE(box->toPlainText(), linebreaks::CrLfToLf(symbol_sheet::Sheet()));
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->palette().color(QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(box->font().pixelSize(), 16);
    QCOMPARE(host_->panel()->windowTitle(), QStringLiteral("特殊符号"));

    // Typing into the sheet changes nothing.
    box->setFocus();
    // The sheet has no letter x of its own, so a count of 0 shows that the key was refused.
    QTest::keyClicks(box, QStringLiteral("x"));
    QCOMPARE(box->toPlainText().count(u'x'), 0);
}

void SpecialSymbolsPanelTest::FollowsThePanelAtEveryWindowSize() {
    for (const QSize window : layout_check::CheckedWindowSizes()) {
        Host(&Make, window);
        QWidget* panel = host_->panel();
        QCOMPARE(panel->size(), layout_check::PanelSizeAt(window));
        auto* box = Find<QPlainTextEdit>("symbols");
        // The box is 80 smaller than the panel in both directions, so it grows with the panel and
        // not by a fixed scale.
        QCOMPARE(box->width(), panel->width() - 80);
        QCOMPARE(box->height(), panel->height() - 80);
        const QStringList problems = layout_check::Problems(panel);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

        // A sheet taller than its box gets a scroll bar, and its last line can be brought
        // into view.
        QScrollBar* bar = box->verticalScrollBar();
        // isVisibleTo asks whether the bar would show together with its box, so the answer does
        // not depend on the window being on screen.
        QCOMPARE(bar->isVisibleTo(box), bar->maximum() > 0);
        box->moveCursor(QTextCursor::End);
        box->ensureCursorVisible();
        QVERIFY(box->viewport()->rect().contains(box->cursorRect()));
        // Each line of the sheet is one text block, so the block at the end of the text is the
        // line of capital digits.
        QCOMPARE(box->textCursor().block().text(),
                 QStringLiteral(" 零 壹 贰 叁 肆 伍 陆 柒 捌 玖 拾 佰 仟"));
    }
}

QTEST_MAIN(SpecialSymbolsPanelTest)
#include "symbols_panel_test.moc"
