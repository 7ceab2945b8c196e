// The home browser shows a page of our own, in Chinese and with the address, when a page cannot
// be reached; a page the server sent, error pages included, is shown as sent.
#include "platform/home_browser.h"

#include <QWebEngineView>
#include <QtTest>

#include "tests/support/local_http_server.h"

using testsupport::LocalHttpServer;
using testsupport::Reply;

namespace {

QString PageText(QWebEngineView* view) {
    QString text;
    bool done = false;
    view->page()->toPlainText([&](const QString& t) {
        text = t;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 60000)) return QString();
    return text;
}

// True once the view shows a page containing `wanted`.
bool Shows(QWebEngineView* view, const QString& wanted) {
    return PageText(view).contains(wanted);
}

}  // namespace

class HomeBrowserTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageShownAsReachedOrOurOwn_data();
    void pageShownAsReachedOrOurOwn();
    void refreshTriesTheAddressAgain();

private:
    std::unique_ptr<QWidget> host_;
    HomeBrowser* browser_ = nullptr;
    QWebEngineView* view_ = nullptr;
};

void HomeBrowserTest::init() {
    host_ = std::make_unique<QWidget>();
    host_->resize(600, 400);
    browser_ = CreateHomeBrowser(host_.get());
    browser_->resize(600, 400);
    host_->show();
    view_ = browser_->findChild<QWebEngineView*>();
    QVERIFY(view_);
}

void HomeBrowserTest::cleanup() {
    host_.reset();
}

void HomeBrowserTest::pageShownAsReachedOrOurOwn_data() {
    QTest::addColumn<QString>("reply");  // empty: nothing listens
    QTest::addColumn<QString>("shown");
    QTest::newRow("answered") << QStringLiteral("HTTP/1.1 200 OK") << QStringLiteral("主页内容");
    QTest::newRow("server's own error page")
        << QStringLiteral("HTTP/1.1 404 Not Found") << QStringLiteral("主页内容");
    QTest::newRow("nobody listens") << QString() << QStringLiteral("无法打开网页");
}

void HomeBrowserTest::pageShownAsReachedOrOurOwn() {
    QFETCH(QString, reply);
    QFETCH(QString, shown);
    std::optional<LocalHttpServer> server;
    QString address = QStringLiteral("http://127.0.0.1:%1/home").arg(testsupport::ClosedPort());
    if (!reply.isEmpty()) {
        server.emplace(Reply(reply.toStdString(), "<html><body>主页内容</body></html>"));
        address = server->Url("/home");
    }
    QSignalSpy ended(browser_, &HomeBrowser::LoadEnded);
    browser_->Navigate(address);
    QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(Shows(view_, shown), 60000);
    const QString text = PageText(view_);
    if (reply.isEmpty()) {
        QVERIFY2(text.contains(address), qPrintable(text));
    } else {
        QVERIFY(!text.contains(QStringLiteral("无法打开网页")));
    }
    QCOMPARE(browser_->Address(), address);
}

void HomeBrowserTest::refreshTriesTheAddressAgain() {
    std::optional<LocalHttpServer> server(Reply("HTTP/1.1 200 OK", "<p>主页内容</p>"));
    const QString address = server->Url("/home");
    server.reset();  // the page cannot be reached for now
    browser_->Navigate(address);
    QTRY_VERIFY_WITH_TIMEOUT(Shows(view_, QStringLiteral("无法打开网页")), 60000);
    // The same port answers again: a refresh goes back to the address, not to our page.
    const int port = QUrl(address).port();
    LocalHttpServer again(Reply("HTTP/1.1 200 OK", "<p>主页内容</p>"), port);
    browser_->Refresh();
    QTRY_VERIFY_WITH_TIMEOUT(Shows(view_, QStringLiteral("主页内容")), 60000);
}

QTEST_MAIN(HomeBrowserTest)
#include "home_browser_test.moc"
