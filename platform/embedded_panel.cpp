#include "embedded_panel.h"

#include <QLayout>
#include <QResizeEvent>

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

void EmbeddedPanel::resizeEvent(QResizeEvent* event) {
    const QSize wanted = WantedSize();
    if (event->size() != wanted) {
        resize(wanted);
        // A layout sees the size this event announces after the handler has run, so it would
        // keep the refused size: ask it to lay out again once the event is done.
        if (layout()) layout()->invalidate();
        return;
    }
    LayOutControls(wanted.width(), wanted.height());
}

void EmbeddedPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FollowWorkArea();
}
