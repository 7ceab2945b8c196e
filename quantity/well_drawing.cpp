#include "well_drawing.h"

#include <QPainter>
#include <algorithm>

// The drawings are compiled into this static library; Q_INIT_RESOURCE has to run outside any
// namespace.
static void LoadWellDrawings() {
    Q_INIT_RESOURCE(cable_well);
}

WellDrawing::WellDrawing(Which which, QWidget* parent) : QWidget(parent) {
    LoadWellDrawings();
    const bool plan = which == Which::Plan;
    setObjectName(plan ? QStringLiteral("planDrawing") : QStringLiteral("sectionDrawing"));
    picture_ = QPixmap(plan ? QStringLiteral(":/cable_well/plan.png")
                            : QStringLiteral(":/cable_well/section.png"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(80, 80);
}

QRect WellDrawing::PictureRect() const {
    if (picture_.isNull()) return {};
    const QSize room(width(), std::min(height(), width()));
    const QSize fitted = picture_.size().scaled(room, Qt::KeepAspectRatio);
    return QRect((width() - fitted.width()) / 2, 0, fitted.width(), fitted.height());
}

void WellDrawing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(PictureRect(), picture_);
}
