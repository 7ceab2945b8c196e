#include "resource_area.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "platform/message_box.h"
#include "platform/web_address.h"
#include "resource_catalogue.h"

namespace {

constexpr int kValueRole = Qt::UserRole;
constexpr int kRootImage = 0;
constexpr int kSelectedEntryImage = 3;

// The tree's offset inside its tab page (the tab bar's height is taken by the page already).
constexpr int kTreeInPage = 3;

const QString kSelectedPrefix = QStringLiteral("双击或右键进行下载：");

}  // namespace

ResourceArea::ResourceArea(const ResourcePictures& pictures, QWidget* parent)
    : QWidget(parent), pictures_(pictures) {
    setObjectName(QStringLiteral("ResourceArea"));
    BuildControls();
    BuildMenu();
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { ActivateResourceTab(); });
    for (int kind = resource::kAtlases; kind <= resource::kPrograms; ++kind) {
        QTreeWidget* tree = Tree(kind);
        connect(tree, &QTreeWidget::currentItemChanged, this,
                [this, kind](QTreeWidgetItem* item) { OnResourceItemSelected(kind, item); });
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(
            tree, &QWidget::customContextMenuRequested, this,
            [this, kind](const QPoint& position) { OnResourceTreeRightClicked(kind, position); });
        tree->viewport()->installEventFilter(this);
    }
    connect(searchButton_, &QToolButton::clicked, this, [this] { SearchResource(); });
    searchBox_->installEventFilter(this);
}

void ResourceArea::BuildControls() {
    searchBox_ = new QLineEdit(QStringLiteral("请输入要搜索的资源名称"), this);
    searchBox_->setObjectName(QStringLiteral("ResourceSearchBox"));

    searchButton_ = new QToolButton(this);
    searchButton_->setObjectName(QStringLiteral("ResourceSearchButton"));
    searchButton_->setIcon(pictures_.searchButton);
    searchButton_->setIconSize(QSize(40, 23));
    searchButton_->setToolTip(QStringLiteral("查找"));

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("ResourceTabs"));
    tabs_->setUsesScrollButtons(false);
    tabs_->tabBar()->setExpanding(true);
    const QString titles[3] = {QStringLiteral("图集下载"), QStringLiteral("资料下载"),
                               QStringLiteral("程序下载")};
    const QString names[3] = {QStringLiteral("AtlasTree"), QStringLiteral("DocumentTree"),
                              QStringLiteral("ProgramTree")};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget;
        auto* tree = new QTreeWidget(page);
        tree->setObjectName(names[i]);
        tree->setHeaderHidden(true);
        tree->setColumnCount(1);
        // Catalogue names are long: the column grows to the widest name and the tree scrolls
        // sideways rather than cutting names short.
        tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        tree->header()->setStretchLastSection(false);
        tree->setTextElideMode(Qt::ElideNone);
        tree->move(kTreeInPage, kTreeInPage);
        tree->setToolTip(QStringLiteral("双击或右键下载"));
        auto* root = new QTreeWidgetItem(tree, {titles[i]});
        QFont bold = root->font(0);
        bold.setBold(true);
        root->setFont(0, bold);
        root->setIcon(0, Picture(kRootImage));
        trees_[i] = tree;
        tabs_->addTab(page, titles[i]);
    }
}

void ResourceArea::BuildMenu() {
    menu_ = new QMenu(QStringLiteral("右键菜单"), this);
    menu_->setObjectName(QStringLiteral("ResourceMenu"));
    connect(menu_->addAction(QStringLiteral("下载")), &QAction::triggered, this,
            [this] { DownloadSelectedResource(); });
    connect(menu_->addAction(QStringLiteral("全展开")), &QAction::triggered, this,
            [this] { SetRootExpanded(true); });
    connect(menu_->addAction(QStringLiteral("全收缩")), &QAction::triggered, this,
            [this] { SetRootExpanded(false); });
}

