#include "embedded_panel.h"

#include <QLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

#include "platform/panel_place.h"

EmbeddedPanel::EmbeddedPanel(QWidget* workArea) : QWidget(workArea) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    move(panel_place::kPosition, panel_place::kPosition);
    // Sized before it is first shown, so showing it does not shrink it to its layout's wish.
    resize(WantedSize());
}

QSize EmbeddedPanel::WantedSize() const {
    const QWidget* area = parentWidget();
    if (!area) return size();
    return panel_place::SizeIn(area->size());
}

void EmbeddedPanel::FollowWorkArea() {
    const QSize wanted = WantedSize();
    if (size() != wanted) {
        resize(wanted);  // resizeEvent lays out the controls
    } else {
        LayOutControls(width(), height());
    }
}

void EmbeddedPanel::LayOutControls(int, int) {}

void EmbeddedPanel::HoldControlsInScrollArea() {
    QLayout* controls = layout();
    if (scroll_ || !controls) return;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("panelContent"));
    // Takes the layout off the panel, with the controls in it (moving them one by one first
    // would take them out of the layout).
    content->setLayout(controls);
    // Controls placed outside the layout move with the rest, where they were.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child == content) continue;
        const bool hidden = child->isHidden();
        const QRect place = child->geometry();
        child->setParent(content);
        child->setGeometry(place);
        child->setHidden(hidden);
    }
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("panelScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The frame around the controls takes no keyboard focus: it would be a Tab stop that shows
    // nothing.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(content);
    scroll_->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);  // the panel's own background shows, as before
    content->installEventFilter(this);
    scroll_->setGeometry(rect());
    scroll_->show();
    FitContent();
}

void EmbeddedPanel::FitContent() {
    if (!scroll_) return;
    QWidget* content = scroll_->widget();
    QLayout* controls = content->layout();
    if (!controls) return;
    // The controls fill the panel, never below what they need; in a window too small for that
    // the panel scrolls, a scroll bar taking its room from the controls.
    const QSize least = controls->totalMinimumSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    // Wrapped texts need more lines the narrower they are.
    auto leastHeight = [&](int width) {
        return controls->hasHeightForWidth()
                   ? std::max(least.height(), controls->totalMinimumHeightForWidth(width))
                   : least.height();
    };
    QSize room = size();
    if (least.width() > room.width()) room.rheight() -= bar;
    if (leastHeight(std::max(room.width(), least.width())) > room.height()) {
        room.rwidth() -= bar;
        if (least.width() > room.width() && room.height() == size().height()) {
            room.rheight() -= bar;
        }
    }
    const int width = std::max(room.width(), least.width());
    content->resize(width, std::max(room.height(), leastHeight(width)));
}

bool EmbeddedPanel::eventFilter(QObject* watched, QEvent* event) {
    // The controls' needs change as they are rearranged or their texts change.
    if (scroll_ && watched == scroll_->widget() && event->type() == QEvent::LayoutRequest) {
        QMetaObject::invokeMethod(this, &EmbeddedPanel::FitContent, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void EmbeddedPanel::resizeEvent(QResizeEvent* event) {
    const QSize wanted = WantedSize();
    if (event->size() != wanted) {
        resize(wanted);
        // A layout sees the size this event announces after the handler has run, so it would
        // keep the refused size: ask it to lay out again once the event is done.
        if (layout()) layout()->invalidate();
        return;
    }
    if (scroll_) scroll_->setGeometry(rect());
    LayOutControls(wanted.width(), wanted.height());
    FitContent();
}

void EmbeddedPanel::showEvent(QShowEvent* event) {
    HoldControlsInScrollArea();
    QWidget::showEvent(event);
    FollowWorkArea();
}
