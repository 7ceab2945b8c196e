#include "launcher_menu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <utility>

namespace {

constexpr int kTextRole = Qt::DisplayRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kValueRole = Qt::UserRole + 2;

// Where the keyboard is: the colour of the focus marks (the main window's style sheet draws its
// own in the same amber).
const QColor kFocusColour(0xe3, 0x9b, 0x2d);

bool IsOpeningKey(const QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    return plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
}

// Draws an item as a picture with its text centred under it, wrapped when long. One item is
// highlighted: the folder's current one, which the mouse and the keyboard both move. While the
// list has the keyboard focus, the highlight is ringed with the focus colour.
class ItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kHeight = 70;
    static constexpr int kIcon = 32;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), kHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const QRect cell = option.rect.adjusted(3, 2, -3, -2);
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        if (view && view->currentIndex() == index) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0xbf, 0xe0, 0xec));
            painter->drawRoundedRect(cell, 5, 5);
            if (view->hasFocus()) {
                painter->setPen(QPen(kFocusColour, 2));
                painter->setBrush(Qt::NoBrush);
                painter->drawRoundedRect(QRectF(cell).adjusted(1, 1, -1, -1), 4, 4);
            }
        }
        const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
        const QRect iconRect(cell.center().x() - kIcon / 2, cell.top() + 4, kIcon, kIcon);
        icon.paint(painter, iconRect);
        painter->setPen(QColor(0x1f, 0x3b, 0x4d));
        painter->setFont(option.font);
        const QRect textRect(cell.left(), iconRect.bottom() + 3, cell.width(),
                             cell.bottom() - iconRect.bottom() - 3);
        painter->drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

// One folder's page: one item per row. The item under the mouse becomes the current one, so
// that the mouse and the arrow keys move the same highlight; Enter or Space opens the current
// item as a click does.
class FolderList : public QListWidget {
public:
    explicit FolderList(QWidget* parent) : QListWidget(parent) {
        setItemDelegate(new ItemDelegate(this));
        setUniformItemSizes(true);
        setMouseTracking(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFrameShape(QFrame::NoFrame);
        connect(this, &QListWidget::entered, this,
                [this](const QModelIndex& index) { setCurrentIndex(index); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (IsOpeningKey(event)) {
            if (QListWidgetItem* item = currentItem()) {
                event->accept();
                emit itemClicked(item);
                return;
            }
        }
        QListWidget::keyPressEvent(event);
    }
};

QList<QPixmap> Pictures(const QStringList& files) {
    QList<QPixmap> pictures;
    for (const QString& file : files) pictures.append(QPixmap(file));
    return pictures;
}

}  // namespace

QStringList LauncherMenu::ImageFiles() {
    QStringList files;
    for (int i = 0; i < kImageCount; ++i)
        files.append(QStringLiteral(":/launcher/%1.png").arg(i, 2, 10, QLatin1Char('0')));
    return files;
}

LauncherMenu::LauncherMenu(QWidget* parent) : LauncherMenu(Pictures(ImageFiles()), parent) {}

LauncherMenu::LauncherMenu(QList<QPixmap> images, QWidget* parent)
    : QToolBox(parent), images_(std::move(images)) {
    setObjectName(QStringLiteral("LauncherMenu"));
    const QString names[kFolderCount] = {QStringLiteral("便捷计算"), QStringLiteral("常用数据"),
                                         QStringLiteral("其它")};
    for (int folder = 0; folder < kFolderCount; ++folder) {
        auto* list = new FolderList(this);
        list->setObjectName(QStringLiteral("LauncherFolder%1").arg(folder));
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            emit ItemClicked(item->data(kTextRole).toString(), item->data(kValueRole).toInt());
        });
        folders_.append(list);
        addItem(list, names[folder]);
    }
    ReachFoldersByKeyboard();
    // The keyboard focus that a closing folder gave to the menu goes on to the folder that opens.
    connect(this, &QToolBox::currentChanged, this, [this](int folder) {
        if (hasFocus())
            if (QListWidget* list = List(folder)) list->setFocus(Qt::OtherFocusReason);
    });
    // The design-time items, from the launcher's table; folder 1's last until the server gives
    // items of its own.
    for (const launcher::Item& item : launcher::Items()) {
        if (item.folder != launcher::kNoFolder)
            AddItem(item.folder, QString::fromUtf16(item.text), item.image, 0);
    }
}