void ResourceArea::Place(const QRect& searchBox, const QRect& searchButton, const QRect& tabs,
                         const QSize& tree) {
    // The area spans its three controls; they are placed inside it.
    const int left = std::min({searchBox.x(), searchButton.x(), tabs.x()});
    const int top = std::min({searchBox.y(), searchButton.y(), tabs.y()});
    const int right = std::max({searchBox.x() + searchBox.width(),
                                searchButton.x() + searchButton.width(), tabs.x() + tabs.width()});
    const int bottom =
        std::max({searchBox.y() + searchBox.height(), searchButton.y() + searchButton.height(),
                  tabs.y() + tabs.height()});
    setGeometry(left, top, right - left, bottom - top);
    const QPoint origin(left, top);
    searchBox_->setGeometry(searchBox.translated(-origin));
    searchButton_->setGeometry(searchButton.translated(-origin));
    tabs_->setGeometry(tabs.translated(-origin));
    for (QTreeWidget* each : trees_) each->resize(tree);
}

QIcon ResourceArea::Picture(int image) const {
    return image >= 0 && image < pictures_.tree.size() ? pictures_.tree[image] : QIcon();
}

QTreeWidget* ResourceArea::Tree(int kind) const {
    return trees_[std::clamp(kind, resource::kAtlases, resource::kPrograms) - 1];
}

int ResourceArea::KindOf(const QObject* treeOrViewport) const {
    for (int kind = resource::kAtlases; kind <= resource::kPrograms; ++kind) {
        QTreeWidget* tree = Tree(kind);
        if (treeOrViewport == tree || treeOrViewport == tree->viewport()) return kind;
    }
    return 0;
}

QWidget* ResourceArea::BoxParent() const {
    return window();
}

void ResourceArea::ActivateResourceTab() {
    const int kind = resource::KindOfTab(tabs_->currentIndex());
    currentKind_ = kind;
    if (!filled_[kind]) {
        FillResourceTree(kind);
        filled_[kind] = true;
    }
    // The hint replaces whatever the box held.
    searchBox_->setText(resource::SearchHint(kind));
    SetSearchBoxColour(true);
}

void ResourceArea::FillResourceTree(int kind) {
    const resource::Catalogue catalogue = resource::ReadCatalogue(resource::CatalogueFile(kind));
    QTreeWidget* tree = Tree(kind);
    tree->clear();
    auto* root = new QTreeWidgetItem(tree, {tabs_->tabText(kind - 1)});
    QFont bold = root->font(0);
    bold.setBold(true);
    root->setFont(0, bold);
    root->setData(0, kValueRole, 0);
    root->setIcon(0, Picture(kRootImage));
    QIcon entryIcon = Picture(kEntryImage);
    if (!entryIcon.isNull())
        entryIcon.addPixmap(Picture(kSelectedEntryImage).pixmap(16), QIcon::Selected);
    QList<QTreeWidgetItem*> entries;
    entries.reserve(catalogue.entries.size());
    for (int i = 0; i < catalogue.entries.size(); ++i) {
        auto* item = new QTreeWidgetItem({catalogue.entries[i].name});
        item->setIcon(0, entryIcon);
        item->setData(0, kValueRole, i + 1);
        entries.append(item);
    }
    root->addChildren(entries);
    root->setExpanded(true);
    filledFrom_[kind] = catalogue.bytes;
}

void ResourceArea::RefreshTree(int kind, const QByteArray& currentBytes) {
    if (filled_[kind] && filledFrom_[kind] == currentBytes) return;
    FillResourceTree(kind);
    filled_[kind] = true;
}

void ResourceArea::SelectEntry(int kind, int number) {
    QTreeWidget* tree = Tree(kind);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    if (root && number >= 1 && number <= root->childCount()) {
        MakeCurrentItem(kind, root->child(number - 1));
    }
}

void ResourceArea::MakeCurrentItem(int kind, QTreeWidgetItem* item) {
    // The selection is shared by the three trees: an item that is already its own tree's
    // current one may still not be the shared selection, and re-selecting it reports no change.
    QTreeWidget* tree = Tree(kind);
    if (tree->currentItem() == item) {
        OnResourceItemSelected(kind, item);
    } else {
        tree->setCurrentItem(item);
    }
}

void ResourceArea::OnResourceItemSelected(int kind, QTreeWidgetItem* item) {
    if (!item || item->childCount() > 0) return;
    selectedName_ = item->text(0);
    selectedIndex_ = item->data(0, kValueRole).toInt();
    selectedKind_ = kind;
    emit StatusImageChanged(kStatusPart, kEntryImage);
    emit StatusTextChanged(kStatusPart, kSelectedPrefix + selectedName_);
}

