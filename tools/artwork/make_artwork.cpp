// Draws the banner, the QR-code and search-button pictures, the application icon and the image
// lists of the launcher, the status bar and the resource trees.
// Usage: make_artwork <resources folder>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cstdio>

namespace {

// Font() uses this family for the text in all the pictures; where it is not installed Qt
// substitutes another and the pictures come out different.
const QString kFont = QStringLiteral("Noto Sans CJK SC");

const QColor kNavy(0x12, 0x3f, 0x55);
const QColor kBannerEnd(0x1d, 0x5f, 0x7a);  // the window paints this colour past the banner
const QColor kTeal(0x2a, 0x9d, 0x8f);
const QColor kSky(0x8e, 0xd1, 0xe6);

QFont Font(int pixelSize, bool bold) {
    QFont f(kFont);
    // Pixels, not points, so the size of the text does not depend on the screen's resolution.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QImage Blank(int w, int h, QColor fill = Qt::transparent) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so the fill is needed even for a transparent
    // ground.
    image.fill(fill);
    return image;
}

bool Save(const QImage& image, const QString& path, int quality = -1) {
    // Drops the last part of the path: "res/tree/0.png" makes "res/tree". A folder that cannot be
    // made shows up as a failed save below.
    QDir().mkpath(path.section(u'/', 0, -2));
    // With no format named, Qt chooses it from the file's suffix; quality -1 means that format's
    // default.
    if (!image.save(path, nullptr, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A rounded tile with a vertical gradient, the common ground of the icons.
void Tile(QPainter& p, const QRectF& r, QColor base, qreal radius) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(125));
    g.setColorAt(1, base.darker(115));
    p.setPen(QPen(base.darker(140), 1));
    p.setBrush(g);
    // The half-pixel inset puts the 1-pixel outline on whole pixels and inside r: a tile 40 wide
    // is outlined from 0.5 to 39.5. Pen and brush stay changed afterwards, so callers set their
    // own before drawing on.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void Glyph(QPainter& p, const QRectF& r, const QString& text, int pixelSize,
           QColor colour = Qt::white) {
    p.setFont(Font(pixelSize, true));
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

QImage Banner() {
    const int w = 1200, h = 70;
    QImage image = Blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient ends at x = 520 and its last colour continues from there, so the banner's
    // ground reaches the right edge in kBannerEnd and joins the colour the window paints.
    QLinearGradient bg(0, 0, 520, 0);
    bg.setColorAt(0, kNavy);
    bg.setColorAt(1, kBannerEnd);
    p.fillRect(image.rect(), bg);

    // A faint drawing-sheet grid with a run of pipe and a cable tray on the right.
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    // The sheet starts at 540, past the end of the gradient. Lines stand 14 pixels apart; the
    // level ones begin at 7, which gives 7, 21, 35, 49 and 63 within the height of 70.
    for (int x = 540; x < w; x += 14) p.drawLine(x, 0, x, h);
    for (int y = 7; y < h; y += 14) p.drawLine(540, y, w, y);
    p.setPen(QPen(QColor(0x8e, 0xd1, 0xe6, 90), 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath pipe;
    pipe.moveTo(560, 52);
    pipe.lineTo(700, 52);
    // Rounds the bend: the control point (712, 52) is where the two straight runs would meet, and
    // the curve leaves and rejoins them 12 pixels from it.
    pipe.quadTo(712, 52, 712, 40);
    pipe.lineTo(712, 24);
    pipe.quadTo(712, 14, 724, 14);
    pipe.lineTo(900, 14);
    // drawPath also fills with the current brush, which would turn the open pipe into a solid
    // shape.
    p.setBrush(Qt::NoBrush);
    p.drawPath(pipe);
    p.setPen(QPen(QColor(0x2a, 0x9d, 0x8f, 110), 2));
    // Seven slanted rungs, from x = 740 to 860. The last ends at 870, inside the two rails that
    // run from 736 to 884.
    for (int x = 740; x < 880; x += 20) p.drawLine(x, 44, x + 10, 58);
    p.drawLine(736, 44, 884, 44);
    p.drawLine(736, 58, 884, 58);

    // The band where the program writes "辅助计算功能".
    QLinearGradient band(0, 0, 0, h);
    band.setColorAt(0, QColor(0x0e, 0x33, 0x46));
    band.setColorAt(1, QColor(0x0b, 0x2a, 0x3a));
    // Painted over the background, so it has to come after it; the teal strip closes the band at x
    // = 120 to 122.
    p.fillRect(QRect(0, 0, 120, h), band);
    p.fillRect(QRect(120, 0, 3, h), kTeal);

    // The logo: a teal tile with an abacus of three rods.
    const QRectF logo(140, 11, 48, 48);
    Tile(p, logo, kTeal, 10);
    p.setPen(QPen(QColor(255, 255, 255, 230), 2));
    for (int i = 0; i < 3; ++i) {
        // The tile's top is 11, so the rods lie at y = 25, 35 and 45; the beads below use the same
        // sum and must move with them.
        const qreal y = logo.top() + 14 + i * 10;
        p.drawLine(QPointF(logo.left() + 9, y), QPointF(logo.right() - 9, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // For each rod, the two slots that hold a bead. Slots are 7 pixels apart (slot 0 at x = 154,
    // slot 3 at 175), and a radius of 3.2 keeps beads in neighbouring slots from touching.
    const int beads[3][2] = {{0, 2}, {1, 3}, {0, 1}};
    for (int i = 0; i < 3; ++i) {
        for (int b : beads[i]) {
            p.drawEllipse(QPointF(logo.left() + 14 + b * 7, logo.top() + 14 + i * 10), 3.2, 3.2);
        }
    }

    p.setFont(Font(32, true));
    p.setPen(Qt::white);
    p.drawText(QRectF(200, 4, 140, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("筑算伴"));
    p.setFont(Font(12, false));
    p.setPen(kSky);
    p.drawText(QRectF(202, 44, 400, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("安装工程造价人员的辅助计算与资料助手"));
    p.setFont(Font(15, false));
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QRectF(370, 8, 360, 34), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("便捷计算  ·  常用数据  ·  资源下载"));
    return image;
}

// A QR-code-like symbol: three finder squares and a fixed, seeded pattern of modules.
QImage QrCode() {
    const int modules = 25, cell = 2, quiet = 10;
    const int size = modules * cell + 2 * quiet;  // 70
    QImage image = Blank(size, size, Qt::white);
    QPainter p(&image);
    // Takes module coordinates of the top left corner. Squares of 7, 5 and 3 modules painted over
    // each other leave a dark ring, a white ring and a dark centre.
    auto finder = [&](int mx, int my) {
        p.fillRect(quiet + mx * cell, quiet + my * cell, 7 * cell, 7 * cell, kNavy);
        p.fillRect(quiet + (mx + 1) * cell, quiet + (my + 1) * cell, 5 * cell, 5 * cell, Qt::white);
        p.fillRect(quiet + (mx + 2) * cell, quiet + (my + 2) * cell, 3 * cell, 3 * cell, kNavy);
    };
    auto inFinder = [&](int x, int y) {
        // Eight modules, not seven: the finder and the white line that parts it from the pattern.
        // On the far side the range starts at 17 and the finder at 18, so column 17 stays white.
        auto in = [](int v, int start) { return v >= start && v < start + 8; };
        return (in(x, 0) && in(y, 0)) || (in(x, modules - 8) && in(y, 0)) ||
               (in(x, 0) && in(y, modules - 8));
    };
    QRandomGenerator random(20230530);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            if (inFinder(x, y)) continue;
            // Row 6 and column 6 alternate in place of random modules: (8, 6) is dark, (9, 6)
            // light.
            const bool timing = (x == 6 || y == 6);
            // About 48 modules in 100 come out dark. A number is drawn only for modules that are
            // neither skipped nor timing, so changing either test shifts the sequence and alters
            // the modules after it.
            const bool dark = timing ? ((x + y) % 2 == 0) : random.bounded(100) < 48;
            if (dark) p.fillRect(quiet + x * cell, quiet + y * cell, cell, cell, kNavy);
        }
    }
    finder(0, 0);
    finder(modules - 7, 0);
    finder(0, modules - 7);
    // The account's mark in the middle.
    const QRectF mark(size / 2.0 - 8, size / 2.0 - 8, 16, 16);
    // Turned on only now: the modules lie on whole pixels and need no smoothing, the mark's round
    // corners do. Its white outline sets it off from the modules it covers.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(kTeal);
    p.drawRoundedRect(mark, 3, 3);
    Glyph(p, mark, QStringLiteral("筑"), 10);
    return image;
}

void Magnifier(QPainter& p, QPointF centre, qreal radius, QColor colour, qreal pen) {
    p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    // Slightly more than the 0.707 at which a diagonal meets the circle, so the handle starts on
    // the rim. With radius 5 it runs from 3.6 to 8.75 right of and below the centre.
    const qreal d = radius * 0.72;
    p.drawLine(centre + QPointF(d, d), centre + QPointF(radius * 1.75, radius * 1.75));
}

QImage SearchButton() {
    // The light fill remains visible at the four corners that the rounded tile leaves uncovered,
    // so the picture has no transparent parts.
    QImage image = Blank(40, 23, QColor(0xee, 0xf3, 0xf6));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Tile(p, QRectF(0, 0, 40, 23), QColor(0x22, 0x70, 0x8f), 4);
    Magnifier(p, QPointF(17, 10), 5, Qt::white, 2);
    return image;
}

QImage AppIcon(int size) {
    QImage image = Blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Measures are fractions of the side, so one drawing serves every size: the margin of 0.04 is
    // 10.24 pixels at 256 and 0.64 at 16.
    const qreal s = size;
    QLinearGradient g(0, 0, s, s);
    g.setColorAt(0, QColor(0x2a, 0x9d, 0x8f));
    g.setColorAt(1, QColor(0x16, 0x4e, 0x6b));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.2, s * 0.2);
    p.setPen(QPen(QColor(255, 255, 255, 70), s * 0.02));
    p.drawLine(QPointF(s * 0.16, s * 0.8), QPointF(s * 0.84, s * 0.8));
    // The box is raised by 5% of the side to keep the character clear of the rod at 0.8. The font
    // size is cut to whole pixels: 143 at 256, 8 at 16.
    Glyph(p, QRectF(0, -s * 0.05, s, s), QStringLiteral("筑"), int(s * 0.56));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd1, 0x66));
    // The beads sit on the rod at 0.38, 0.50 and 0.62 of the width, centred as a group.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(s * (0.38 + i * 0.12), s * 0.8), s * 0.04, s * 0.04);
    return image;
}

// The launcher's 21 pictures: a tinted tile with the first character of what it opens.
QImage LauncherImage(int index) {
    struct Entry {
        const char16_t* glyph;
        QRgb colour;
    };
    // The position is the picture's number, which main also uses as the file name, so reordering
    // entries renames pictures. index is not checked and must be 0 to 20; a new entry needs both
    // this size and main's loop raised. Entries 4 and 5 share a character and differ only in tint.
    static const Entry entries[21] = {
        {u"管", 0x2b7f9e}, {u"桥", 0x3a6ea5}, {u"刷", 0x2a9d8f}, {u"缆", 0x5b6fb5},
        {u"表", 0x4a8db7}, {u"表", 0x3f8fa8}, {u"图", 0x4f7cac}, {u"算", 0x2e8b9a},
        {u"沟", 0x8a6d3b}, {u"量", 0x3d7a6b}, {u"¥", 0xc0841a},  {u"册", 0x6b5fa8},
        {u"风", 0x2f9bb3}, {u"计", 0x56708a}, {u"Ω", 0x7b5ea7},  {u"重", 0x39738f},
        {u"残", 0x5f8a3a}, {u"箱", 0x3c6e91}, {u"期", 0xb5573b}, {u"采", 0x2f8a6e},
        {u"井", 0x6d7f8c},
    };
    QImage image = Blank(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(1, 1, 30, 30);
    // The table's colours carry no alpha byte; fromRgb ignores alpha and makes them opaque.
    Tile(p, r, QColor::fromRgb(entries[index].colour), 7);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(QPointF(6, 6), QPointF(26, 6));
    Glyph(p, r.adjusted(0, 1, 0, 0), QString::fromUtf16(entries[index].glyph), 18);
    return image;
}

// The status bar's pictures: 0 the server's notice, 1 done, 2 warning, 3 link, 4 activity.
QImage StatusImage(int index) {
    QImage image = Blank(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, 14, 14);
    // A number outside 0 to 3 falls to the default picture, so a new picture needs its own case as
    // well as a higher limit in main.
    switch (index) {
        case 0: {  // a speaker: what the server announces
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x2b, 0x7f, 0x9e));
            p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(5, 6), QPointF(9, 2.5),
                                     QPointF(9, 13.5), QPointF(5, 10), QPointF(2, 10)}));
            p.setPen(QPen(QColor(0x2b, 0x7f, 0x9e), 1.3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Angles count in sixteenths of a degree, anticlockwise from three o'clock: from -60
            // degrees over 120, so both waves open to the right, away from the speaker.
            p.drawArc(QRectF(7, 4.5, 6, 7), -60 * 16, 120 * 16);
            p.drawArc(QRectF(7, 2, 9, 12), -60 * 16, 120 * 16);
            break;
        }
        case 1:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x2a, 0x9d, 0x6f));
            p.drawEllipse(r);
            p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5.5)}));
            break;
        case 2:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xe0, 0x8e, 0x1b));
            p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 14.5), QPointF(1, 14.5)}));
            // The box is lowered to y = 3 to 15 so that the mark sits in the wide part of the
            // triangle.
            Glyph(p, QRectF(0, 3, 16, 12), QStringLiteral("!"), 10);
            break;
        case 3:
            p.setPen(QPen(QColor(0x3a, 0x6e, 0xa5), 1.8));
            p.setBrush(Qt::NoBrush);
            // The two outlines overlap from x = 6.5 to 9.5 and, having no fill, show through each
            // other as linked rings.
            p.drawRoundedRect(QRectF(1.5, 5, 8, 6), 3, 3);
            p.drawRoundedRect(QRectF(6.5, 5, 8, 6), 3, 3);
            break;
        default:  // 4: the running activity, a forward arrow on teal
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x2a, 0x9d, 0x8f));
            p.drawEllipse(r);
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF({QPointF(6, 4.5), QPointF(11.5, 8), QPointF(6, 11.5)}));
            break;
    }
    return image;
}

