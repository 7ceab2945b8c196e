/*
 * Draws the plan or the section of a cable well from a compiled-in picture and arranges both below
 * a page's settings and results. The constructor registers the resource, loads the picture and
 * sets the smallest legible size. Painting and the text-height query both go through PictureRect,
 * so they agree on the scale. LayOut creates the two drawings itself and takes the finished groups
 * from its caller.
 */
#include "well_drawing.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/number_input.h"
#include "platform/result_box.h"

// The drawings are compiled into this static library; Q_INIT_RESOURCE has to run outside any
// namespace.
static void LoadWellDrawings() {
    Q_INIT_RESOURCE(cable_well);
}

WellDrawing::WellDrawing(Which which, QWidget* parent) : QWidget(parent) {
    // Has to run before the pixmap is loaded: until the resource is registered, its paths find
    // nothing and the picture stays null.
    LoadWellDrawings();
    const bool plan = which == Which::Plan;
    setObjectName(plan ? QStringLiteral("planDrawing") : QStringLiteral("sectionDrawing"));
    picture_ = QPixmap(plan ? QStringLiteral(":/cable_well/plan.png")
                            : QStringLiteral(":/cable_well/section.png"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Rounded up, because SmallestTextShown rounds down: (12 * 640 + 51) / 52 gives 148, and 148 *
    // 52 / 640 gives 12, where a side of 147 would give only 11.
    const int legible = (kLegibleText * kDesignSize + kSmallestText - 1) / kSmallestText;
    setMinimumSize(legible, legible);
}

int WellDrawing::SmallestTextShown() const {
    return PictureRect().width() * kSmallestText / kDesignSize;
}

QRect WellDrawing::PictureRect() const {
    // Without a picture the rectangle is empty, so SmallestTextShown returns 0.
    if (picture_.isNull()) return {};
    // A 300x200 widget shows a square picture at 200x200 from x 50; a 200x300 one shows it at
    // 200x200 from x 0.
    const QSize room(width(), std::min(height(), width()));
    const QSize fitted = picture_.size().scaled(room, Qt::KeepAspectRatio);
    return QRect((width() - fitted.width()) / 2, 0, fitted.width(), fitted.height());
}

void WellDrawing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(PictureRect(), picture_);
}

namespace well_page {

namespace {

constexpr int kPageMargin = 8;
// The result boxes' design width, in characters: the excavation of a 9,999 mm well.
constexpr int kResultDesignLength = 7;

}  // namespace

QLineEdit* DimensionBox(const QString& name) {
    auto* box = new QLineEdit(QStringLiteral("0"));
    box->setObjectName(name);
    num::RestrictInput(box, num::Input::Whole, num::Holder::Single);
    const QString largest = num::Plain(num::kLargestSingle);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(largest + u'9') + 10);
    return box;
}

QLineEdit* ResultBox(const QString& name) {
    // The leading :: picks the widget class; inside this namespace the bare name means this
    // function.
    auto* box = new ::ResultBox(QStringLiteral("0"));
    box->setObjectName(name);
    box->SetDesignWidth(box->fontMetrics().horizontalAdvance(QString(kResultDesignLength, u'8')) +
                        14);
    return box;
}

QHBoxLayout* WithUnit(QWidget* control, QLabel* unit) {
    auto* line = new QHBoxLayout;
    line->setSpacing(3);
    line->addWidget(control);
    if (unit) line->addWidget(unit);
    line->addStretch(1);
    return line;
}

void LayOut(QWidget* panel, const QString& hint, QGroupBox* settings, QGroupBox* quantities) {
    auto* drawings = new QHBoxLayout;
    drawings->setSpacing(0);
    drawings->addWidget(new WellDrawing(WellDrawing::Which::Plan));
    drawings->addWidget(new WellDrawing(WellDrawing::Which::Section));

    auto* hintLabel = new QLabel(hint);
    hintLabel->setWordWrap(true);
    auto* stack = new QVBoxLayout;
    // Tight: at 1010x650 the page, with drawings legible, has a few pixels to spare.
    stack->setSpacing(2);
    stack->addWidget(hintLabel);
    stack->addWidget(settings);
    stack->addWidget(quantities);
    // The only row with a stretch factor, so spare height goes to the drawings.
    stack->addLayout(drawings, 1);

    auto* page = new QHBoxLayout(panel);
    page->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    page->addStretch(1);
    page->addLayout(stack);
    page->addStretch(1);
}

}  // namespace well_page
