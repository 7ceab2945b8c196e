// Draws the eight support-type pictures of the pipe-support table and the eight of the cable-tray
// support table as PNG line drawings, in one style. Build and run with
// tools/pipe_support_pictures/draw.sh; the pictures are committed, so this runs only when a
// drawing changes.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdio>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 300;
const QColor kInk(20, 20, 20);
const QColor kPipeFill(200, 214, 230);

QPen Pen(double width) {
    return QPen(kInk, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// A ceiling slab: its underside at y with hatching above.
void Ceiling(QPainter& p, int y) {
    p.setPen(Pen(6));
    p.drawLine(20, y, kWidth - 20, y);
    p.setPen(Pen(3));
    for (int x = 30; x < kWidth - 30; x += 24) p.drawLine(x, y - 3, x + 16, y - 19);
}

// A wall: its face at x with hatching to the left.
void Wall(QPainter& p, int x) {
    p.setPen(Pen(6));
    p.drawLine(x, 20, x, kHeight - 20);
    p.setPen(Pen(3));
    for (int y = 30; y < kHeight - 30; y += 24) p.drawLine(x - 3, y, x - 19, y + 16);
}

// A pipe in section: outside radius r, wall shown as a ring.
void Pipe(QPainter& p, QPointF c, double r) {
    p.setPen(Pen(6));
    p.setBrush(kPipeFill);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::white);
    p.drawEllipse(c, r - 11, r - 11);
    p.setBrush(Qt::NoBrush);
}

// A hexagon nut seen from the side.
void Nut(QPainter& p, QPointF c, bool horizontalRod = false) {
    p.setPen(Pen(3));
    p.setBrush(kInk);
    const QSizeF size = horizontalRod ? QSizeF(10, 24) : QSizeF(24, 10);
    p.drawRect(
        QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height()));
    p.setBrush(Qt::NoBrush);
}

// A flat steel bar between two points, drawn as an outlined strip.
void Bar(QPainter& p, QPointF a, QPointF b, double thickness) {
    QPainterPath path;
    QLineF line(a, b);
    QLineF normal = line.normalVector();
    normal.setLength(thickness / 2);
    const QPointF n = normal.p2() - normal.p1();
    path.moveTo(a + n);
    path.lineTo(b + n);
    path.lineTo(b - n);
    path.lineTo(a - n);
    path.closeSubpath();
    p.setPen(Pen(4));
    p.setBrush(QColor(120, 120, 120));
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
}

void Rod(QPainter& p, QPointF a, QPointF b) {
    p.setPen(Pen(9));
    p.drawLine(a, b);
}

// A split ring clamp around a pipe of radius r, its two ears pointing in direction `angle`
// (degrees, 90 = up, 180 = left) and bolted together.
void SplitRing(QPainter& p, QPointF c, double r, double angle) {
    const double ring = r + 7;
    p.setPen(Pen(7));
    // The ring leaves a small gap where the ears are.
    p.drawArc(QRectF(c.x() - ring, c.y() - ring, 2 * ring, 2 * ring), int((angle + 10) * 16),
              int(340 * 16));
    QLineF axis(c, c + QPointF(1, 0));
    axis.setAngle(angle);
    axis.setLength(ring);
    const QPointF base = axis.p2();
    axis.setLength(ring + 30);
    const QPointF tip = axis.p2();
    QLineF side = QLineF(base, tip).normalVector();
    side.setLength(8);
    const QPointF n = side.p2() - side.p1();
    p.setPen(Pen(6));
    p.drawLine(base + n * 1.3, tip + n);
    p.drawLine(base - n * 1.3, tip - n);
    // The bolt through both ears.
    axis.setLength(ring + 18);
    const QPointF bolt = axis.p2();
    p.setPen(Pen(5));
    p.drawLine(bolt + n * 2.6, bolt - n * 2.6);
}

// A U-bolt around a pipe resting on a bar: legs down through the bar at `barY`, nuts below.
void UBoltOnBar(QPainter& p, QPointF c, double r, double barY, double barThickness) {
    const double u = r + 7;
    QPainterPath path;
    path.moveTo(c.x() - u, barY + barThickness / 2 + 14);
    path.lineTo(c.x() - u, c.y());
    path.arcTo(QRectF(c.x() - u, c.y() - u, 2 * u, 2 * u), 180, -180);
    path.lineTo(c.x() + u, barY + barThickness / 2 + 14);
    p.setPen(Pen(7));
    p.drawPath(path);
    Nut(p, QPointF(c.x() - u, barY + barThickness / 2 + 8));
    Nut(p, QPointF(c.x() + u, barY + barThickness / 2 + 8));
}

