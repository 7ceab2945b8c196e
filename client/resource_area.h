// The resource area: the search box and its button, and three trees (atlases, documents,
// programs) on tabs, filled from the cached catalogues, with one selection shared by them,
// downloads by double click or the trees' pop-up menu, and the search. The area owns these
// controls and the menu; it reports status texts and the links to open through signals and never
// reaches into the window. GUI thread only.
#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "client/resource_catalogue.h"

class QFontMetrics;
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

    // Fills the current tab's tree when it was never filled and writes its hint into the search
    // box. Before the area has first been painted the fill waits for that paint, so that the
    // window shows at once.
    void ActivateResourceTab();
    // Reads the catalogues of the tabs not shown on a worker thread and keeps them, so that the
    // first click on such a tab only fills its tree. Once: the window asks when its home page
    // has loaded, so that the reads do not take the processor from the page. Asked before the
    // area's first paint, the reads start after the shown tree's.
    void ReadOtherCatalogues();
    // A new catalogue of `kind` was stored: a tree that shows an older one is filled again and
    // keeps its selected entry, found by its name. A tree not filled yet is left to its tab.
    void OnCatalogueStored(int kind);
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
    // The catalogue the kind's tree shows; null until the tree is filled.
    const std::shared_ptr<const resource::Catalogue>& Shown(int kind) const;
    void FillResourceTree(int kind, std::shared_ptr<const resource::Catalogue> catalogue);
    void FillWaitingTrees();
    // Fills the kind's tree once its catalogue file has been read on a worker thread.
    void FillWhenRead(int kind, const QString& file);
    // Makes the kind's tree show `catalogue` unless it does already, keeping the entry selected
    // in the tree and the shared selection by their names.
    void RefreshTree(int kind, const std::shared_ptr<const resource::Catalogue>& catalogue);
    // Sizes the tree's one column to its widest row, once per fill.
    void SizeNameColumn(int kind);
    int TextWidthEstimate(const QFontMetrics& metrics, QStringView text);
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
    QIcon entryPicture_;  // image 4, image 3 when selected
    QLineEdit* searchBox_ = nullptr;
    QToolButton* searchButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTreeWidget* trees_[3] = {nullptr, nullptr, nullptr};  // atlases, documents, programs
    QMenu* menu_ = nullptr;
    int currentKind_ = 0;
    bool painted_ = false;
    bool waitingForPaint_[4] = {false, false, false, false};
    bool otherReadsAsked_ = false;
    bool otherReadsStarted_ = false;
    // Widths of single characters in the trees' font, measured as they are first met (-1: not
    // yet). Ideographs share one width.
    std::array<int, 128> asciiWidths_;
    int ideographWidth_ = -1;
    QHash<char16_t, int> otherWidths_;
    QString selectedName_;
    int selectedIndex_ = 0;
    int selectedKind_ = 0;
};
