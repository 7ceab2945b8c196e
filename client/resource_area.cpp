#include "resource_area.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/message_box.h"
#include "platform/thread_handover.h"
#include "platform/web_address.h"
#include "resource_catalogue.h"

namespace {

constexpr int kValueRole = Qt::UserRole;
constexpr int kRootImage = 0;
constexpr int kSelectedEntryImage = 3;

// The tree's offset inside its tab page (the tab bar's height is taken by the page already).
constexpr int kTreeInPage = 3;

const QString kSelectedPrefix = QStringLiteral("双击或右键进行下载：");

// The unified ideographs, their first extension and the compatibility ideographs.
bool IsIdeograph(char16_t code) {
    return (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF) ||
           (code >= 0xF900 && code <= 0xFAFF);
}

// A tree that can tell how wide a row of its one column is, as its own layout would make it,
// and that holds what its entry rows show: the catalogue it was filled from and the entries'
// one picture.
class ResourceTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    // The catalogue of the rows about to be added; they read their names from it.
    void Show(std::shared_ptr<const resource::Catalogue> catalogue, const QIcon& picture) {
        catalogue_ = std::move(catalogue);
        entryPicture_ = picture;
    }
    // Null until the tree is filled.
    const std::shared_ptr<const resource::Catalogue>& Shown() const { return catalogue_; }
    const QIcon& EntryPicture() const { return entryPicture_; }

    int RowWidth(QTreeWidgetItem* item) const {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex index = indexFromItem(item);
        int level = rootIsDecorated() ? 1 : 0;
        for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) ++level;
        return level * indentation() + itemDelegate()->sizeHint(option, index).width();
    }

private:
    std::shared_ptr<const resource::Catalogue> catalogue_;
    QIcon entryPicture_;
};

// Draws only as much of a row's text as can be seen. The column is as wide as the widest name
// and the tree scrolls sideways, so most rows reach far past the tree's right edge; laying out
// and drawing what lies beyond it would be most of the cost of a paint.
class VisibleTextDelegate : public QStyledItemDelegate {
public:
    explicit VisibleTextDelegate(QTreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        // The width from the row's left edge to the tree's right edge, and a few characters
        // more, so that neither kerning nor a wide last character leaves the edge bare.
        const QFontMetrics& metrics = row.fontMetrics;
        const int room = tree_->viewport()->width() - row.rect.left() + 4 * metrics.height();
        if (row.rect.width() > room) {
            int width = 0;
            qsizetype kept = 0;
            while (kept < row.text.size() && width <= room)
                width += metrics.horizontalAdvance(row.text.at(kept++));
            // Never half of a surrogate pair.
            if (kept < row.text.size() && row.text.at(kept - 1).isHighSurrogate()) ++kept;
            row.text.truncate(kept);
        }
        const QWidget* widget = row.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);
    }

private:
    QTreeView* tree_;
};

// An entry of a catalogue as a row of its tree: the name as shown, the entry's number as the
// item's value and the entries' one picture. The row holds only its number: the name is read
// from the tree's catalogue when the tree asks for it, which is for the rows it draws, and the
// picture is the tree's. A list of values of its own would cost two allocations a row and a
// fill half as fast; a name, a picture and a catalogue of its own, a third more memory a row.
class EntryItem : public QTreeWidgetItem {
public:
    explicit EntryItem(int number) : number_(number) {}

