// What the desktop gives the program: links and files handed to other programs (and a word to
// the user when nothing can open them), and Qt's own texts in Chinese: its buttons and the names
// of months and days that its calendar writes.
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "platform/message_box.h"
#include "platform/qt_texts.h"
#include "platform/shell.h"

class DesktopServicesTest : public QObject {
    Q_OBJECT
private slots:
    void unopenableLinkIsReported_data();
    void unopenableLinkIsReported();
    void qtTextsAreChinese();
    void calendarAndDateBoxSpeakChinese();
};

void DesktopServicesTest::unopenableLinkIsReported_data() {
    QTest::addColumn<bool>("isLink");
    QTest::addColumn<bool>("canOpen");
    QTest::addColumn<QString>("address");
    const QString url = QStringLiteral("https://dl.example.com/图集/04DX101-1.pdf");
    const QString path = QStringLiteral("/opt/kelvo/广联达五金手册.exe");
    QTest::newRow("link opened") << true << true << url;
    QTest::newRow("link, no browser") << true << false << url;
    QTest::newRow("file opened") << false << true << path;
    QTest::newRow("file, no handler") << false << false << path;
}

void DesktopServicesTest::unopenableLinkIsReported() {
    QFETCH(bool, isLink);
    QFETCH(bool, canOpen);
    QFETCH(QString, address);
    shell::Recorder desktop;
    desktop.canOpen = canOpen;
    msg::Recorder boxes;
    const bool handed =
        isLink ? shell::OpenLinkOrSay(nullptr, address) : shell::OpenPathOrSay(nullptr, address);
    QCOMPARE(handed, canOpen);
    QCOMPARE(isLink ? desktop.urls : desktop.opened, QStringList{address});
    if (canOpen) {
        QVERIFY(boxes.boxes.isEmpty());
        return;
    }
    QCOMPARE(boxes.boxes.size(), 1);
    // The box gives the whole address, so the user can open it by hand.
    QVERIFY(boxes.boxes[0].text.endsWith(address));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("提示："));
    QVERIFY(!boxes.boxes[0].question);
}

void DesktopServicesTest::qtTextsAreChinese() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(folder + QStringLiteral("/qtbase_zh_CN.qm")))
        QSKIP("Qt's Chinese translation is not installed (qt6-translations-l10n)");
    QVERIFY(qttexts::InstallChinese(*QCoreApplication::instance()));
    QMessageBox question(QMessageBox::Question, QStringLiteral("提示："), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No);
    QVERIFY(question.button(QMessageBox::Yes)->text().startsWith(u'是'));
    QVERIFY(question.button(QMessageBox::No)->text().startsWith(u'否'));
    QMessageBox information(QMessageBox::Information, QStringLiteral("提示："), QStringLiteral("!"),
                            QMessageBox::Ok);
    QCOMPARE(information.button(QMessageBox::Ok)->text().remove(QStringLiteral("(&O)")),
             QStringLiteral("确定"));
}

// Month and day names come from the locale, not from the translations: Chinese whether the
// translations are installed or not, and whatever LANG says.
void DesktopServicesTest::calendarAndDateBoxSpeakChinese() {
    // An English default, as under LANG=en_US or with no LANG, and not a Chinese one left by
    // LANG=zh_CN or by an earlier test: only the program's own setting makes the names Chinese.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(QLocale().monthName(12), QStringLiteral("December"));
    qttexts::InstallChinese(*QCoreApplication::instance());
    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 12, 17));
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text(), QStringLiteral("十二月"));
    auto* days = calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(days);
    QStringList header;
    for (int column = 0; column < days->model()->columnCount(); ++column)
        header << days->model()->index(0, column).data().toString();
    QVERIFY2(header.contains(QStringLiteral("周一")), qPrintable(header.join(u' ')));
    QVERIFY2(!header.contains(QStringLiteral("Mon")), qPrintable(header.join(u' ')));

    QDateEdit box(QDate(2026, 12, 17));
    box.setCalendarPopup(true);
    QCOMPARE(box.locale().monthName(12), QStringLiteral("十二月"));
    QCOMPARE(box.calendarWidget()->locale().language(), QLocale::Chinese);
}

QTEST_MAIN(DesktopServicesTest)
#include "desktop_services_test.moc"