// A U clamp around a riser, its two legs bolted through a plate whose face is the line x = face
// (the legs run from the face towards +x or -x as `towards` says).
void UClampToPlate(QPainter& p, QPointF c, double r, double face, int towards) {
    const double u = r + 7;
    QPainterPath path;
    path.moveTo(face - towards * 16, c.y() - u);
    path.lineTo(c.x(), c.y() - u);
    path.arcTo(QRectF(c.x() - u, c.y() - u, 2 * u, 2 * u), 90, towards > 0 ? -180 : 180);
    path.lineTo(face - towards * 16, c.y() + u);
    p.setPen(Pen(7));
    p.drawPath(path);
    Nut(p, QPointF(face - towards * 10, c.y() - u), true);
    Nut(p, QPointF(face - towards * 10, c.y() + u), true);
}

void TrapezeHanger(QPainter& p, bool topPieces) {
    Ceiling(p, 40);
    const double barY = 228, barT = 16;
    const QPointF pipe(240, barY - barT / 2 - 52);
    for (double x : {110.0, 370.0}) {
        if (topPieces) {
            // Angle-steel top piece fixed under the slab: a short leg against the slab and a
            // short drop that the rod hangs from.
            Bar(p, QPointF(x - 38, 48), QPointF(x + 38, 48), 12);
            Bar(p, QPointF(x, 54), QPointF(x, 80), 12);
            Rod(p, QPointF(x, 78), QPointF(x, barY + barT / 2 + 16));
        } else {
            Rod(p, QPointF(x, 43), QPointF(x, barY + barT / 2 + 16));
        }
        Nut(p, QPointF(x, barY - barT / 2 - 6));
        Nut(p, QPointF(x, barY + barT / 2 + 6));
    }
    Bar(p, QPointF(80, barY), QPointF(400, barY), barT);
    Pipe(p, pipe, 45);
    UBoltOnBar(p, pipe, 45, barY, barT);
}

void SingleRodHanger(QPainter& p, bool topPiece) {
    Ceiling(p, 40);
    const QPointF pipe(240, 200);
    const double r = 48;
    const double earTop = pipe.y() - r - 7 - 30;
    if (topPiece) {
        Bar(p, QPointF(185, 49), QPointF(295, 49), 14);  // the T's flange under the slab
        Bar(p, QPointF(240, 56), QPointF(240, 84), 14);  // and its stem
        Rod(p, QPointF(240, 80), QPointF(240, earTop + 4));
    } else {
        Rod(p, QPointF(240, 43), QPointF(240, earTop + 4));
    }
    Nut(p, QPointF(240, earTop - 4));
    Pipe(p, pipe, r);
    SplitRing(p, pipe, r, 90);
}

void RiserOnPlate(QPainter& p) {
    Wall(p, 70);
    const double face = 92;
    Bar(p, QPointF(81, 50), QPointF(81, 250), 22);  // the plate against the wall
    const QPointF pipe(face + 55, 150);
    Pipe(p, pipe, 52);
    UClampToPlate(p, pipe, 52, face, 1);
    // Anchor bolts of the plate.
    p.setPen(Pen(5));
    for (double y : {66.0, 234.0}) p.drawLine(QPointF(50, y), QPointF(100, y));
}

void RiserInChannel(QPainter& p) {
    Wall(p, 70);
    const double web = 330;
    Bar(p, QPointF(82, 50), QPointF(82, 250), 16);    // foot plates on the wall
    Bar(p, QPointF(90, 62), QPointF(web, 62), 16);    // upper arm
    Bar(p, QPointF(90, 238), QPointF(web, 238), 16);  // lower arm
    Bar(p, QPointF(web, 54), QPointF(web, 246), 16);  // the channel's web
    const QPointF pipe(web - 8 - 58, 150);
    Pipe(p, pipe, 52);
    UClampToPlate(p, pipe, 52, web - 8, -1);
    // Clamp nuts sit outside the web.
    Nut(p, QPointF(web + 14, pipe.y() - 59), true);
    Nut(p, QPointF(web + 14, pipe.y() + 59), true);
    p.setPen(Pen(7));
    p.drawLine(QPointF(web - 8, pipe.y() - 59), QPointF(web + 20, pipe.y() - 59));
    p.drawLine(QPointF(web - 8, pipe.y() + 59), QPointF(web + 20, pipe.y() + 59));
}

void WallCantilever(QPainter& p) {
    Wall(p, 70);
    const QPointF pipe(340, 150);
    const double r = 52;
    Bar(p, QPointF(82, 80), QPointF(82, 220), 20);  // the T's base plate on the wall
    const double armEnd = pipe.x() - r - 7 - 30;
    Bar(p, QPointF(92, 150), QPointF(armEnd, 150), 20);
    p.setPen(Pen(5));
    for (double y : {95.0, 205.0}) p.drawLine(QPointF(50, y), QPointF(100, y));
    Pipe(p, pipe, r);
    SplitRing(p, pipe, r, 180);
}

