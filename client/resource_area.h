// The resource area: three trees (atlases, documents, programs) filled from the cached
// catalogues, one selection shared by them, downloads by double click or the pop-up menu, and
// the search. It gives behaviour to controls the main window owns; it reports status texts and
// the links to open through signals and never reaches into the window. GUI thread only.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

struct ResourceControls {
    QTabWidget* tabs = nullptr;
    QTreeWidget* trees[3] = {nullptr, nullptr, nullptr};  // atlases, documents, programs
    QLineEdit* searchBox = nullptr;
    QToolButton* searchButton = nullptr;
    QMenu* menu = nullptr;  // "下载", "全展开", "全收缩"
    // The trees' shared pictures: 0 the root, 3 a selected entry, 4 an entry.
    std::function<QIcon(int image)> image;
};

class ResourceArea : public QObject {
    Q_OBJECT
public:
    // Status bar part 0 and the image an entry's status text shows.
    static constexpr int kStatusPart = 0;
    static constexpr int kEntryImage = 4;

    explicit ResourceArea(const ResourceControls& controls, QObject* parent = nullptr);

    // Fills the current tab's tree once per run and writes its hint into the search box.
    void ActivateResourceTab();
    // Opens the link of the selected entry.
    void DownloadSelectedResource();
    void SearchResource();

    // The shared selection: the entry's name and number, and the kind of its tree (0: none).
    QString SelectedName() const { return selectedName_; }
    int SelectedIndex() const { return selectedIndex_; }
    int SelectedKind() const { return selectedKind_; }
    int CurrentKind() const { return currentKind_; }

signals:
    void StatusTextChanged(int part, const QString& text);
    void StatusImageChanged(int part, int image);
    // A web address the user chose to fetch, for the default browser.
    void LinkChosen(const QString& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* Tree(int kind) const;
    int KindOf(const QObject* treeOrViewport) const;
    void FillResourceTree(int kind);
    // Refills the kind's tree when it was never filled or its file changed since.
    void RefreshTree(int kind, const QByteArray& currentBytes);
    void SelectEntry(int kind, int number);
    // Makes the item its tree's current item and the shared selection.
    void MakeCurrentItem(int kind, QTreeWidgetItem* item);
    void OnResourceItemSelected(int kind, QTreeWidgetItem* item);
    void OnResourceTreeRightClicked(int kind, const QPoint& position);
    void SetRootExpanded(bool expanded);
    void OnResourceSearchBoxFocused();
    void SetSearchBoxColour(bool grey);
    QWidget* BoxParent() const;

    ResourceControls controls_;
    int currentKind_ = 0;
    bool filled_[4] = {false, false, false, false};
    QByteArray filledFrom_[4];  // the catalogue bytes each tree shows
    QString selectedName_;
    int selectedIndex_ = 0;
    int selectedKind_ = 0;
};