    QVariant data(int column, int role) const override {
        if (column == 0) {
            const auto* tree = static_cast<const ResourceTree*>(treeWidget());
            const resource::Catalogue* shown = tree ? tree->Shown().get() : nullptr;
            if (role == Qt::DisplayRole && shown) return resource::ShownName(shown->Name(number_));
            if (role == Qt::DecorationRole && tree) return tree->EntryPicture();
            if (role == kValueRole) return number_;
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    int number_;
};

}  // namespace

ResourceArea::ResourceArea(const ResourcePictures& pictures, QWidget* parent)
    : QWidget(parent), pictures_(pictures) {
    setObjectName(QStringLiteral("ResourceArea"));
    asciiWidths_.fill(-1);
    entryPicture_ = Picture(kEntryImage);
    if (!entryPicture_.isNull())
        entryPicture_.addPixmap(Picture(kSelectedEntryImage).pixmap(16), QIcon::Selected);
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
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] { SearchResource(); });
    searchBox_->installEventFilter(this);
    // The box starts with the first tab's hint, grey as every hint is.
    SetSearchBoxColour(true);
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
        // The page joins the tabs before the tree is made inside it: a tree made elsewhere and
        // moved in would take the window's style twice.
        auto* page = new QWidget;
        tabs_->addTab(page, titles[i]);
        auto* tree = new ResourceTree(page);
        tree->setObjectName(names[i]);
        tree->setHeaderHidden(true);
        tree->setColumnCount(1);
        // Every row is one line of text beside a picture of the same size: with rows of one
        // height the tree measures one row, not every row above the one it shows.
        tree->setUniformRowHeights(true);
        // Catalogue names are long: the column is as wide as the widest name (sized at each
        // fill) and the tree scrolls sideways rather than cutting names short.
        tree->header()->setSectionResizeMode(QHeaderView::Interactive);
        tree->header()->setStretchLastSection(false);
        tree->setTextElideMode(Qt::ElideNone);
        tree->setItemDelegate(new VisibleTextDelegate(tree));
        tree->move(kTreeInPage, kTreeInPage);
        tree->setToolTip(QStringLiteral("双击或右键下载"));
        auto* root = new QTreeWidgetItem(tree, {titles[i]});
        QFont bold = root->font(0);
        bold.setBold(true);
        root->setFont(0, bold);
        root->setIcon(0, Picture(kRootImage));
        trees_[i] = tree;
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

const std::shared_ptr<const resource::Catalogue>& ResourceArea::Shown(int kind) const {
    return static_cast<const ResourceTree*>(Tree(kind))->Shown();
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
    if (!Shown(kind)) {
        // At the first activation the window has not been painted yet: it shows first.
        if (painted_) {
            FillResourceTree(kind, resource::LoadCatalogue(resource::CatalogueFile(kind)));
        } else {
            waitingForPaint_[kind] = true;
        }
    }
    // The hint replaces whatever the box held.
    searchBox_->setText(resource::SearchHint(kind));
    SetSearchBoxColour(true);
}

void ResourceArea::FillWaitingTrees() {
    for (int kind = resource::kAtlases; kind <= resource::kPrograms; ++kind) {
        if (waitingForPaint_[kind] && !Shown(kind)) {
            const QString file = resource::CatalogueFile(kind);
            if (auto kept = resource::KeptCatalogue(file)) {
                FillResourceTree(kind, std::move(kept));
            } else {
                FillWhenRead(kind, file);
            }
        }
        waitingForPaint_[kind] = false;
    }
    if (otherReadsAsked_) ReadOtherCatalogues();
}

void ResourceArea::ReadOtherCatalogues() {
    if (!painted_) {
        otherReadsAsked_ = true;
        return;
    }
    if (otherReadsStarted_) return;
    otherReadsStarted_ = true;
    // The current tab's tree is filled already, or its catalogue is being read for it.
    QStringList others;
    for (int kind = resource::kAtlases; kind <= resource::kPrograms; ++kind) {
        if (kind != currentKind_ && !Shown(kind)) others << resource::CatalogueFile(kind);
    }
    if (others.isEmpty()) return;
    handover::StartOnPool([others] {
        for (const QString& file : others) resource::LoadCatalogue(file);
    });
}

void ResourceArea::FillWhenRead(int kind, const QString& file) {
    // Read on a worker thread: the window does not stop for it. The tree is filled when the
    // catalogue is in memory, unless a click or a search filled it meanwhile; a closed area gets
    // nothing.
    QPointer<ResourceArea> area(this);
    handover::StartOnPool([area = std::move(area), kind, file]() mutable {
        auto catalogue = resource::LoadCatalogue(file);
        handover::Post(QCoreApplication::instance(),
                       [area = std::move(area), kind, catalogue = std::move(catalogue)]() mutable {
                           if (area && !area->Shown(kind))
                               area->FillResourceTree(kind, std::move(catalogue));
                       });
    });
}

