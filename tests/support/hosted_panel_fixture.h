// What the widget tests of one hosted panel share: a fresh panel for every test, hosted at the
// first checked window size, its controls found by object name, and a box retyped as a user
// does, and a list item picked again. A QtTest class derives from QObject and this, and calls Host
// from its init() and host_.reset() from its cleanup(). GUI thread only.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "tests/support/panel_layout_check.h"

namespace layout_check {

class HostedPanelFixture {
protected:
    void Host(const HostedPanel::Factory& make) {
        host_ = std::make_unique<HostedPanel>(make, CheckedWindowSizes().front());
    }

    // The panel's control of that object name; a missing one ends the test run, naming it.
    template <class T>
    T* Find(const char* name) {
        T* child = host_->panel()->findChild<T*>(QString::fromLatin1(name));
        if (!child) qFatal("no control %s", name);
        return child;
    }

    // Selects the whole text of the box, deletes it and types `text`.
    void SetText(const char* box, const QString& text) {
        QLineEdit* edit = Find<QLineEdit>(box);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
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

    std::unique_ptr<HostedPanel> host_;
};

}  // namespace layout_check
