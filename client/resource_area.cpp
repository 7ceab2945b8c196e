#include "resource_area.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "platform/message_box.h"
#include "resource_catalogue.h"
#include "server_messages.h"

namespace {

constexpr int kValueRole = Qt::UserRole;
constexpr int kRootImage = 0;
constexpr int kSelectedEntryImage = 3;

const QString kSelectedPrefix = QStringLiteral("双击或右键进行下载：");

}  // namespace

ResourceArea::ResourceArea(const ResourceControls& controls, QObject* parent)
    : QObject(parent), controls_(controls) {
    connect(controls_.tabs, &QTabWidget::currentChanged, this, [this] { ActivateResourceTab(); });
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
    connect(controls_.searchButton, &QToolButton::clicked, this, [this] { SearchResource(); });
    controls_.searchBox->installEventFilter(this);
    for (QAction* action : controls_.menu->actions()) {
        const QString text = action->text();
        if (text == u"下载") {
            connect(action, &QAction::triggered, this, [this] { DownloadSelectedResource(); });
        } else if (text == u"全展开") {
            connect(action, &QAction::triggered, this, [this] { SetRootExpanded(true); });
        } else if (text == u"全收缩") {
            connect(action, &QAction::triggered, this, [this] { SetRootExpanded(false); });
        }
    }
}

QTreeWidget* ResourceArea::Tree(int kind) const {
    return controls_.trees[std::clamp(kind, resource::kAtlases, resource::kPrograms) - 1];
}

int ResourceArea::KindOf(const QObject* treeOrViewport) const {
    for (int kind = resource::kAtlases; kind <= resource::kPrograms; ++kind) {
        QTreeWidget* tree = Tree(kind);
        if (treeOrViewport == tree || treeOrViewport == tree->viewport()) return kind;
    }
    return 0;
}

QWidget* ResourceArea::BoxParent() const {
    return controls_.tabs->window();
}

void ResourceArea::ActivateResourceTab() {
    const int kind = resource::KindOfTab(controls_.tabs->currentIndex());
    currentKind_ = kind;
    if (!filled_[kind]) {
        FillResourceTree(kind);
        filled_[kind] = true;
    }
    // The hint replaces whatever the box held.
    controls_.searchBox->setText(resource::SearchHint(kind));
    SetSearchBoxColour(true);
}

void ResourceArea::FillResourceTree(int kind) {
    const resource::Catalogue catalogue = resource::ReadCatalogue(resource::CatalogueFile(kind));
    QTreeWidget* tree = Tree(kind);
    tree->clear();
    auto* root = new QTreeWidgetItem(tree, {controls_.tabs->tabText(kind - 1)});
    QFont bold = root->font(0);
    bold.setBold(true);
    root->setFont(0, bold);
    root->setData(0, kValueRole, 0);
    QIcon entryIcon;
    if (controls_.image) {
        root->setIcon(0, controls_.image(kRootImage));
        entryIcon = controls_.image(kEntryImage);
        entryIcon.addPixmap(controls_.image(kSelectedEntryImage).pixmap(16), QIcon::Selected);
    }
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
    const QString url = catalogue.entries[number - 1].Link();
    if (server::IsWebAddress(url)) emit LinkChosen(url);
}

void ResourceArea::SearchResource() {
    const QString text = controls_.searchBox->text();
    if (text.isEmpty() || resource::IsSearchHint(text)) {
        msg::Show(BoxParent(), QStringLiteral("\r\n资源名称不可为空，请输入！"),
                  QStringLiteral("提示："), msg::Icon::None);
        controls_.searchBox->setFocus();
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
    const QString url = catalogue.entries[hit - 1].Link();
    if (server::IsWebAddress(url)) emit LinkChosen(url);
}

void ResourceArea::OnResourceTreeRightClicked(int kind, const QPoint& position) {
    QTreeWidget* tree = Tree(kind);
    QTreeWidgetItem* item = tree->itemAt(position);
    if (!item) return;
    MakeCurrentItem(kind, item);
    controls_.menu->popup(tree->viewport()->mapToGlobal(position));
}

void ResourceArea::SetRootExpanded(bool expanded) {
    QTreeWidget* tree = Tree(resource::KindOfTab(controls_.tabs->currentIndex()));
    if (QTreeWidgetItem* root = tree->topLevelItem(0)) root->setExpanded(expanded);
}

void ResourceArea::OnResourceSearchBoxFocused() {
    if (!resource::IsSearchHint(controls_.searchBox->text())) return;
    controls_.searchBox->clear();
    SetSearchBoxColour(false);
}

void ResourceArea::SetSearchBoxColour(bool grey) {
    // RGB(128, 128, 128) for a hint, black for the user's own text. Set on the box itself so
    // that it wins over the window's style sheet.
    controls_.searchBox->setStyleSheet(grey ? QStringLiteral("color: rgb(128, 128, 128);")
                                            : QStringLiteral("color: rgb(0, 0, 0);"));
}

bool ResourceArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.searchBox && event->type() == QEvent::FocusIn) {
        OnResourceSearchBoxFocused();
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (KindOf(watched) != 0) DownloadSelectedResource();
    }
    return QObject::eventFilter(watched, event);
}
