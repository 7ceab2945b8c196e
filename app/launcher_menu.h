// The launcher: a roll-up menu of three folders ("便捷计算", "常用数据", "其它") whose items each
// carry a text, an image (an index into the launcher's image list) and an integer value.
// Design-time items have the value 0; items the server gives folder 1 carry their 1-based
// index in its data. From the keyboard, Tab reaches each folder's button, where Enter or Space
// opens the folder, and the open folder's list, where the arrows move and Enter or Space opens
// the current item. GUI thread only.
#pragma once

#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QToolBox>

#include "app/launcher_items.h"

class QListWidget;
class QListWidgetItem;

class LauncherMenu : public QToolBox {
    Q_OBJECT
public:
    using enum launcher::Folder;
    static constexpr int kFolderCount = launcher::kFolderCount;
    // Images 0..20 of the launcher's image list.
    static constexpr int kImageCount = 21;

    // Creates the menu with its three folders and their design-time items.
    explicit LauncherMenu(QWidget* parent = nullptr);
    // The same with the pictures of ImageFiles() decoded already, in that order.
    LauncherMenu(QList<QPixmap> images, QWidget* parent);
    // The files of the launcher's image list.
    static QStringList ImageFiles();

    // Appends an item to `folder`; an image outside the list shows no picture.
    void AddItem(int folder, const QString& text, int image, int value);
    void RemoveAllItems(int folder);
    int ItemCount(int folder) const;
    // Text, value and image of item `index` of `folder` (empty / 0 / -1 when there is none).
    QString ItemText(int folder, int index) const;
    int ItemValue(int folder, int index) const;
    int ItemImage(int folder, int index) const;

    // Acts as a click of the user on item `index` of `folder` (emits ItemClicked).
    void ClickItem(int folder, int index);

signals:
    // The user clicked an item, or pressed Enter or Space on the current item of a folder.
    void ItemClicked(const QString& text, int value);

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReachFoldersByKeyboard();
    QListWidget* List(int folder) const;
    QListWidgetItem* Item(int folder, int index) const;

    QList<QListWidget*> folders_;
    QList<QPixmap> images_;
};
