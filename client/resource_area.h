// The resource area: the search box and its button, and three trees (atlases, documents,
// programs) on tabs, filled from the cached catalogues, with one selection shared by them,
// downloads by double click or the trees' pop-up menu, and the search. The area owns these
// controls and the menu; it reports status texts and the links to open through signals and never
// reaches into the window. GUI thread only.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The pictures the area shows, from the program's resources.
struct ResourcePictures {
    QIcon searchButton;
    // The trees' shared pictures: 0 the root, 3 a selected entry, 4 an entry.
    QList<QIcon> tree;
};

class ResourceArea : public QWidget {
    Q_OBJECT
public:
    // Status bar part 0 and the image an entry's status text shows.
    static constexpr int kStatusPart = 0;
    static constexpr int kEntryImage = 4;

    // Makes the controls (objectNames ResourceSearchBox, ResourceSearchButton, ResourceTabs,
    // AtlasTree, DocumentTree, ProgramTree and ResourceMenu), each tree with its root alone.
    explicit ResourceArea(const ResourcePictures& pictures, QWidget* parent = nullptr);

    // The trees' pop-up menu ("下载", "全展开", "全收缩"); only ever shown at the mouse pointer.
    // The area owns it; the window may list it, hidden, in its menu bar.
    QMenu* Menu() const { return menu_; }

    // Places the search box, its button and the tabs (rectangles in the parent's coordinates)
    // and gives each tree `tree` as its size inside its tab page.
    void Place(const QRect& searchBox, const QRect& searchButton, const QRect& tabs,
               const QSize& tree);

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
    void BuildControls();
    void BuildMenu();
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
    QIcon Picture(int image) const;

    ResourcePictures pictures_;
    QLineEdit* searchBox_ = nullptr;
    QToolButton* searchButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTreeWidget* trees_[3] = {nullptr, nullptr, nullptr};  // atlases, documents, programs
    QMenu* menu_ = nullptr;
    int currentKind_ = 0;
    bool filled_[4] = {false, false, false, false};
    QByteArray filledFrom_[4];  // the catalogue bytes each tree shows
    QString selectedName_;
    int selectedIndex_ = 0;
    int selectedKind_ = 0;
};
