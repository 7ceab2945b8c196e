// The embedded web browser of the main window (objectName "HomeBrowser").
// The program shows real pages; tests that need none install a recording factory.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class HomeBrowser : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Goes to a web address or a local file path.
    virtual void Navigate(const QString& address) = 0;
    virtual void Refresh() = 0;
    // The address last navigated to.
    virtual QString Address() const = 0;

signals:
    // A page's load ended, shown or failed.
    void LoadEnded();
};

// Makes the browser: a web view unless a factory was installed.
HomeBrowser* CreateHomeBrowser(QWidget* parent);
using HomeBrowserFactory = std::function<HomeBrowser*(QWidget* parent)>;
// Installs a factory for tests; an empty one restores the web view.
void SetHomeBrowserFactory(HomeBrowserFactory factory);

// Records navigations and refreshes instead of loading pages.
class RecordingHomeBrowser : public HomeBrowser {
    Q_OBJECT
public:
    using HomeBrowser::HomeBrowser;
    void Navigate(const QString& address) override { visited.append(address); }
    void Refresh() override { ++refreshes; }
    QString Address() const override { return visited.isEmpty() ? QString() : visited.last(); }

    QStringList visited;
    int refreshes = 0;
};