void RodToRiser(QPainter& p) {
    Wall(p, 70);
    const QPointF pipe(330, 150);
    const double r = 52;
    const double rodEnd = pipe.x() - r - 7 - 30;
    // The rod is set into the wall (its hidden end dashed).
    QPen hidden = Pen(9);
    hidden.setStyle(Qt::DashLine);
    p.setPen(hidden);
    p.drawLine(QPointF(30, 150), QPointF(70, 150));
    Rod(p, QPointF(70, 150), QPointF(rodEnd + 4, 150));
    Nut(p, QPointF(rodEnd - 4, 150), true);
    Pipe(p, pipe, r);
    SplitRing(p, pipe, r, 180);
}

// A cable tray in section: a channel open at the top, bottom at `bottom`, with cables in it.
void Tray(QPainter& p, double left, double right, double bottom, double depth = 46) {
    QPainterPath path;
    path.moveTo(left - 8, bottom - depth);
    path.lineTo(left, bottom - depth);
    path.lineTo(left, bottom);
    path.lineTo(right, bottom);
    path.lineTo(right, bottom - depth);
    path.lineTo(right + 8, bottom - depth);
    p.setPen(Pen(7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Pen(3));
    p.setBrush(kPipeFill);
    const double r = 11;
    for (double x = left + 8 + r; x + r <= right - 6; x += 2 * r + 3) {
        p.drawEllipse(QPointF(x, bottom - 5 - r), r, r);
    }
    p.setBrush(Qt::NoBrush);
}

// A tray seen from above where it runs up a wall (a riser): its back against `back`, its
// sides running to `open` (the open side), between y1 and y2.
void RiserTray(QPainter& p, double back, double open, double y1, double y2) {
    const int towards = open > back ? 1 : -1;
    QPainterPath path;
    path.moveTo(open, y1 - 8);
    path.lineTo(open, y1);
    path.lineTo(back, y1);
    path.lineTo(back, y2);
    path.lineTo(open, y2);
    path.lineTo(open, y2 + 8);
    p.setPen(Pen(7));
    p.drawPath(path);
    p.setPen(Pen(3));
    p.setBrush(kPipeFill);
    const double r = 11;
    for (double y = y1 + 8 + r; y + r <= y2 - 6; y += 2 * r + 3) {
        p.drawEllipse(QPointF(back + towards * (5 + r), y), r, r);
    }
    p.setBrush(Qt::NoBrush);
}

// A threaded rod: the rod with thread ticks along it.
void ThreadedRod(QPainter& p, QPointF a, QPointF b) {
    Rod(p, a, b);
    p.setPen(QPen(Qt::white, 2));
    for (double y = a.y() + 8; y < b.y() - 4; y += 8) {
        p.drawLine(QPointF(a.x() - 3, y), QPointF(a.x() + 3, y + 3));
    }
}

// An anchor plate fixed under the slab at x, with its two expansion bolts.
void AnchorPlate(QPainter& p, double x, double slab) {
    Bar(p, QPointF(x - 30, slab + 7), QPointF(x + 30, slab + 7), 12);
    p.setPen(Pen(4));
    for (double bx : {x - 20, x + 20}) p.drawLine(QPointF(bx, slab - 18), QPointF(bx, slab + 18));
}

void TrayTrapeze(QPainter& p, bool anchorPlates, bool threaded) {
    const double slab = 40;
    Ceiling(p, slab);
    const double armY = 236, armT = 16;
    for (double x : {100.0, 380.0}) {
        const QPointF top(x, anchorPlates ? slab + 13 : slab + 3);
        const QPointF end(x, armY + armT / 2 + 16);
        if (anchorPlates) AnchorPlate(p, x, slab);
        if (threaded) {
            ThreadedRod(p, top, end);
        } else {
            Rod(p, top, end);
        }
        Nut(p, QPointF(x, armY - armT / 2 - 6));
        Nut(p, QPointF(x, armY + armT / 2 + 6));
    }
    Bar(p, QPointF(72, armY), QPointF(408, armY), armT);
    Tray(p, 140, 340, armY - armT / 2 - 4);
}

void TraySingleRod(QPainter& p, bool anchorPlate) {
    const double slab = 40;
    Ceiling(p, slab);
    const double x = 120, armY = 236, armT = 16;
    if (anchorPlate) AnchorPlate(p, x, slab);
    Bar(p, QPointF(x, anchorPlate ? slab + 13 : slab + 3), QPointF(x, armY + armT / 2), 16);
    Bar(p, QPointF(x - 8, armY), QPointF(400, armY), armT);
    // The gusset in the corner of the L.
    QPainterPath gusset;
    gusset.moveTo(x + 8, armY - armT / 2);
    gusset.lineTo(x + 8, armY - armT / 2 - 34);
    gusset.lineTo(x + 42, armY - armT / 2);
    gusset.closeSubpath();
    p.setPen(Pen(4));
    p.setBrush(QColor(120, 120, 120));
    p.drawPath(gusset);
    p.setBrush(Qt::NoBrush);
    Tray(p, 176, 376, armY - armT / 2 - 4);
}

void TrayWallBracket(QPainter& p, bool brace) {
    Wall(p, 70);
    const double upright = 82, armY = 120, armT = 16;
    Bar(p, QPointF(upright, 50), QPointF(upright, brace ? 262 : 190), 20);
    p.setPen(Pen(5));
    for (double y : {66.0, brace ? 246.0 : 174.0}) p.drawLine(QPointF(50, y), QPointF(100, y));
    Bar(p, QPointF(upright + 10, armY), QPointF(420, armY), armT);
    if (brace) Bar(p, QPointF(upright + 12, 240), QPointF(330, armY + armT / 2 + 2), 14);
    Tray(p, 180, 390, armY - armT / 2 - 4);
}

// A riser tray held by two vertical bars side by side, seen from the front.
void TrayBarPair(QPainter& p) {
    // The riser's side rails and rungs behind the bars, dashed.
    QPen hidden = Pen(4);
    hidden.setStyle(Qt::DashLine);
    p.setPen(hidden);
    p.drawLine(QPointF(130, 20), QPointF(130, kHeight - 20));
    p.drawLine(QPointF(350, 20), QPointF(350, kHeight - 20));
    for (double y : {70.0, 150.0, 230.0}) p.drawLine(QPointF(130, y), QPointF(350, y));
    for (double x : {205.0, 275.0}) {
        Bar(p, QPointF(x, 36), QPointF(x, kHeight - 36), 24);
        // Bolts through each bar into the wall behind.
        p.setPen(Pen(3));
        p.setBrush(Qt::white);
        for (double y : {60.0, kHeight - 60.0}) p.drawEllipse(QPointF(x, y), 6, 6);
        p.setBrush(Qt::NoBrush);
    }
}

// A riser tray seen from above, in a C bracket that stands off the wall.
void TrayRiserBracket(QPainter& p) {
    Wall(p, 70);
    const double web = 350, armT = 16;
    const double y1 = 70, y2 = 230;
    Bar(p, QPointF(82, y1 - 20), QPointF(82, y1 + 20), 16);  // foot plates on the wall
    Bar(p, QPointF(82, y2 - 20), QPointF(82, y2 + 20), 16);
    Bar(p, QPointF(90, y1), QPointF(web + armT / 2, y1), armT);
    Bar(p, QPointF(90, y2), QPointF(web + armT / 2, y2), armT);
    Bar(p, QPointF(web, y1 - armT / 2), QPointF(web, y2 + armT / 2), armT);
    RiserTray(p, web - armT / 2 - 4, 190, y1 + armT / 2 + 16, y2 - armT / 2 - 16);
}

}  // namespace

