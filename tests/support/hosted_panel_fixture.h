// What the widget tests of the panels share: controls found by object name, a box typed into or
// pasted into as a user does, a list item picked, a grid cell edited in place; and a fresh panel
// for every test, hosted at a checked window size (HostedPanelFixture), or a window of its own
// such as an editor or a converter (WindowFixture). A QtTest class derives from QObject and one
// of them, and resets host_ (window_) from its cleanup(). GUI thread only.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <utility>

#include "platform/grid_control.h"
#include "tests/support/panel_layout_check.h"

namespace layout_check {

class ControlFixture {
protected:
    virtual ~ControlFixture() = default;

    // What the test drives: the hosted panel, or the window.
    virtual QWidget* Root() const = 0;

    // The control of that object name below `in` (the panel, a group, a dialog, another panel);
    // a missing one ends the test run, naming it.
    template <class T>
    static T* Find(const QObject* in, const QString& name) {
        T* child = in->findChild<T*>(name);
        if (!child) qFatal("no control %s", qPrintable(name));
        return child;
    }
    template <class T>
    static T* Find(const QObject* in, const char* name) {
        return Find<T>(in, QString::fromLatin1(name));
    }
    template <class T>
    T* Find(const QString& name) const {
        return Find<T>(Root(), name);
    }
    template <class T>
    T* Find(const char* name) const {
        return Find<T>(Root(), QString::fromLatin1(name));
    }

    // Types `text` over the whole text of the box, as a user who selects it all first: the box
    // does not show empty on the way. An empty `text` deletes the selection.
    static void Type(QLineEdit* box, const QString& text) {
        box->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(box, text);
        }
    }
    void Type(const char* box, const QString& text) { Type(Find<QLineEdit>(box), text); }

    // Selects the whole text of the box, deletes it and types `text`: the box shows empty
    // before the first key.
    void SetText(const char* box, const QString& text) {
        QLineEdit* edit = Find<QLineEdit>(box);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Pastes `text` from the clipboard over the whole text of the box.
    static void Paste(QLineEdit* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        box->selectAll();
        box->paste();
    }

    // Picks item `index` of the list as a user does: it is shown, then the list's activated
    // signal comes.
    static void Choose(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // The same for the item of that text; a list without it fails the test, naming the text.
    static void Choose(QComboBox* list, const QString& text) {
        const int index = list->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        Choose(list, index);
    }

    // Opens the list `name` and picks the item it already shows, as a user does with the mouse
    // or Enter in the open list (the list's activated signal, without a change of item).
    void PickShownItem(const char* name) {
        QComboBox* list = Find<QComboBox>(name);
        list->showPopup();
        QAbstractItemView* view = list->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        QCOMPARE(view->currentIndex().row(), list->currentIndex());
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->window()->isVisible());
    }

    // Edits a cell in place as a user does: the editor opened on it, its text typed over,
    // confirmed with Enter; returns once the grid has taken the edit.
    static void EditCell(GridControl* grid, int row, int column, const QString& text) {
        QSignalSpy ended(grid, &GridControl::CellEditEnded);
        grid->setCurrentCell(row, column);
        grid->edit(grid->currentIndex());
        QLineEdit* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(ended.count(), 1);
    }
};

class HostedPanelFixture : public ControlFixture {
protected:
    // A new panel made by `make` at the size the main window gives it at `window`; the panel
    // hosted before is gone first.
    void Host(const HostedPanel::Factory& make, QSize window = CheckedWindowSizes().front()) {
        host_.reset();
        host_ = std::make_unique<HostedPanel>(make, window);
    }
    QWidget* Root() const override { return host_->panel(); }

    std::unique_ptr<HostedPanel> host_;
};

// A window of type W (a dialog or an editor) made, shown and active.
template <class W>
class WindowFixture : public ControlFixture {
protected:
    template <class... Args>
    void Open(Args&&... args) {
        window_ = std::make_unique<W>(std::forward<Args>(args)...);
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    QWidget* Root() const override { return window_.get(); }

    std::unique_ptr<W> window_;
};

}  // namespace layout_check
