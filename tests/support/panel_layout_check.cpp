/*
 * Reads a live widget tree and turns its layout faults into lines of text. Problems collects the
 * visible controls and group boxes below a panel, maps each into the panel's coordinates, tests it
 * against the bounds and its own size hints, then compares the collected blocks in pairs.
 * HostedPanel supplies such a tree: it sizes a bare work area by LayOutMainWindow, lets a factory
 * build the panel in it, shows it and runs events. That order matters, since geometry means little
 * until the layouts have run.
 */
#include "panel_layout_check.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include "app/main_window_layout.h"

namespace layout_check {

namespace {

// The scroll area an embedded panel holds its controls in: no control of its own, but the
// room the controls are laid out in.
bool IsPanelScroll(const QWidget* w) {
    // Type and object name must both match; a scroll area with another name counts as an ordinary
    // control.
    return qobject_cast<const QScrollArea*>(w) && w->objectName() == u"panelScroll";
}

bool IsControl(const QWidget* w) {
    // Must come before the casts: a QScrollArea is a QAbstractScrollArea, so the panel's scroll
    // area would pass as a control and InsideControl would then hide everything within it from
    // Problems.
    if (IsPanelScroll(w)) return false;
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// A group box is measured like a control, yet IsControl leaves it out, so InsideControl looks past
// it and its children are checked as well.
bool IsBlock(const QWidget* w) {
    return IsControl(w) || qobject_cast<const QGroupBox*>(w);
}

// True when one of w's ancestors below `top` is a control: its parts (a combo box's text box, a
// table's cells) are the control's own business.
bool InsideControl(const QWidget* w, const QWidget* top) {
    // Starts at the parent, so w itself is not tested, and stops before `top`, whose own kind does
    // not matter.
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
        if (IsControl(p)) return true;
    }
    return false;
}

// Strict: a widget is not its own ancestor.
bool IsAncestor(const QWidget* a, const QWidget* b) {
    for (const QWidget* p = b->parentWidget(); p; p = p->parentWidget()) {
        if (p == a) return true;
    }
    return false;
}

QString Describe(const QWidget* w, const QRect& r) {
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) text = e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) text = c->currentText();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
    if (text.size() > 24) text = text.left(24) + QStringLiteral("…");
    return QStringLiteral("%1 %2 \"%3\" at %4,%5 %6x%7")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// Equal is enough, and each dimension must hold by itself: 80x20 covers 80x20 but not 60x21.
bool Covers(QSize have, QSize need) {
    return have.width() >= need.width() && have.height() >= need.height();
}

// The size a control needs for its text, or an empty size when it has no such need.
QString SizeFault(const QWidget* w) {
    const QSize have = w->size();
    QSize need;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        // A label that scales its contents fits its picture to whatever size it has, so its size
        // hint tells nothing about clipping.
        if (l->text().isEmpty() || l->hasScaledContents()) return {};
        if (l->wordWrap()) {
            // The height in pixels at the present width. Only the least width is demanded beside
            // it, because a narrower wrapped label makes up for it with more lines.
            const int lines = l->heightForWidth(have.width());
            need = QSize(l->minimumSizeHint().width(), lines);
        } else {
            need = l->sizeHint();
        }
    } else if (qobject_cast<const QAbstractButton*>(w)) {
        need = w->sizeHint();
    } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        // The text's width is settled here, which is why the need below has width 0 and tests the
        // height alone.
        if (!ShowsWholeText(e)) return QStringLiteral("does not show its whole text");
        need = QSize(0, e->minimumSizeHint().height());
    } else if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
               qobject_cast<const QGroupBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w)) {
        // Unlike buttons and unwrapped labels, these may be smaller than their preferred size;
        // only the minimum hint is required.
        need = w->minimumSizeHint();
    } else {
        return {};
    }
    if (Covers(have, need)) return {};
    // Gives the whole need even if one dimension falls short: a 50x20 button that wants 64x18
    // reports "needs 64x18".
    return QStringLiteral("needs %1x%2").arg(need.width()).arg(need.height());
}

}  // namespace

const std::vector<QSize>& CheckedWindowSizes() {
    static const std::vector<QSize> sizes = {QSize(kMainWindowDesignWidth, kMainWindowDesignHeight),
                                             QSize(1400, 900)};
    return sizes;
}

QSize WorkAreaSizeAt(QSize window) {
    return LayOutMainWindow(window.width(), window.height()).workArea.size();
}