void ResourceArea::DownloadSelectedResource() {
    if (selectedName_.isEmpty()) {
        msg::Show(BoxParent(), QStringLiteral("请先选择要下载的文件"), QStringLiteral("错误："),
                  msg::Icon::Warning);
        return;
    }
    // The entry comes from the catalogue of the tree it was selected in. When that file changed
    // since the tree was filled, the numbers may have moved: the tree is refilled and the entry
    // found again by its name.
    const int kind = selectedKind_;
    const resource::Catalogue catalogue = resource::ReadCatalogue(resource::CatalogueFile(kind));
    if (catalogue.bytes != filledFrom_[kind]) {
        const QString name = selectedName_;
        RefreshTree(kind, catalogue.bytes);
        selectedIndex_ = resource::FindByName(catalogue, name);
        SelectEntry(kind, selectedIndex_);
    }
    const int number = selectedIndex_;
    if (number < 1 || number > catalogue.entries.size()) {
        msg::Show(BoxParent(), QStringLiteral("\r\n资源不存在！"), QStringLiteral("提示："),
                  msg::Icon::None);
        return;
    }
    const QString url = web::Address(catalogue.entries[number - 1].Link());
    if (!url.isEmpty()) emit LinkChosen(url);
}

void ResourceArea::SearchResource() {
    const QString text = searchBox_->text();
    if (text.isEmpty() || resource::IsSearchHint(text)) {
        msg::Show(BoxParent(), QStringLiteral("\r\n资源名称不可为空，请输入！"),
                  QStringLiteral("提示："), msg::Icon::None);
        searchBox_->setFocus();
        OnResourceSearchBoxFocused();
        return;
    }
    emit StatusTextChanged(kStatusPart, QStringLiteral("向本地库发起查找资源：") + text);
    const int kind = resource::KindOfTab(currentKind_ - 1);
    const resource::Catalogue catalogue = resource::ReadCatalogue(resource::CatalogueFile(kind));
    const int hit = resource::Search(catalogue, text);
    if (hit == 0) {
        emit StatusTextChanged(kStatusPart,
                               QStringLiteral("抱歉！资源库中暂时没有找到您要的资源：") + text);
        msg::Show(BoxParent(), QStringLiteral("抱歉！资源库中暂时没有找到您要的资源！\r\n"),
                  QStringLiteral("抱歉，未找到："), msg::Icon::Information);
        return;
    }
    // The hit becomes the tree's selection, so the tree must show the file that was searched.
    RefreshTree(kind, catalogue.bytes);
    SelectEntry(kind, hit);
    const QString url = web::Address(catalogue.entries[hit - 1].Link());
    if (!url.isEmpty()) emit LinkChosen(url);
}

void ResourceArea::OnResourceTreeRightClicked(int kind, const QPoint& position) {
    QTreeWidget* tree = Tree(kind);
    QTreeWidgetItem* item = tree->itemAt(position);
    if (!item) return;
    MakeCurrentItem(kind, item);
    menu_->popup(tree->viewport()->mapToGlobal(position));
}

void ResourceArea::SetRootExpanded(bool expanded) {
    QTreeWidget* tree = Tree(resource::KindOfTab(tabs_->currentIndex()));
    if (QTreeWidgetItem* root = tree->topLevelItem(0)) root->setExpanded(expanded);
}

void ResourceArea::OnResourceSearchBoxFocused() {
    if (!resource::IsSearchHint(searchBox_->text())) return;
    searchBox_->clear();
    SetSearchBoxColour(false);
}

void ResourceArea::SetSearchBoxColour(bool grey) {
    // RGB(128, 128, 128) for a hint, black for the user's own text. Set on the box itself so
    // that it wins over the window's style sheet.
    searchBox_->setStyleSheet(grey ? QStringLiteral("color: rgb(128, 128, 128);")
                                   : QStringLiteral("color: rgb(0, 0, 0);"));
}

bool ResourceArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchBox_ && event->type() == QEvent::FocusIn) {
        OnResourceSearchBoxFocused();
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (KindOf(watched) != 0) DownloadSelectedResource();
    }
    return QWidget::eventFilter(watched, event);
}