// The back with its tab is painted first and the front over it. Corners on half pixels keep the
// 1-pixel outline sharp.
void Folder(QPainter& p, bool open) {
    p.setPen(QPen(QColor(0xb0, 0x7d, 0x12), 1));
    p.setBrush(QColor(0xf2, 0xc1, 0x4e));
    p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(14.5, 5),
                             QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
    p.setBrush(QColor(0xf8, 0xd7, 0x7a));
    if (open) {
        // The front's upper edge is shifted 2 pixels right of its lower one, so the flap seems to
        // lean forward and the back shows at the left.
        p.drawPolygon(QPolygonF(
            {QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
    } else {
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
    }
}

void Sheet(QPainter& p, QColor fold) {
    p.setPen(QPen(QColor(0x6b, 0x84, 0x94), 1));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(10, 1.5), QPointF(13.5, 5),
                             QPointF(13.5, 14.5), QPointF(3.5, 14.5)}));
    p.setBrush(fold);
    // The triangle lies just inside the slanted edge cut from the sheet's upper right corner, so
    // it reads as the corner turned down.
    p.drawPolygon(QPolygonF({QPointF(10, 1.5), QPointF(13.5, 5), QPointF(10, 5)}));
}

void DownArrow(QPainter& p, QColor colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The shaft ends at y = 10, half a pixel below the top of the head, so no seam shows between
    // them; both are centred on x = 8.5.
    p.drawRect(QRectF(7, 6, 3, 4));
    p.drawPolygon(QPolygonF({QPointF(5, 9.5), QPointF(12, 9.5), QPointF(8.5, 13)}));
}

