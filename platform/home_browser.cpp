#include "home_browser.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

class WebHomeBrowser : public HomeBrowser {
public:
    explicit WebHomeBrowser(QWidget* parent) : HomeBrowser(parent), view_(new QWebEngineView(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }
    void Navigate(const QString& address) override {
        address_ = address;
        const QUrl url(address);
        view_->load(url.scheme().size() > 1 ? url : QUrl::fromLocalFile(address));
    }
    void Refresh() override { view_->reload(); }
    QString Address() const override { return address_; }

private:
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

void SetHomeBrowserFactory(HomeBrowserFactory factory) { Factory() = std::move(factory); }