void ResourceArea::OnCatalogueStored(int kind) {
    if (kind < resource::kAtlases || kind > resource::kPrograms || !Shown(kind)) return;
    RefreshTree(kind, resource::LoadCatalogue(resource::CatalogueFile(kind)));
}

void ResourceArea::FillResourceTree(int kind,
                                    std::shared_ptr<const resource::Catalogue> catalogue) {
    waitingForPaint_[kind] = false;
    QTreeWidget* tree = Tree(kind);
    tree->clear();
    auto* root = new QTreeWidgetItem(tree, {tabs_->tabText(kind - 1)});
    QFont bold = root->font(0);
    bold.setBold(true);
    root->setFont(0, bold);
    root->setData(0, kValueRole, 0);
    root->setIcon(0, Picture(kRootImage));
    static_cast<ResourceTree*>(tree)->Show(catalogue, entryPicture_);
    QList<QTreeWidgetItem*> entries;
    entries.reserve(catalogue->Count());
    for (int number = 1; number <= catalogue->Count(); ++number)
        entries.append(new EntryItem(number));
    root->addChildren(entries);
    root->setExpanded(true);
    SizeNameColumn(kind);
}

int ResourceArea::TextWidthEstimate(const QFontMetrics& metrics, QStringView text) {
    const QChar* c = text.constData();
    const QChar* end = c + std::min<qsizetype>(text.size(), resource::kMaxShownNameLength);
    int width = 0;
    for (; c != end; ++c) {
        const char16_t code = c->unicode();
        if (code < asciiWidths_.size()) {
            int& known = asciiWidths_[code];
            if (known < 0) known = metrics.horizontalAdvance(*c);
            width += known;
        } else if (IsIdeograph(code)) {
            // Ideographs are one em wide in the fonts that draw them. Measuring each would read
            // its outline from the font file: thousands of them in a real catalogue, tens of
            // milliseconds and megabytes of the font mapped, for rows that are never drawn.
            if (ideographWidth_ < 0) ideographWidth_ = metrics.horizontalAdvance(QChar(0x5B57));
            width += ideographWidth_;
        } else {
            auto known = otherWidths_.constFind(code);
            // Half of a pair counts as a whole wide character: the estimate may only run high.
            if (known == otherWidths_.constEnd())
                known = otherWidths_.insert(
                    code, c->isSurrogate() ? metrics.height() : metrics.horizontalAdvance(*c));
            width += *known;
        }
    }
    return width;
}

void ResourceArea::SizeNameColumn(int kind) {
    // Laying out every name would cost many times the fill itself. Each name's width is
    // estimated from the widths of its characters, and only the few widest are laid out as
    // the tree lays out its rows.
    constexpr int kLaidOut = 8;
    auto* tree = static_cast<ResourceTree*>(Tree(kind));
    const resource::Catalogue& catalogue = *Shown(kind);
    const QFontMetrics metrics(tree->font());
    std::vector<std::pair<int, int>> widest;  // estimate, entry index; the narrowest first
    widest.reserve(kLaidOut + 1);
    for (int i = 0; i < catalogue.Count(); ++i) {
        const int estimate = TextWidthEstimate(metrics, catalogue.Name(i + 1));
        if (int(widest.size()) == kLaidOut && estimate <= widest.front().first) continue;
        widest.insert(std::lower_bound(widest.begin(), widest.end(), std::pair(estimate, i)),
                      {estimate, i});
        if (int(widest.size()) > kLaidOut) widest.erase(widest.begin());
    }
    QTreeWidgetItem* root = tree->topLevelItem(0);
    int width = tree->RowWidth(root);
    for (const auto& [estimate, index] : widest)
        width = std::max(width, tree->RowWidth(root->child(index)));
    tree->header()->resizeSection(0, width);
}

