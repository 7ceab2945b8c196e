// Draws the two drawings of the cable-well calculators: the plan of a small cable handhole and
// its section 1-1, with the dimensions their boxes name. Build and run with
// tools/cable_well_pictures/draw.sh; the pictures are committed, so this runs only when a
// drawing changes.
//
// The panels show a drawing as small as a quarter of its size (about 150 px at the smallest
// window): every text is drawn kLabel pixels high or more, which is 12 px there, and only the
// names of what the boxes ask for are written (quantity/well_drawing.h counts on kLabel).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdio>

namespace {

constexpr int kSize = 640;
constexpr int kLabel = 52;  // the smallest text, in pixels of the drawing
const QColor kInk(20, 20, 20);
const QColor kDimension(0, 0, 200);
const QColor kConcrete(205, 205, 205);
const QColor kSeepage(236, 214, 160);

QPen Pen(double width, const QColor& colour = kInk) {
    return QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QFont Font(int pixels) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixels);
    return font;
}

// Brick hatching: 45-degree lines clipped to `area`.
void Brick(QPainter& p, const QPainterPath& area) {
    p.save();
    p.setClipPath(area);
    p.setPen(Pen(1.5));
    for (int x = -kSize; x < 2 * kSize; x += 12) p.drawLine(x, 0, x + kSize, kSize);
    p.restore();
    p.setPen(Pen(3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(area);
}

// Concrete: grey with a few aggregate dots.
void Concrete(QPainter& p, const QRectF& r) {
    p.setPen(Pen(3));
    p.setBrush(kConcrete);
    p.drawRect(r);
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    for (double x = r.left() + 9; x < r.right() - 4; x += 23) {
        for (double y = r.top() + 6; y < r.bottom() - 3; y += 11) {
            const double shift = int((x + y) / 11) % 2 ? 6 : 0;
            if (x + shift < r.right() - 3) p.drawEllipse(QPointF(x + shift, y), 1.6, 1.6);
        }
    }
    p.setBrush(Qt::NoBrush);
}

// A dimension line between a and b (horizontal or vertical) with ticks and its text beside it.
void Dimension(QPainter& p, QPointF a, QPointF b, const QString& text, bool textBefore = true) {
    p.setPen(Pen(2, kDimension));
    p.drawLine(a, b);
    const bool horizontal = qFuzzyCompare(a.y(), b.y());
    for (QPointF end : {a, b}) {
        p.drawLine(end + QPointF(-6, 6), end + QPointF(6, -6));  // architectural tick
        if (horizontal) {
            p.drawLine(end + QPointF(0, -10), end + QPointF(0, 10));
        } else {
            p.drawLine(end + QPointF(-10, 0), end + QPointF(10, 0));
        }
    }
    p.setFont(Font(kLabel));
    const QFontMetricsF metrics(p.font());
    const QPointF mid = (a + b) / 2;
    const double w = metrics.horizontalAdvance(text);
    if (horizontal) {
        const double y = textBefore ? mid.y() - 8 : mid.y() + metrics.ascent() + 6;
        p.drawText(QPointF(mid.x() - w / 2, y), text);
    } else {
        p.save();
        p.translate(textBefore ? mid.x() - 8 : mid.x() + metrics.ascent() + 6, mid.y() + w / 2);
        p.rotate(-90);
        p.drawText(QPointF(0, 0), text);
        p.restore();
    }
}

// A label with a leader line to `target`.
void Note(QPainter& p, QPointF at, QPointF target, const QString& text) {
    p.setFont(Font(kLabel));
    const double w = QFontMetricsF(p.font()).horizontalAdvance(text);
    p.setPen(Pen(1.5));
    p.drawText(at, text);
    const QPointF start = at + QPointF(target.x() > at.x() + w ? w + 4 : -4, -8);
    p.drawLine(start, target);
    p.setBrush(kInk);
    p.drawEllipse(target, 3, 3);
    p.setBrush(Qt::NoBrush);
}

void Title(QPainter& p, const QString& text) {
    p.setFont(Font(kLabel + 4));
    p.setPen(Pen(2));
    const QFontMetricsF metrics(p.font());
    const double w = metrics.horizontalAdvance(text);
    p.drawText(QPointF((kSize - w) / 2, kSize - 22), text);
    p.drawLine(QPointF((kSize - w) / 2, kSize - 14), QPointF((kSize + w) / 2, kSize - 14));
}

// Plan: walls around the clear space, the cover's opening, the cut of section 1-1.
void Plan(QPainter& p) {
    const QRectF outer(120, 110, 350, 300);
    const double t = 34;  // wall thickness in the drawing
    const QRectF inner = outer.adjusted(t, t, -t, -t);
    QPainterPath wall;
    wall.addRect(outer);
    wall.addRect(inner);
    wall.setFillRule(Qt::OddEvenFill);
    Brick(p, wall);

    // The cover's opening, dashed: it lies above the plane of the plan.
    QPen hidden = Pen(2.5);
    hidden.setStyle(Qt::DashLine);
    p.setPen(hidden);
    const QPointF centre = inner.center() + QPointF(40, -20);
    p.drawEllipse(centre, 56, 56);

    // Section 1-1 cut across the middle.
    p.setPen(Pen(5));
    const double cutY = outer.center().y();
    p.drawLine(QPointF(outer.left() - 50, cutY), QPointF(outer.left() - 20, cutY));
    p.drawLine(QPointF(outer.right() + 20, cutY), QPointF(outer.right() + 34, cutY));
    p.drawLine(QPointF(outer.left() - 50, cutY), QPointF(outer.left() - 50, cutY + 22));
    p.drawLine(QPointF(outer.right() + 34, cutY), QPointF(outer.right() + 34, cutY + 22));
    p.setFont(Font(kLabel));
    p.drawText(QPointF(outer.left() - 66, cutY - 10), QStringLiteral("1"));

    // Inner clear length and width, the wall, the outer length and width.
    Dimension(p, QPointF(inner.left(), inner.bottom() - 20),
              QPointF(inner.right(), inner.bottom() - 20), QStringLiteral("内净长"));
    Dimension(p, QPointF(inner.left() + 20, inner.top()),
              QPointF(inner.left() + 20, inner.bottom() - 80), QStringLiteral("内净宽"), false);
    Dimension(p, QPointF(outer.left(), outer.bottom() + 30),
              QPointF(outer.right(), outer.bottom() + 30), QStringLiteral("外边长"), false);
    Dimension(p, QPointF(outer.right() + 70, outer.top()),
              QPointF(outer.right() + 70, outer.bottom()), QStringLiteral("外边宽"), false);
    Dimension(p, QPointF(outer.left(), outer.top() - 24), QPointF(inner.left(), outer.top() - 24),
              QString());
    p.setFont(Font(kLabel));
    p.setPen(Pen(1, kDimension));
    p.drawText(QPointF(outer.left() - 40, outer.top() - 36), QStringLiteral("壁厚"));

    Title(p, QStringLiteral("平面图"));
}

// Section 1-1: cover slab with its opening, walls, floor with the drain hole, cushion.
void Section(QPainter& p) {
    const double left = 150, right = 470, t = 34;
    const double coverTop = 120, cover = 34, floorTop = 380, floor = 40, cushion = 30;
    // Ground.
    p.setPen(Pen(3));
    p.drawLine(QPointF(120, coverTop), QPointF(left - 10, coverTop));
    p.drawLine(QPointF(right + 10, coverTop), QPointF(520, coverTop));
    p.setPen(Pen(2));
    for (double x : {500.0}) p.drawLine(QPointF(x, coverTop), QPointF(x + 14, coverTop + 14));

    // Cover slab, open over the middle.
    const double opening = 70;
    const double mid = (left + right) / 2;
    Concrete(p, QRectF(left, coverTop, mid - opening - left, cover));
    Concrete(p, QRectF(mid + opening, coverTop, right - mid - opening, cover));
    // Walls.
    for (double x : {left, right - t}) {
        QPainterPath wall;
        wall.addRect(QRectF(x, coverTop + cover, t, floorTop - coverTop - cover));
        Brick(p, wall);
    }
    // Floor with the drain hole of seepage material, cushion below.
    const double hole = 24;
    Concrete(p, QRectF(left, floorTop, mid - hole - left, floor));
    Concrete(p, QRectF(mid + hole, floorTop, right - mid - hole, floor));
    p.setPen(Pen(3));
    p.setBrush(kSeepage);
    p.drawRect(QRectF(mid - hole, floorTop, 2 * hole, floor));
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    for (double x = mid - hole + 6; x < mid + hole - 3; x += 9) {
        for (double y = floorTop + 6; y < floorTop + floor - 3; y += 9)
            p.drawEllipse(QPointF(x, y), 2, 2);
    }
    p.setBrush(Qt::NoBrush);
    const QRectF cushionRect(left - 20, floorTop + floor, right - left + 40, cushion);
    p.setPen(Pen(3));
    p.drawRect(cushionRect);
    p.save();
    p.setClipRect(cushionRect);
    p.setPen(Pen(1.5));
    for (double x = cushionRect.left(); x < cushionRect.right() + 40; x += 16) {
        p.drawLine(QPointF(x, cushionRect.bottom()), QPointF(x + 30, cushionRect.top()));
        p.drawLine(QPointF(x, cushionRect.top()), QPointF(x + 30, cushionRect.bottom()));
    }
    p.restore();

    // Clear height outside at the right; cover, floor and cushion at the left; the clear
    // length inside.
    Dimension(p, QPointF(right + 40, coverTop + cover), QPointF(right + 40, floorTop),
              QStringLiteral("净高"), false);
    Dimension(p, QPointF(left - 20, coverTop), QPointF(left - 20, coverTop + cover), QString());
    Dimension(p, QPointF(left - 20, floorTop), QPointF(left - 20, floorTop + floor), QString());
    Dimension(p, QPointF(left - 20, floorTop + floor),
              QPointF(left - 20, floorTop + floor + cushion), QString());
    Dimension(p, QPointF(left + t, floorTop - 30), QPointF(right - t, floorTop - 30),
              QStringLiteral("内净长"));
    Dimension(p, QPointF(left, coverTop - 34), QPointF(left + t, coverTop - 34), QString());

    Note(p, QPointF(4, coverTop + 100), QPointF(left - 20, coverTop + cover / 2),
         QStringLiteral("盖板"));
    Note(p, QPointF(4, floorTop - 20), QPointF(left - 20, floorTop + floor / 2),
         QStringLiteral("底板"));
    Note(p, QPointF(4, floorTop + 130), QPointF(left - 20, floorTop + floor + cushion / 2),
         QStringLiteral("垫层"));
    p.setPen(Pen(1, kDimension));
    p.setFont(Font(kLabel));
    p.drawText(QPointF(left - 30, coverTop - 46), QStringLiteral("壁厚"));

    Title(p, QStringLiteral("1-1剖面图"));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    using Draw = void (*)(QPainter&);
    const std::pair<const char*, Draw> drawings[] = {{"plan.png", Plan}, {"section.png", Section}};
    for (const auto& [name, draw] : drawings) {
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            draw(p);
        }
        const QString path = QString::fromLocal8Bit(argv[1]) + u'/' + QString::fromLatin1(name);
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