using Draw = void (*)(QPainter&);

bool DrawSet(const Draw (&drawings)[8], const QString& folder) {
    for (int i = 0; i < 8; ++i) {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            drawings[i](p);
        }
        const QString path = folder + QStringLiteral("/type%1.png").arg(i + 1);
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <pipe support folder> <tray support folder>\n", argv[0]);
        return 2;
    }
    const Draw pipe[8] = {
        [](QPainter& p) { TrapezeHanger(p, true); },
        [](QPainter& p) { TrapezeHanger(p, false); },
        [](QPainter& p) { SingleRodHanger(p, true); },
        [](QPainter& p) { SingleRodHanger(p, false); },
        RiserOnPlate,
        RiserInChannel,
        WallCantilever,
        RodToRiser,
    };
    const Draw tray[8] = {
        [](QPainter& p) { TrayTrapeze(p, true, false); },
        [](QPainter& p) { TrayTrapeze(p, false, true); },
        [](QPainter& p) { TraySingleRod(p, true); },
        [](QPainter& p) { TraySingleRod(p, false); },
        [](QPainter& p) { TrayWallBracket(p, true); },
        [](QPainter& p) { TrayWallBracket(p, false); },
        TrayBarPair,
        TrayRiserBracket,
    };
    const bool ok = DrawSet(pipe, QString::fromLocal8Bit(argv[1])) &&
                    DrawSet(tray, QString::fromLocal8Bit(argv[2]));
    return ok ? 0 : 1;
}