void LauncherMenu::ReachFoldersByKeyboard() {
    // The folders' buttons, which the menu made with the folders' names.
    QAbstractButton* buttons[kFolderCount] = {};
    for (QAbstractButton* button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        for (int folder = 0; folder < kFolderCount; ++folder) {
            if (button->text() == itemText(folder)) buttons[folder] = button;
        }
    }
    // Tab goes through the menu as it reads: each folder's button, then its list when it is the
    // open one. The scroll area the menu wraps each list in shows nothing and reacts to no key:
    // it takes no focus. A click on a button still leaves the focus where it was.
    QWidget* previous = nullptr;
    for (int folder = 0; folder < kFolderCount; ++folder) {
        QListWidget* list = folders_[folder];
        for (QWidget* frame = list->parentWidget(); frame && frame != this;
             frame = frame->parentWidget())
            frame->setFocusPolicy(Qt::NoFocus);
        if (QAbstractButton* button = buttons[folder]) {
            button->setFocusPolicy(Qt::TabFocus);
            button->installEventFilter(this);
            if (previous) setTabOrder(previous, button);
            previous = button;
        }
        if (previous) setTabOrder(previous, list);
        previous = list;
    }
}

bool LauncherMenu::eventFilter(QObject* watched, QEvent* event) {
    // A folder's button opens its folder on Enter, as on Space and on a click.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && key->key() != Qt::Key_Space && IsOpeningKey(key)) {
            button->click();
            return true;
        }
    }
    return QToolBox::eventFilter(watched, event);
}

QListWidget* LauncherMenu::List(int folder) const {
    return folder >= 0 && folder < folders_.size() ? folders_[folder] : nullptr;
}

void LauncherMenu::AddItem(int folder, const QString& text, int image, int value) {
    QListWidget* list = List(folder);
    if (!list) return;
    auto* item = new QListWidgetItem(text);
    item->setData(kImageRole, image);
    item->setData(kValueRole, value);
    if (image >= 0 && image < images_.size()) item->setIcon(QIcon(images_[image]));
    list->addItem(item);
}

void LauncherMenu::RemoveAllItems(int folder) {
    if (QListWidget* list = List(folder)) list->clear();
}

int LauncherMenu::ItemCount(int folder) const {
    const QListWidget* list = List(folder);
    return list ? list->count() : 0;
}

QListWidgetItem* LauncherMenu::Item(int folder, int index) const {
    const QListWidget* list = List(folder);
    return list ? list->item(index) : nullptr;
}

QString LauncherMenu::ItemText(int folder, int index) const {
    const QListWidgetItem* item = Item(folder, index);
    return item ? item->data(kTextRole).toString() : QString();
}

int LauncherMenu::ItemValue(int folder, int index) const {
    const QListWidgetItem* item = Item(folder, index);
    return item ? item->data(kValueRole).toInt() : 0;
}

int LauncherMenu::ItemImage(int folder, int index) const {
    const QListWidgetItem* item = Item(folder, index);
    return item ? item->data(kImageRole).toInt() : -1;
}

bool LauncherMenu::focusNextPrevChild(bool next) {
    // A folder that closes while it holds the keyboard focus would pass the focus on to the next
    // control of the window, the resource search box, whose grey hint then vanishes. The menu
    // keeps it instead, until the folder that opens takes it.
    QWidget* focus = QApplication::focusWidget();
    if (focus && isVisible() && !focus->isVisible() && isAncestorOf(focus)) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QToolBox::focusNextPrevChild(next);
}

void LauncherMenu::ClickItem(int folder, int index) {
    if (QListWidgetItem* item = Item(folder, index)) emit item->listWidget()->itemClicked(item);
}
