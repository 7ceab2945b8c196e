#include "home_browser.h"

#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "file_read.h"
#include "mhtml_archive.h"

namespace {

// Shown in place of the engine's own English error page when a page cannot be reached.
QString UnreachablePage(const QString& address) {
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
               "<title>无法打开网页</title><style>"
               "body{font-family:sans-serif;color:#1f3b4d;background:#ffffff;margin:40px;}"
               "h1{font-size:20px;color:#17435a;}"
               "p{font-size:14px;line-height:1.7;}"
               "code{word-break:break-all;color:#22708f;}"
               "</style></head><body>"
               "<h1>无法打开网页</h1>"
               "<p>网页暂时无法访问：</p><p><code>%1</code></p>"
               "<p>请检查网络连接，然后点击菜单“首页 &gt; 刷新”重试。</p>"
               "</body></html>")
        .arg(address.toHtmlEscaped());
}

class WebHomeBrowser : public HomeBrowser {
public:
    explicit WebHomeBrowser(QWidget* parent)
        : HomeBrowser(parent), view_(new QWebEngineView(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
        connect(view_->page(), &QWebEnginePage::loadingChanged, this,
                [this](const QWebEngineLoadingInfo& info) { OnLoadingChanged(info); });
    }
    void Navigate(const QString& address) override {
        address_ = address;
        unreachable_ = false;
        const QUrl url(address);
        target_ = url.scheme().size() > 1 ? url : QUrl::fromLocalFile(address);
        if (target_.isLocalFile() && ShowArchive(target_.toLocalFile())) return;
        view_->load(target_);
    }
    void Refresh() override {
        // Our own page of an unreachable address is no page to reload: try the address again.
        if (unreachable_) {
            unreachable_ = false;
            view_->load(target_);
        } else {
            view_->reload();
        }
    }
    QString Address() const override { return address_; }

private:
    void OnLoadingChanged(const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            // A page the user went to from the one shown (our own page is a data address).
            if (info.url().scheme() != QStringLiteral("data")) {
                target_ = info.url();
                unreachable_ = false;
            }
            return;
        }
        emit LoadEnded();
        // A server that answered with an error page of its own keeps it; a load that a newer
        // one replaced is not the address shown.
        if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus ||
            info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain ||
            info.url() != target_) {
            return;
        }
        view_->setHtml(UnreachablePage(info.url().toDisplayString()));
        unreachable_ = true;
    }

    // A stored single-file page is unpacked and shown as an ordinary page, so that its scripts
    // run (the engine keeps scripts off in archives). False when it is not such a file.
    bool ShowArchive(const QString& path) {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix != QStringLiteral("mht") && suffix != QStringLiteral("mhtml")) return false;
        const file_read::Result file = file_read::ReadRegularFile(path);
        if (file.status != file_read::Status::Ok) return false;
        const QString page = mhtml::InlinedPage(file.bytes);
        if (page.isNull()) return false;
        view_->setHtml(page, QUrl::fromLocalFile(path));
        return true;
    }

    QWebEngineView* view_;
    QString address_;
    QUrl target_;
    bool unreachable_ = false;
};

HomeBrowserFactory& Factory() {
    static HomeBrowserFactory factory;
    return factory;
}

}  // namespace

HomeBrowser* CreateHomeBrowser(QWidget* parent) {
    HomeBrowser* browser = Factory() ? Factory()(parent) : new WebHomeBrowser(parent);
    browser->setObjectName(QStringLiteral("HomeBrowser"));
    return browser;
}

void SetHomeBrowserFactory(HomeBrowserFactory factory) {
    Factory() = std::move(factory);
}
