#include "embedded_panel.h"

#include <QResizeEvent>
#include <algorithm>

EmbeddedPanel::EmbeddedPanel(QWidget* workArea) : QWidget(workArea) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    move(kPosition, kPosition);
}

QSize EmbeddedPanel::WantedSize() const {
    const QWidget* area = parentWidget();
    if (!area) return size();
    return QSize(std::max(0, area->width() - kMargin), std::max(0, area->height() - kMargin));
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
        return;
    }
    LayOutControls(wanted.width(), wanted.height());
}

void EmbeddedPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FollowWorkArea();
}