QSize PanelSizeAt(QSize window) {
    return LayOutMainWindow(window.width(), window.height()).panel;
}

bool ShowsWholeText(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    // initFrom takes state, rectangle and font from the widget but knows nothing of the frame; a
    // frameless box must pass 0 or the style would take a border off the room.
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    // QLineEdit keeps 2 pixels free on either side of its text (its horizontal margin).
    const int room = contents.width() - margins.left() - margins.right() - 2 * 2;
    // The displayed text, so a password box is measured by its masking characters. With contents
    // 100 wide and no text margins the room is 96: an advance of 96 passes, 97 does not.
    const QString shown = box->displayText();
    return box->fontMetrics().horizontalAdvance(shown) <= room;
}

const QWidget* ScrolledContent(const QWidget* panel) {
    // Direct children only, so a scroll area of the same name deeper down is not mistaken for this
    // panel's own. With nullptr, Problems falls back to the panel's rectangle.
    for (const QScrollArea* area :
         panel->findChildren<const QScrollArea*>(Qt::FindDirectChildrenOnly)) {
        if (IsPanelScroll(area)) return area->widget();
    }
    return nullptr;
}

bool Scrolls(const QWidget* panel) {
    for (const QScrollArea* area :
         panel->findChildren<const QScrollArea*>(Qt::FindDirectChildrenOnly)) {
        // isVisible also needs every ancestor to be shown, so a panel not yet on screen gives
        // false.
        if (IsPanelScroll(area) &&
            (area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible())) {
            return true;
        }
    }
    return false;
}

QStringList Problems(QWidget* panel) {
    QStringList problems;
    std::vector<const QWidget*> blocks;
    // A panel that scrolls holds its controls within the whole of what it scrolls over.
    QRect bounds = panel->rect();
    if (const QWidget* content = ScrolledContent(panel)) {
        // Scrolling moves this origin and the controls together, so the result does not depend on
        // the scroll position: scrolled down by 100, the bounds start 100 higher and so do the
        // controls.
        bounds = QRect(content->mapTo(panel, QPoint(0, 0)), content->size());
    }
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        // isVisibleTo asks whether w would show if the panel did, which drops hidden pages without
        // needing the panel itself on screen.
        if (!w->isVisibleTo(panel) || !IsBlock(w) || InsideControl(w, panel)) continue;
        const QRect r(w->mapTo(panel, QPoint(0, 0)), w->size());
        if (!bounds.contains(r)) {
            problems << QStringLiteral("outside its panel (%1x%2): %3")
                            .arg(bounds.width())
                            .arg(bounds.height())
                            .arg(Describe(w, r));
        }
        const QString fault = SizeFault(w);
        if (!fault.isEmpty())
            problems << QStringLiteral("clipped, %1: %2").arg(fault, Describe(w, r));
        // Collected whatever was found above, so one block can be reported as outside, clipped and
        // overlapping.
        blocks.push_back(w);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        const QRect a(blocks[i]->mapTo(panel, QPoint(0, 0)), blocks[i]->size());
        // Starting after i compares each pair once and no block with itself.
        for (size_t j = i + 1; j < blocks.size(); ++j) {
            if (IsAncestor(blocks[i], blocks[j]) || IsAncestor(blocks[j], blocks[i])) continue;
            const QRect b(blocks[j]->mapTo(panel, QPoint(0, 0)), blocks[j]->size());
            // Needs a shared pixel: a control at x 0 with width 50 ends at 49 and does not meet a
            // neighbour starting at 50.
            if (a.intersects(b)) {
                problems << QStringLiteral("overlap: %1 and %2")
                                .arg(Describe(blocks[i], a), Describe(blocks[j], b));
            }
        }
    }
    return problems;
}

// The work area gets its size before the factory runs, so the factory can already read it. The
// factory must return a widget, as Resize uses it unchecked. panel_ does not own: the panel dies
// with the work area when it was made as its child.
HostedPanel::HostedPanel(const Factory& make, QSize window) : workArea_(new QWidget) {
    workArea_->resize(WorkAreaSizeAt(window));
    panel_ = make(workArea_.get());
    workArea_->show();
    Resize(window);
}

HostedPanel::~HostedPanel() = default;

void HostedPanel::Resize(QSize window) {
    workArea_->resize(WorkAreaSizeAt(window));
    // The bare work area is given no layout here, so the panel's size has to be set by hand.
    panel_->resize(PanelSizeAt(window));
    // Layouts settle over a few posted events (size hints, then geometry).
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace layout_check
