// What the desktop gives the program: links and files handed to other programs (and a word to
// the user when nothing can open them), and Qt's own texts in Chinese.
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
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

QTEST_MAIN(DesktopServicesTest)
#include "desktop_services_test.moc"
