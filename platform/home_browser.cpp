#include "home_browser.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "mhtml_archive.h"

namespace {

class WebHomeBrowser : public HomeBrowser {
public:
    explicit WebHomeBrowser(QWidget* parent)
        : HomeBrowser(parent), view_(new QWebEngineView(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }
    void Navigate(const QString& address) override {
        address_ = address;
        const QUrl url(address);
        const QUrl target = url.scheme().size() > 1 ? url : QUrl::fromLocalFile(address);
        if (target.isLocalFile() && ShowArchive(target.toLocalFile())) return;
        view_->load(target);
    }
    void Refresh() override { view_->reload(); }
    QString Address() const override { return address_; }

private:
    // A stored single-file page is unpacked and shown as an ordinary page, so that its scripts
    // run (the engine keeps scripts off in archives). False when it is not such a file.
    bool ShowArchive(const QString& path) {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix != QStringLiteral("mht") && suffix != QStringLiteral("mhtml")) return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QString page = mhtml::InlinedPage(file.readAll());
        if (page.isNull()) return false;
        view_->setHtml(page, QUrl::fromLocalFile(path));
        return true;
    }

    QWebEngineView* view_;
    QString address_;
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