// The resource trees' pictures: 0 catalogue root, 1 open folder, 2 sheet, 3 selected entry,
// 4 entry.
QImage TreeImage(int index) {
    QImage image = Blank(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case 0:
            Folder(p, false);
            break;
        case 1:
            Folder(p, true);
            break;
        case 2:
            Sheet(p, QColor(0xd5, 0xe3, 0xea));
            break;
        // Differs from the plain entry only in colour; the shapes match, so nothing seems to move
        // when an entry is selected.
        case 3:
            Sheet(p, QColor(0xff, 0xd1, 0x66));
            DownArrow(p, QColor(0xd9, 0x7b, 0x0e));
            break;
        default:
            Sheet(p, QColor(0xd5, 0xe3, 0xea));
            DownArrow(p, QColor(0x2a, 0x9d, 0x8f));
            break;
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to be set before QGuiApplication is made, which picks its platform then. It lets the
    // program run without a display and overrides a value set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Counted after QGuiApplication has taken the Qt options it knows out of argc, so those do not
    // upset the count. Exit code 2 means wrong usage, 1 a picture that could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork <resources folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    bool ok = Save(Banner(), out + "/pictures/banner.png");
    // &= does not short-circuit, so the remaining pictures are still written after a failure and
    // each failure prints its own line.
    ok &= Save(QrCode(), out + "/pictures/qrcode.png");
    ok &= Save(SearchButton(), out + "/pictures/search.png");
    ok &= Save(AppIcon(256), out + "/icons/app.png");
    // The largest size, 256, is not in this list; it was saved above without a size in its name.
    for (const int size : {16, 24, 32, 48, 64, 128})
        ok &= Save(AppIcon(size), out + QStringLiteral("/icons/app-%1.png").arg(size));
    // Numbers are padded to two digits, 00.png to 20.png; the status and tree pictures below keep
    // a single digit.
    for (int i = 0; i < 21; ++i)
        ok &= Save(LauncherImage(i),
                   out + QStringLiteral("/launcher/%1.png").arg(i, 2, 10, QLatin1Char('0')));
    for (int i = 0; i < 5; ++i)
        ok &= Save(StatusImage(i), out + QStringLiteral("/status/%1.png").arg(i));
    for (int i = 0; i < 5; ++i)
        ok &= Save(TreeImage(i), out + QStringLiteral("/tree/%1.png").arg(i));
    return ok ? 0 : 1;
}