void ResourceArea::RefreshTree(int kind,
                               const std::shared_ptr<const resource::Catalogue>& catalogue) {
    const std::shared_ptr<const resource::Catalogue> before = Shown(kind);
    if (before == catalogue) return;
    QTreeWidget* tree = Tree(kind);
    // The entry the tree has selected, by its whole name (its number may move in the new file).
    QString treeEntry;
    if (QTreeWidgetItem* current = tree->currentItem(); before && current) {
        const int number = current->data(0, kValueRole).toInt();
        if (number >= 1 && number <= before->Count()) treeEntry = before->Name(number).toString();
    }
    FillResourceTree(kind, catalogue);
    if (!treeEntry.isNull()) {
        if (const int number = resource::FindByName(*catalogue, treeEntry)) {
            // Quietly: the shared selection is this tree's only when it was before.
            const QSignalBlocker quiet(tree);
            tree->setCurrentItem(tree->topLevelItem(0)->child(number - 1));
        }
    }
    // The shared selection keeps its name; its number follows the entry (0: gone).
    if (selectedKind_ == kind && selectedIndex_ >= 1)
        selectedIndex_ = resource::FindByName(*catalogue, selectedName_);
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
    const int number = item->data(0, kValueRole).toInt();
    const std::shared_ptr<const resource::Catalogue>& shown = Shown(kind);
    // The whole name, not the cut one the tree shows (the root's is its title).
    selectedName_ = shown && number >= 1 && number <= shown->Count()
                        ? shown->Name(number).toString()
                        : item->text(0);
    selectedIndex_ = number;
    selectedKind_ = kind;
    emit StatusImageChanged(kStatusPart, kEntryImage);
    emit StatusTextChanged(kStatusPart, kSelectedPrefix + resource::ShownName(selectedName_));
}

void ResourceArea::DownloadSelectedResource() {
    if (selectedName_.isEmpty()) {
        msg::Show(BoxParent(), QStringLiteral("请先选择要下载的文件"), QStringLiteral("错误："),
                  msg::Icon::Warning);
        return;
    }
    // The entry comes from the catalogue of the tree it was selected in. When a newer file
    // came since the tree was filled, the numbers may have moved: the tree is refilled and the
    // entry found again by its name.
    const int kind = selectedKind_;
    const std::shared_ptr<const resource::Catalogue> catalogue =
        resource::LoadCatalogue(resource::CatalogueFile(kind));
    RefreshTree(kind, catalogue);
    const int number = selectedIndex_;
    if (number < 1 || number > catalogue->Count()) {
        msg::Show(BoxParent(), QStringLiteral("\r\n资源不存在！"), QStringLiteral("提示："),
                  msg::Icon::None);
        return;
    }
    const QString url = web::Address(catalogue->Link(number));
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
    const std::shared_ptr<const resource::Catalogue> catalogue =
        resource::LoadCatalogue(resource::CatalogueFile(kind));
    const int hit = resource::Search(*catalogue, text);
    if (hit == 0) {
        emit StatusTextChanged(kStatusPart,
                               QStringLiteral("抱歉！资源库中暂时没有找到您要的资源：") + text);
        msg::Show(BoxParent(), QStringLiteral("抱歉！资源库中暂时没有找到您要的资源！\r\n"),
                  QStringLiteral("抱歉，未找到："), msg::Icon::Information);
        return;
    }
    // The hit becomes the tree's selection, so the tree must show the file that was searched.
    RefreshTree(kind, catalogue);
    SelectEntry(kind, hit);
    const QString url = web::Address(catalogue->Link(hit));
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
    const QString colour = grey ? QStringLiteral("color: rgb(128, 128, 128);")
                                : QStringLiteral("color: rgb(0, 0, 0);");
    // A new style sheet restyles the box; at a tab change the colour is mostly the same.
    if (searchBox_->styleSheet() != colour) searchBox_->setStyleSheet(colour);
}

bool ResourceArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchBox_ && event->type() == QEvent::FocusIn) {
        OnResourceSearchBoxFocused();
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (KindOf(watched) != 0) DownloadSelectedResource();
    } else if (event->type() == QEvent::Paint && !painted_ && KindOf(watched) != 0) {
        // The first paint of a tree is the window's first: the trees waiting for it are filled
        // once that paint is on the screen.
        painted_ = true;
        QTimer::singleShot(0, this, [this] { FillWaitingTrees(); });
    }
    return QWidget::eventFilter(watched, event);
}
