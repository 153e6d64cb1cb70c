// Paints every embedded picture of the program into a resources folder:
//   orvane_artgen <resources folder>
// The pictures are committed; run this (target "artwork") after changing it.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

// One dark palette for every window.
const QColor kBgTop(0x14, 0x19, 0x24);
// Besides closing the window gradient, this colour fills the pencil and the front window of two
// icons, to cover the lines drawn beneath them.
const QColor kBgBottom(0x0b, 0x0e, 0x15);
const QColor kSideTop(0x18, 0x1e, 0x2b);
const QColor kSideBottom(0x11, 0x16, 0x20);
const QColor kLine(0x27, 0x31, 0x45);
const QColor kTile(0x1f, 0x27, 0x38);
// The two accents are the ends of accentGradient. Highlights that fade use them with a low alpha.
const QColor kAccent(0x22, 0xc3, 0xee);
const QColor kAccent2(0x7c, 0x5c, 0xff);
const QColor kIcon(0xd5, 0xde, 0xec);
const QColor kWarn(0xf5, 0xb9, 0x42);
const QColor kDanger(0xff, 0x5d, 0x6c);

// Set once by main before painting starts; save and writeQrc build their paths from it.
QString outDir;
// Paths relative to outDir, added by save after a picture was written. writeQrc turns this list
// into the resource file, so a path saved twice would be listed twice.
QStringList written;

// A new QImage has undefined pixels, so the fill is required. Premultiplied ARGB is the format
// QPainter blends into most directly.
QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The extension in relPath picks the file format. A failure ends the whole program with status 1,
// so images.qrc is not rewritten after an incomplete run.
void save(const QImage &img, const QString &relPath)
{
    const QString path = outDir + "/" + relPath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    bool ok = false;
    // BMP and JPG are written without alpha, so pictures with these extensions must be opaque. The
    // ones made here are whole backgrounds or tiles cut from them; shapes on a transparent ground
    // go to PNG.
    if (relPath.endsWith(".bmp"))
        ok = img.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
    else if (relPath.endsWith(".jpg"))
        ok = img.convertToFormat(QImage::Format_RGB32).save(path, "JPG", 92);
    else
        ok = img.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
    if (!ok) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    written << relPath;
}

QPen roundPen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The points are in the painter's coordinates, not relative to the shape being filled. Pass the
// corners or edges of that shape, otherwise it shows just part of the blend.
QLinearGradient accentGradient(const QPointF &from, const QPointF &to)
{
    QLinearGradient g(from, to);
    g.setColorAt(0, kAccent);
    g.setColorAt(1, kAccent2);
    return g;
}

// The colour is taken by value, so the palette constants stay as they are. Alpha runs from 0,
// invisible, to 255, solid.
QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// ---- line icons, drawn into a square box ---------------------------------

using IconPainter = std::function<void(QPainter &, const QRectF &, const QColor &)>;

// Works with the origin in the middle of the box and the axes turned, so the painter is saved and
// restored. The other icons use the box's own coordinates and leave their pen and brush set.
void iconPencil(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    p.save();
    p.translate(r.center());
    // a small screen behind the pencil
    p.setPen(roundPen(withAlpha(c, 150), s * 0.06));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-s * 0.46, -s * 0.34, s * 0.7, s * 0.5), s * 0.06, s * 0.06);
    // The turn makes the pencil, drawn along the x axis with its tip at the negative end, point to
    // the lower left.
    p.rotate(-45);
    p.setPen(roundPen(c, s * 0.075));
    const qreal len = s * 0.62, wid = s * 0.16;
    QPainterPath pencil;
    pencil.moveTo(-len / 2 + wid * 0.9, -wid / 2);
    pencil.lineTo(len / 2, -wid / 2);
    pencil.lineTo(len / 2, wid / 2);
    pencil.lineTo(-len / 2 + wid * 0.9, wid / 2);
    pencil.lineTo(-len / 2, 0);
    pencil.closeSubpath();
    // This shift happens in the turned axes. (0.08, 0.22) of the box width becomes about 0.21 to
    // the right and 0.10 down on the picture.
    p.translate(s * 0.08, s * 0.22);
    // Filled with a background colour, not left empty, so that the screen outline does not show
    // through the pencil.
    p.setBrush(kBgBottom);
    p.drawPath(pencil);
    p.drawLine(QPointF(len / 2 - wid * 0.8, -wid / 2), QPointF(len / 2 - wid * 0.8, wid / 2));
    p.restore();
}

// Draws the outline as one closed path of 32 points, four for each of the eight teeth: two on the
// outer radius and then two on the inner one.
void iconGear(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    const int teeth = 8;
    QPainterPath gear;
    for (int i = 0; i < teeth * 4; ++i) {
        // Points are 11.25 degrees apart. Shifting back by half a step puts the first outer pair
        // at -5.625 and 5.625 degrees, which centres a tooth on the x axis.
        const qreal a = (i / qreal(teeth * 4)) * 2 * M_PI - M_PI / (teeth * 4);
        const qreal rad = (i % 4 == 0 || i % 4 == 1) ? s * 0.46 : s * 0.36;
        const QPointF pt = r.center() + QPointF(qCos(a) * rad, qSin(a) * rad);
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    p.setPen(roundPen(c, s * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawPath(gear);
    p.drawEllipse(r.center(), s * 0.14, s * 0.14);
}

void iconInfo(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    p.setPen(roundPen(c, s * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.center(), s * 0.43, s * 0.43);
    p.setPen(roundPen(c, s * 0.1));
    p.drawLine(r.center() + QPointF(0, -s * 0.02), r.center() + QPointF(0, s * 0.22));
    // Without a pen the dot keeps its exact diameter of 0.13 of the box; an outline would make it
    // larger.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(r.center() + QPointF(0, -s * 0.2), s * 0.065, s * 0.065);
}

void iconReport(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    const QRectF page(r.center().x() - s * 0.3, r.top() + s * 0.1, s * 0.6, s * 0.8);
    p.setPen(roundPen(c, s * 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(page, s * 0.08, s * 0.08);
    for (int i = 0; i < 3; ++i) {
        const qreal y = page.top() + page.height() * (0.3 + i * 0.2);
        // The third line ends earlier, 0.20 of the box long instead of 0.32, like the last line of
        // a paragraph.
        p.drawLine(QPointF(page.left() + s * 0.14, y), QPointF(page.right() - s * (i == 2 ? 0.26 : 0.14), y));
    }
}

// Sizes come from the box width and places from its centre, so the same icon serves the 34-pixel
// tool button and the 24-pixel box of the round button.
void iconDownload(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    const QPointF m = r.center();
    p.setPen(roundPen(c, s * 0.09));
    // The arrow head and the tray are open paths. With a brush set, drawPath would fill them as if
    // they were closed.
    p.setBrush(Qt::NoBrush);
    p.drawLine(m + QPointF(0, -s * 0.38), m + QPointF(0, s * 0.12));
    QPainterPath head;
    head.moveTo(m + QPointF(-s * 0.22, -s * 0.08));
    head.lineTo(m + QPointF(0, s * 0.14));
    head.lineTo(m + QPointF(s * 0.22, -s * 0.08));
    p.drawPath(head);
    QPainterPath tray;
    tray.moveTo(m + QPointF(-s * 0.38, s * 0.12));
    tray.lineTo(m + QPointF(-s * 0.38, s * 0.36));
    tray.lineTo(m + QPointF(s * 0.38, s * 0.36));
    tray.lineTo(m + QPointF(s * 0.38, s * 0.12));
    p.drawPath(tray);
}

void iconNew(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    const QRectF page(r.center().x() - s * 0.3, r.top() + s * 0.08, s * 0.6, s * 0.84);
    QPainterPath path;
    path.moveTo(page.topLeft());
    path.lineTo(page.right() - s * 0.2, page.top());
    path.lineTo(page.right(), page.top() + s * 0.2);
    path.lineTo(page.bottomRight());
    path.lineTo(page.bottomLeft());
    path.closeSubpath();
    p.setPen(roundPen(c, s * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The plus sits 0.06 of the box below the page centre, to make up for the corner cut off at
    // the top.
    const QPointF m = page.center() + QPointF(0, s * 0.06);
    p.drawLine(m - QPointF(s * 0.14, 0), m + QPointF(s * 0.14, 0));
    p.drawLine(m - QPointF(0, s * 0.14), m + QPointF(0, s * 0.14));
}

void iconFolder(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    // The box is reduced to left, top, width and height first, so the outline below reads as
    // fractions of the folder. The tab is the step in the top edge between 0.36 and 0.46 of the
    // width.
    const qreal l = r.left() + s * 0.08, t = r.top() + s * 0.2, w = s * 0.84, h = s * 0.62;
    QPainterPath back;
    back.moveTo(l, t + h);
    back.lineTo(l, t);
    back.lineTo(l + w * 0.36, t);
    back.lineTo(l + w * 0.46, t + h * 0.16);
    back.lineTo(l + w, t + h * 0.16);
    back.lineTo(l + w, t + h);
    back.closeSubpath();
    p.setPen(roundPen(c, s * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawPath(back);
    p.drawLine(QPointF(l, t + h * 0.36), QPointF(l + w, t + h * 0.36));
}

void iconSave(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    const QRectF box = r.adjusted(s * 0.12, s * 0.12, -s * 0.12, -s * 0.12);
    QPainterPath path;
    path.moveTo(box.topLeft());
    path.lineTo(box.right() - s * 0.16, box.top());
    path.lineTo(box.right(), box.top() + s * 0.16);
    path.lineTo(box.bottomRight());
    path.lineTo(box.bottomLeft());
    path.closeSubpath();
    p.setPen(roundPen(c, s * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // Starts 0.16 and ends 0.54 of the box width from the left side, short of the cut corner,
    // which begins at 0.60.
    p.drawRect(QRectF(box.left() + s * 0.16, box.top(), s * 0.38, s * 0.22));
    p.drawRoundedRect(QRectF(box.left() + s * 0.14, box.center().y() + s * 0.04, box.width() - s * 0.28,
                             box.height() / 2 - s * 0.04),
                      s * 0.03, s * 0.03);
}

void iconThemes(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    p.setPen(roundPen(c, s * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(r.left() + s * 0.22, r.top() + s * 0.1, s * 0.66, s * 0.48), s * 0.06, s * 0.06);
    // The front window is filled so that it hides the part of the back window behind it. It must
    // therefore be drawn second.
    p.setBrush(kBgBottom);
    const QRectF front(r.left() + s * 0.1, r.top() + s * 0.36, s * 0.66, s * 0.48);
    p.drawRoundedRect(front, s * 0.06, s * 0.06);
    QPainterPath tick;
    tick.moveTo(front.center() + QPointF(-s * 0.14, 0));
    tick.lineTo(front.center() + QPointF(-s * 0.03, s * 0.1));
    tick.lineTo(front.center() + QPointF(s * 0.16, -s * 0.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

void iconPlay(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    p.setPen(roundPen(c, s * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(s * 0.08, s * 0.16, -s * 0.08, -s * 0.16), s * 0.08, s * 0.08);
    QPainterPath tri;
    const QPointF m = r.center();
    // The corners lie at -0.10, 0.16 and -0.10 across, which averages close to 0. The triangle
    // looks centred although its bounding box is not.
    tri.moveTo(m + QPointF(-s * 0.1, -s * 0.15));
    tri.lineTo(m + QPointF(s * 0.16, 0));
    tri.lineTo(m + QPointF(-s * 0.1, s * 0.15));
    tri.closeSubpath();
    p.setBrush(c);
    p.drawPath(tri);
}

void iconCrop(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    p.setPen(roundPen(c, s * 0.08));
    p.setBrush(Qt::NoBrush);
    // a, b, t and u are the sides of an inner square. Two L-shaped paths run along them and go 0.2
    // of the box past the corners where they cross.
    const qreal a = r.left() + s * 0.26, b = r.right() - s * 0.26;
    const qreal t = r.top() + s * 0.26, u = r.bottom() - s * 0.26;
    QPainterPath one;
    one.moveTo(a, r.top() + s * 0.06);
    one.lineTo(a, u);
    one.lineTo(r.right() - s * 0.06, u);
    QPainterPath two;
    two.moveTo(r.left() + s * 0.06, t);
    two.lineTo(b, t);
    two.lineTo(b, r.bottom() - s * 0.06);
    p.drawPath(one);
    p.drawPath(two);
}

// ---- building blocks -----------------------------------------------------

void fillBackground(QImage &img)
{
    // The painter ends when the function returns. Callers open their own painter on the same image
    // afterwards, and an image can have just one active painter at a time.
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, kBgTop);
    g.setColorAt(1, kBgBottom);
    p.fillRect(img.rect(), g);
}

// The program's mark: a small display showing bars, on an accent tile.
void paintMark(QPainter &p, const QRectF &r)
{
    // Measures are fractions of the width, so one drawing serves from 18 pixels in the dialog
    // title to 68 in the side bar. The saved painter state protects the caller's pen and brush.
    const qreal s = r.width();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(accentGradient(r.topLeft(), r.bottomRight()));
    p.drawRoundedRect(r, s * 0.24, s * 0.24);
    const QRectF screen = r.adjusted(s * 0.17, s * 0.24, -s * 0.17, -s * 0.28);
    p.setBrush(QColor(0x0d, 0x12, 0x1c, 235));
    p.drawRoundedRect(screen, s * 0.07, s * 0.07);
    const qreal heights[3] = {0.45, 0.8, 0.6};
    // Seven equal slots: the bars take slots 1, 3 and 5, and the rest are gaps and margins of the
    // same width.
    const qreal bw = screen.width() / 7;
    for (int i = 0; i < 3; ++i) {
        const qreal h = (screen.height() - s * 0.12) * heights[i];
        p.setBrush(i == 1 ? QColor(Qt::white) : withAlpha(Qt::white, 190));
        p.drawRoundedRect(QRectF(screen.left() + bw * (1 + 2 * i), screen.bottom() - s * 0.06 - h, bw, h),
                          bw * 0.3, bw * 0.3);
    }
    p.setBrush(withAlpha(Qt::white, 220));
    p.drawRoundedRect(QRectF(r.center().x() - s * 0.14, r.bottom() - s * 0.2, s * 0.28, s * 0.06), s * 0.03,
                      s * 0.03);
    p.restore();
}

// A button picture: the piece of the window background it covers, plus a look.
QImage tileFrom(const QImage &background, const QRect &where)
{
    // The copy has its own pixels, so painting a button leaves the background untouched. It is cut
    // from the picture in memory, before JPEG compression. The rectangle should lie inside the
    // background, as anything outside comes out transparent.
    return background.copy(where).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Draws onto a tile that already holds its piece of the side bar. The order matters: face, then
// glow, then icon, since later layers cover earlier ones.
void paintSideButton(QImage &tile, const IconPainter &icon, bool pressed)
{
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(tile.rect()).adjusted(10, 8, -10, -8);
    if (pressed) {
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, withAlpha(kAccent, 70));
        g.setColorAt(1, withAlpha(kAccent2, 30));
        p.setPen(QPen(withAlpha(kAccent, 120), 1));
        p.setBrush(g);
        p.drawRoundedRect(r, 14, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(accentGradient(QPointF(0, r.top()), QPointF(0, r.bottom())));
        // The marker bar lies on the left edge of the tile. For a tile 139 high the face is 123
        // high, so the bar runs from 30 to 109.
        p.drawRoundedRect(QRectF(0, r.top() + 22, 4, r.height() - 44), 2, 2);
    } else {
        p.setPen(QPen(withAlpha(kLine, 200), 1));
        p.setBrush(withAlpha(kTile, 110));
        p.drawRoundedRect(r, 14, 14);
    }
    // The 48-pixel box is centred across the tile but fixed at 20 from the top, which leaves the
    // lower part of the button free.
    const QRectF box(tile.width() / 2.0 - 24, 20, 48, 48);
    if (pressed) {
        // The glow fades to nothing at radius 42, the same radius as the circle that carries it,
        // so no edge can be seen.
        QRadialGradient glow(box.center(), 42);
        glow.setColorAt(0, withAlpha(kAccent, 70));
        glow.setColorAt(1, withAlpha(kAccent, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(box.center(), 42, 42);
    }
    icon(p, box, pressed ? QColor(Qt::white) : kIcon);
}

// State 0 paints just the icon on the bare tool band. The numbers are also the positions in the
// list of state names in paintAll, so both must change together.
void paintToolButton(QImage &tile, const IconPainter &icon, int state /* 0 release, 1 press, 2 hover */)
{
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(tile.rect()).adjusted(5, 6, -5, -6);
    if (state == 1) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, withAlpha(kAccent, 80));
        g.setColorAt(1, withAlpha(kAccent2, 45));
        p.setPen(QPen(withAlpha(kAccent, 150), 1));
        p.setBrush(g);
        p.drawRoundedRect(r, 10, 10);
    } else if (state == 2) {
        p.setPen(QPen(withAlpha(kAccent, 90), 1));
        p.setBrush(withAlpha(Qt::white, 16));
        p.drawRoundedRect(r, 10, 10);
    }
    const QRectF box(tile.width() / 2.0 - 17, 14, 34, 34);
    icon(p, box, state == 0 ? kIcon : QColor(Qt::white));
}

// ---- the pictures ----------------------------------------------------------

QImage mainBackground()
{
    // Built from back to front: gradient, glow, dots, header, side bar, mark, well and corner
    // panel. The button tiles are cut from the finished picture, so whatever is painted here also
    // turns up in them.
    QImage img = blank(1024, 768);
    fillBackground(img);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // soft light behind the preview
    QRadialGradient glow(QPointF(605, 333), 460);
    // The centre (605, 333) is the middle of the 480-pixel square at (365, 93) that the well below
    // is derived from. Moving one means moving the other.
    glow.setColorAt(0, withAlpha(kAccent, 34));
    glow.setColorAt(0.55, withAlpha(kAccent2, 14));
    // Ends in the same colour with alpha 0, so the light fades out without changing its tint.
    glow.setColorAt(1, withAlpha(kAccent2, 0));
    p.fillRect(QRect(190, 0, 834, 768), glow);

    // a faint dot grid over the content area
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::white, 9));
    // Starts below the 91-pixel header and right of the side bar: 28 rows of 35 dots, 24 pixels
    // apart.
    for (int y = 108; y < 768; y += 24)
        for (int x = 206; x < 1024; x += 24)
            p.drawEllipse(QPointF(x, y), 1.1, 1.1);

    // header band with an accent rule
    QLinearGradient head(0, 0, 0, 91);
    head.setColorAt(0, withAlpha(kSideTop, 255));
    // The band turns half transparent towards its lower edge and lets the window gradient and the
    // glow through.
    head.setColorAt(1, withAlpha(kSideTop, 120));
    p.fillRect(QRect(190, 0, 834, 91), head);
    QLinearGradient rule(190, 0, 1024, 0);
    rule.setColorAt(0, withAlpha(kAccent, 0));
    rule.setColorAt(0.5, withAlpha(kAccent, 200));
    rule.setColorAt(1, withAlpha(kAccent2, 0));
    // One pixel high, on row 90, the last row of the header band.
    p.fillRect(QRect(190, 90, 834, 1), rule);

    // side bar; uniform across its width, so button pictures cut from it fit anywhere
    QLinearGradient side(0, 0, 0, 768);
    side.setColorAt(0, kSideTop);
    side.setColorAt(1, kSideBottom);
    p.fillRect(QRect(0, 0, 189, 768), side);
    // The dividing line takes column 189. The side buttons are 189 wide and so end just before it,
    // and the content area starts at 190.
    p.fillRect(QRect(189, 0, 1, 768), kLine);
    paintMark(p, QRectF(94.5 - 34, 34, 68, 68));

    // the well the theme preview sits in
    const QRectF well(365 + 6, 93 + 6, 480 - 12, 480 - 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x08, 0x0b, 0x11, 200));
    p.drawRoundedRect(well, 12, 12);

    // the download corner
    p.setPen(QPen(withAlpha(kLine, 220), 1));
    p.setBrush(withAlpha(kSideTop, 160));
    // The half-pixel position puts the one-pixel outline on whole pixels, so it stays sharp. The
    // round download button is cut from inside this panel, at (936, 626).
    p.drawRoundedRect(QRectF(916.5, 612.5, 99, 114), 14, 14);
    return img;
}

// Contains outlines alone and stays transparent inside, so that whatever lies beneath can show
// through. It has to be saved as PNG for that.
QImage previewFrame()
{
    QImage img = blank(480, 480);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(3.5, 3.5, 473, 473);
    p.setPen(QPen(withAlpha(kLine, 255), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 14, 14);
    // accent corner brackets
    p.setPen(QPen(accentGradient(r.topLeft(), r.bottomRight()), 4, Qt::SolidLine, Qt::RoundCap));
    const qreal L = 34;
    const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    // For each corner, the two unit directions that lead away from it along the edges, in the same
    // order as corners.
    const QPointF dirs[4][2] = {{{1, 0}, {0, 1}}, {{-1, 0}, {0, 1}}, {{-1, 0}, {0, -1}}, {{1, 0}, {0, -1}}};
    for (int i = 0; i < 4; ++i) {
        QPainterPath path;
        // Traced for the top left corner at (3.5, 3.5): from (37.5, 3.5) to (17.5, 3.5), a curve
        // to (3.5, 17.5), then down to (3.5, 37.5). The 14 matches the corner radius of the frame
        // line.
        path.moveTo(corners[i] + dirs[i][0] * L);
        path.lineTo(corners[i] + dirs[i][0] * 14);
        path.quadTo(corners[i], corners[i] + dirs[i][1] * 14);
        path.lineTo(corners[i] + dirs[i][1] * L);
        p.drawPath(path);
    }
    return img;
}

// The panel keeps a little transparency, 235 of 255, so it needs PNG. Its drawing uses fixed
// pixels and does not follow a change of the picture size.
QImage themePanel()
{
    QImage img = blank(599, 160);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, 598, 159);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x1c, 0x23, 0x32, 235));
    g.setColorAt(1, QColor(0x14, 0x1a, 0x26, 235));
    p.setPen(QPen(kLine, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(accentGradient(QPointF(0, 30), QPointF(0, 130)));
    p.drawRoundedRect(QRectF(12, 40, 4, 91), 2, 2);
    p.fillRect(QRectF(30, 84, 540, 1), withAlpha(kLine, 200));
    return img;
}

QImage circleButton(const QImage &background, const QRect &where, bool pressed)
{
    // The corners outside the circle show the background. They must come from the place where the
    // button will sit, because the file is a BMP and cannot be transparent.
    QImage tile = tileFrom(background, where);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(tile.rect()).adjusted(2, 2, -2, -2);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, pressed ? kAccent.lighter(115) : kAccent);
    g.setColorAt(1, pressed ? kAccent2.lighter(115) : kAccent2);
    p.setPen(pressed ? QPen(withAlpha(Qt::white, 200), 2) : Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(r);
    // A 54-pixel tile leaves a circle of 50 and an icon box of 24 by 24. The uneven 12 and 14
    // raise the icon one pixel above the centre.
    iconDownload(p, r.adjusted(13, 12, -13, -14), Qt::white);
    return tile;
}

QImage warnButton(const QImage &background, const QRect &where, bool pressed)
{
    QImage tile = tileFrom(background, where);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(tile.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(pressed ? kWarn : withAlpha(kWarn, 140), 1.5));
    p.setBrush(pressed ? withAlpha(kWarn, 60) : withAlpha(kTile, 200));
    p.drawEllipse(r);
    // The 43-pixel tile gives a circle of 40 and an icon box of 20 by 20, raised by one pixel
    // through the uneven 9 and 11.
    iconReport(p, r.adjusted(10, 9, -10, -11), pressed ? QColor(Qt::white) : kWarn);
    return tile;
}

QImage arrowButton(bool right, bool pressed)
{
    QImage img = blank(32, 62);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, 30, 60);
    p.setPen(QPen(pressed ? withAlpha(kAccent, 200) : withAlpha(kLine, 255), 1));
    p.setBrush(pressed ? withAlpha(kAccent, 70) : withAlpha(kTile, 190));
    p.drawRoundedRect(r, 15, 15);
    p.setPen(roundPen(pressed ? QColor(Qt::white) : kIcon, 3));
    // The sign mirrors the chevron about x = 16. To the right it runs 12, 21, 12 and to the left
    // 20, 11, 20.
    const qreal d = right ? 1 : -1;
    QPainterPath chevron;
    chevron.moveTo(16 - 4 * d, 21);
    chevron.lineTo(16 + 5 * d, 31);
    chevron.lineTo(16 - 4 * d, 41);
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
    return img;
}

QImage closeButton(bool pressed)
{
    QImage img = blank(18, 17);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(kDanger);
        // The circle and the cross share the centre (9, 8.5). In the released state there is no
        // circle, just the cross on a transparent ground.
        p.drawEllipse(QRectF(0.5, 0, 17, 17));
    }
    p.setPen(roundPen(pressed ? QColor(Qt::white) : kIcon, 1.8));
    p.drawLine(QPointF(5.5, 5), QPointF(12.5, 12));
    p.drawLine(QPointF(12.5, 5), QPointF(5.5, 12));
    return img;
}

QImage dialogTitle()
{
    QImage img = blank(421, 31);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 31);
    g.setColorAt(0, kSideTop.lighter(112));
    g.setColorAt(1, kSideTop);
    p.fillRect(img.rect(), g);
    QLinearGradient rule(0, 0, 421, 0);
    rule.setColorAt(0, kAccent);
    rule.setColorAt(1, withAlpha(kAccent2, 60));
    // Covers the last two of the 31 rows; the mark, from row 6 to row 24, stays clear of it.
    p.fillRect(QRect(0, 29, 421, 2), rule);
    paintMark(p, QRectF(8, 6, 18, 18));
    return img;
}

QImage designerBackground()
{
    QImage img = blank(1024, 700);
    fillBackground(img);
    QPainter p(&img);
    // title band
    QLinearGradient title(0, 0, 0, 41);
    title.setColorAt(0, kSideTop.lighter(110));
    title.setColorAt(1, kSideTop);
    p.fillRect(QRect(0, 0, 1024, 41), title);
    QLinearGradient rule(0, 0, 1024, 0);
    rule.setColorAt(0, withAlpha(kAccent, 0));
    rule.setColorAt(0.5, withAlpha(kAccent, 200));
    rule.setColorAt(1, withAlpha(kAccent2, 0));
    p.fillRect(QRect(0, 40, 1024, 1), rule);
    // Smoothing is switched on after the straight bands are filled; the mark is what needs it.
    p.setRenderHint(QPainter::Antialiasing);
    paintMark(p, QRectF(10, 8, 25, 25));
    // tool band; uniform across, so button pictures cut from it fit anywhere
    QLinearGradient tools(0, 41, 0, 137);
    tools.setColorAt(0, kSideTop);
    tools.setColorAt(1, kSideBottom);
    // Covers rows 41 to 136, and the line below then takes the last of them. A 93-pixel tool
    // button cut at row 42 ends at row 134 and stays clear of that line.
    p.fillRect(QRect(0, 41, 1024, 96), tools);
    p.fillRect(QRect(0, 136, 1024, 1), kLine);
    return img;
}

QImage smallSquareButton(const QImage &background, const QRect &where, bool pressed)
{
    QImage tile = tileFrom(background, where);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    // Fixed for a tile of 22 by 22, so the rectangle passed in must have that size.
    const QRectF r(0.5, 0.5, 21, 21);
    p.setPen(QPen(pressed ? withAlpha(kAccent, 220) : kLine, 1));
    p.setBrush(pressed ? withAlpha(kAccent, 90) : kTile);
    p.drawRoundedRect(r, 5, 5);
    return tile;
}

// 16 x 16 alignment glyphs: a rule on one side and two bars against it.
QImage alignIcon(int side /* 0 top, 1 bottom, 2 left, 3 right */)
{
    QImage img = blank(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The glyph is drawn once, for the top side, and turned for the others. The calls apply to a
    // point in reverse: centre to the origin, turn, move back. With -90 degrees the rule at the
    // top ends up on the left.
    QTransform t;
    t.translate(8, 8);
    t.rotate(side == 0 ? 0 : side == 1 ? 180 : side == 2 ? -90 : 90);
    t.translate(-8, -8);
    p.setTransform(t);
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(1, 1, 14, 2), 1, 1);
    p.setBrush(kIcon);
    p.drawRoundedRect(QRectF(3, 4.5, 4, 10), 1, 1);
    p.drawRoundedRect(QRectF(9, 4.5, 4, 6), 1, 1);
    return img;
}

QImage treeIcon(bool open)
{
    QImage img = blank(22, 22);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(kAccent, 45));
    p.drawRoundedRect(QRectF(1, 1, 20, 20), 6, 6);
    p.setPen(roundPen(kAccent.darker(110), 2.2));
    QPainterPath chevron;
    // An open branch points down and a closed one to the right. Both chevrons stay near the centre
    // (11, 11) of the tile.
    if (open) {
        chevron.moveTo(6.5, 9);
        chevron.lineTo(11, 13.5);
        chevron.lineTo(15.5, 9);
    } else {
        chevron.moveTo(9, 6.5);
        chevron.lineTo(13.5, 11);
        chevron.lineTo(9, 15.5);
    }
    p.drawPath(chevron);
    return img;
}

// The palette's widget kinds: a dark tile with a glyph.
QImage kindIcon(const std::function<void(QPainter &, const QRectF &)> &glyph)
{
    QImage img = blank(42, 43);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1.5, 2, 39, 39);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x25, 0x2f, 0x44));
    g.setColorAt(1, QColor(0x18, 0x1f, 0x2e));
    p.setPen(QPen(withAlpha(kAccent, 150), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 9, 9);
    // The glyph gets a 25 by 25 box. Glyph functions use fixed pixel offsets within it, so
    // changing this size means checking them too.
    glyph(p, r.adjusted(7, 7, -7, -7));
    return img;
}

void glyphText(QPainter &p, const QRectF &r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(accentGradient(r.topLeft(), r.bottomRight()));
    p.drawRoundedRect(QRectF(r.left() + 2, r.top() + 2, r.width() - 4, 5), 1.5, 1.5);
    p.drawRoundedRect(QRectF(r.center().x() - 2.5, r.top() + 2, 5, r.height() - 4), 1.5, 1.5);
}

void glyphNumber(QPainter &p, const QRectF &r)
{
    // a seven-segment "8" pair, segments apart from each other
    p.setPen(roundPen(kAccent, 2.4));
    // The gap at both ends of a segment. The round cap of the 2.4 pen takes back 1.2 of it, so the
    // ink stops 0.4 short of the corner.
    const qreal g = 1.6;
    for (int d = 0; d < 2; ++d) {
        // A digit is 9 wide and the next one starts 13 further on, so the pair ends at 24 of the
        // 25 pixels.
        const qreal l = r.left() + 2 + d * 13, w = 9, t = r.top() + 2, h = r.height() - 4;
        for (qreal y : {t, t + h / 2, t + h})
            p.drawLine(QPointF(l + g, y), QPointF(l + w - g, y));
        for (qreal x : {l, l + w}) {
            p.drawLine(QPointF(x, t + g), QPointF(x, t + h / 2 - g));
            p.drawLine(QPointF(x, t + h / 2 + g), QPointF(x, t + h - g));
        }
    }
}

void glyphImage(QPainter &p, const QRectF &r)
{
    p.setPen(roundPen(kIcon, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.5, 2, -0.5, -2), 3, 3);
    QPainterPath hills;
    // Offsets are measured partly from the left and top, partly from the right and bottom; they
    // form hills only in a box of about 25 pixels.
    hills.moveTo(r.left() + 2, r.bottom() - 4);
    hills.lineTo(r.left() + 10, r.top() + 13);
    hills.lineTo(r.left() + 16, r.top() + 19);
    hills.lineTo(r.left() + 20, r.top() + 15);
    hills.lineTo(r.right() - 2, r.bottom() - 4);
    hills.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(accentGradient(r.topLeft(), r.bottomRight()));
    p.drawPath(hills);
    p.setBrush(kWarn);
    p.drawEllipse(QPointF(r.right() - 7, r.top() + 9), 2.6, 2.6);
}

void glyphProgress(QPainter &p, const QRectF &r)
{
    const QRectF bar(r.left(), r.center().y() - 5, r.width(), 10);
    p.setPen(QPen(kIcon, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(bar, 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(accentGradient(bar.topLeft(), bar.topRight()));
    // The filled part ends at 60% of the bar's width: in a 25-pixel box it goes from 2 to 15.
    p.drawRoundedRect(bar.adjusted(2, 2, -bar.width() * 0.4, -2), 3, 3);
}

void glyphClock(QPainter &p, const QRectF &r)
{
    p.setPen(roundPen(kIcon, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.center(), r.width() / 2 - 1, r.height() / 2 - 1);
    p.setPen(roundPen(kAccent, 2.4));
    // The hands show about four o'clock: the long one points straight up, the short one to the
    // lower right.
    p.drawLine(r.center(), r.center() + QPointF(0, -8));
    p.drawLine(r.center(), r.center() + QPointF(6, 3));
}

// ---- mouse cursor pictures -------------------------------------------------

// Classic cursor look: black shape with a white halo around it.
void cursorShape(QPainter &p, const QPainterPath &path)
{
    // The stroke is centred on the outline, so half of its 2.6 lies outside as a halo of 1.3. The
    // fill must come second to cover the inner half.
    p.strokePath(path, QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, Qt::black);
}

// Hands are drawn the other way round: white with a black outline.
void cursorHand(QPainter &p, const QPainterPath &path)
{
    p.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

// The point (x, y) is the tip of the arrow, and s scales the rest from there. At 1.05 the arrow is
// about 12 wide and 19 high.
QPainterPath arrowPath(qreal x, qreal y, qreal s)
{
    QPainterPath a;
    a.moveTo(x, y);
    a.lineTo(x, y + 16 * s);
    a.lineTo(x + 4 * s, y + 12 * s);
    a.lineTo(x + 7 * s, y + 18 * s);
    a.lineTo(x + 9.5 * s, y + 17 * s);
    a.lineTo(x + 6.5 * s, y + 11 * s);
    a.lineTo(x + 11.5 * s, y + 11 * s);
    a.closeSubpath();
    return a;
}

// A double-headed arrow along the x axis through the centre, length 2 * half.
QPainterPath doubleArrow(qreal half)
{
    // Drawn around the origin, to be placed with rotated. The heads take 5 at each end, so half
    // must be more than 5; 10.5 leaves a shaft of 11.
    QPainterPath a;
    a.moveTo(-half, 0);
    a.lineTo(-half + 5, -5);
    a.lineTo(-half + 5, -1.8);
    a.lineTo(half - 5, -1.8);
    a.lineTo(half - 5, -5);
    a.lineTo(half, 0);
    a.lineTo(half - 5, 5);
    a.lineTo(half - 5, 1.8);
    a.lineTo(-half + 5, 1.8);
    a.lineTo(-half + 5, 5);
    a.closeSubpath();
    return a;
}

// Turns the path about the origin first and then moves the origin to the given point, so it suits
// paths drawn around (0, 0). With 90 degrees and (12.5, 12.5), the tip at (10.5, 0) lands on
// (12.5, 23).
QPainterPath rotated(const QPainterPath &path, qreal degrees, const QPointF &at)
{
    QTransform t;
    t.translate(at.x(), at.y());
    t.rotate(degrees);
    return t.map(path);
}

// The path turned about a point of its own.
QPainterPath turned(const QPainterPath &path, qreal degrees, const QPointF &centre)
{
    // For paths already drawn at their final place: the centre goes to the origin, is turned there
    // and goes back. Turned by 180 degrees about (12.5, 12.5), a tip at (12.5, 2) lands on (12.5,
    // 23).
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    t.translate(-centre.x(), -centre.y());
    return t.map(path);
}

QPainterPath hourglass(const QRectF &r)
{
    QPainterPath h;
    h.moveTo(r.topLeft());
    h.lineTo(r.topRight());
    // The waist is 3 wide, not a single point, so the two halves stay joined in the fill.
    h.lineTo(r.center() + QPointF(1.5, 0));
    h.lineTo(r.bottomRight());
    h.lineTo(r.bottomLeft());
    h.lineTo(r.center() - QPointF(1.5, 0));
    h.closeSubpath();
    return h;
}

// A hand in a 16-unit box: palm and fingers, spread open or curled.
QPainterPath handPath(bool closed)
{
    QPainterPath h;
    h.addRoundedRect(QRectF(3.5, 6.5, 10, 8.5), 3.2, 3.2);
    for (int i = 0; i < 4; ++i) {
        // Closed fingers share one top at 5. Open ones reach higher, the middle two up to 1 and
        // the outer two up to 2.5.
        const qreal top = closed ? 5 : (i == 0 || i == 3 ? 2.5 : 1);
        // Four fingers of 2.5 side by side make up the palm's width of 10, and their lower ends
        // reach into the palm.
        h.addRoundedRect(QRectF(3.5 + i * 2.5, top, 2.5, 7), 1.25, 1.25);
    }
    if (!closed)
        h.addRoundedRect(QRectF(0.8, 8, 4, 2.6), 1.3, 1.3);
    return h.simplified();
}

// The name picks the drawing, and an unknown name gives an empty picture without an error.
// Coordinates are fixed pixels, so size must be the one paired with that name in paintAll: 25, 16
// for the two small hands, 32 for the arrow with an extra sign.
QImage cursorPicture(const QString &name, int size)
{
    QImage img = blank(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF m(size / 2.0, size / 2.0);
    if (name == "arrow") {
        cursorShape(p, arrowPath(5, 3, 1.05));
    } else if (name == "uparrow") {
        QPainterPath a;
        a.moveTo(12.5, 2);
        a.lineTo(19, 9.5);
        a.lineTo(15, 9.5);
        a.lineTo(15, 22);
        a.lineTo(10, 22);
        a.lineTo(10, 9.5);
        a.lineTo(6, 9.5);
        a.closeSubpath();
        cursorShape(p, a);
    } else if (name == "cross") {
        QPainterPath c;
        c.addRect(QRectF(11.5, 2, 2, 21));
        c.addRect(QRectF(2, 11.5, 21, 2));
        cursorShape(p, c.simplified());
    } else if (name == "wait") {
        cursorShape(p, hourglass(QRectF(6.5, 3, 12, 19)));
    } else if (name == "ibeam") {
        QPainterPath b;
        b.addRect(QRectF(8, 3, 9, 2));
        b.addRect(QRectF(8, 20, 9, 2));
        b.addRect(QRectF(11.5, 3, 2, 19));
        cursorShape(p, b.simplified());
    } else if (name == "sizev") {
        cursorShape(p, rotated(doubleArrow(10.5), 90, m));
    } else if (name == "sizeh") {
        cursorShape(p, rotated(doubleArrow(10.5), 0, m));
    } else if (name == "sizef") {
        cursorShape(p, rotated(doubleArrow(10.5), 45, m));
    } else if (name == "sizeb") {
        cursorShape(p, rotated(doubleArrow(10.5), -45, m));
    } else if (name == "sizeall") {
        // united merges the two arrows into one outline, so no halo line of one runs across the
        // other.
        cursorShape(p, rotated(doubleArrow(10.5), 0, m).united(rotated(doubleArrow(10.5), 90, m)));
    } else if (name == "vsplit" || name == "hsplit") {
        // Two level rules with an arrow head above and its half turn below. The other split cursor
        // is this same shape turned by 90 degrees, so a change here shows in both.
        QPainterPath s;
        s.addRect(QRectF(3, 10.5, 19, 1.6));
        s.addRect(QRectF(3, 13, 19, 1.6));
        QPainterPath up;
        up.moveTo(12.5, 2);
        up.lineTo(17, 7.5);
        up.lineTo(8, 7.5);
        up.closeSubpath();
        s.addPath(up);
        s.addPath(turned(up, 180, m));
        s = s.simplified();
        cursorShape(p, name == "vsplit" ? s : turned(s, 90, m));
    } else if (name == "hand") {
        // index finger up, the others curled, thumb at the side
        QPainterPath h;
        h.addRoundedRect(QRectF(8.5, 2, 3.4, 12), 1.7, 1.7);
        h.addRoundedRect(QRectF(7, 11, 12.5, 11.5), 3.5, 3.5);
        // The curled fingers step to the right by 2.7 and down by 0.6, so their tops fall away
        // from the index finger.
        for (int i = 0; i < 3; ++i)
            h.addRoundedRect(QRectF(11.6 + i * 2.7, 9 + i * 0.6, 2.8, 6), 1.4, 1.4);
        h.addRoundedRect(QRectF(4, 12.5, 5, 3.2), 1.6, 1.6);
        cursorHand(p, h.simplified());
    } else if (name == "forbidden") {
        QPainterPath f;
        f.addEllipse(m, 9.5, 9.5);
        QPainterPath hole;
        hole.addEllipse(m, 6.5, 6.5);
        f = f.subtracted(hole);
        QPainterPath bar;
        // The bar reaches 8 from the centre, between the ring's inner radius 6.5 and outer radius
        // 9.5. It therefore joins the ring without sticking out.
        bar.addRect(QRectF(-8, -1.6, 16, 3.2));
        f = f.united(rotated(bar, 45, m));
        cursorShape(p, f);
    } else if (name == "openhand") {
        cursorHand(p, handPath(false));
    } else if (name == "closedhand") {
        cursorHand(p, handPath(true));
    } else if (name == "whatsthis" || name == "busy") {
        cursorShape(p, arrowPath(3, 3, 1.05));
        if (name == "busy") {
            cursorShape(p, hourglass(QRectF(17, 14, 10, 15)));
        } else {
            QPainterPath q;
            q.moveTo(18, 12.5);
            q.cubicTo(18, 7.5, 28, 7.5, 28, 12.5);
            q.cubicTo(28, 16, 23, 16, 23, 20);
            // The question mark is an open curve that cursorShape would fill, so it is stroked
            // twice. White at 5.2 under black at 2.4 leaves a halo of 1.4. Its dot is a single
            // point made round by the pen's cap.
            p.setPen(QPen(Qt::white, 5.2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(q);
            p.drawPoint(QPointF(23, 25.5));
            p.setPen(QPen(Qt::black, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(q);
            p.drawPoint(QPointF(23, 25.5));
        }
    }
    return img;
}

// ---- all of it ---------------------------------------------------------------

void paintAll()
{
    // main window
    const QImage mainBg = mainBackground();
    save(mainBg, "images/main/mainBg.jpg");
    save(previewFrame(), "images/main/frame.png");
    save(themePanel(), "images/main/frame_599x160.png");

    struct Side {
        // The file names are fixed text, and their numbers do not steer the drawing: where alone
        // decides which piece is cut. setRelease_0_0, for example, is cut at (0, 280).
        const char *release, *press, *format;
        QRect where;
        IconPainter icon;
    };
    const Side sides[] = {
        {"editRelease_0_140_189x139", "editPress_0_140_189x139", "bmp", {0, 140, 189, 139}, iconPencil},
        {"setRelease_0_0_189x139", "setPress_0_0_189x139", "png", {0, 280, 189, 139}, iconGear},
        {"aboutRelease_0_420_189x139", "aboutPress_0_420_189x139", "bmp", {0, 420, 189, 139}, iconInfo},
    };
    for (const Side &s : sides) {
        for (bool pressed : {false, true}) {
            // A fresh tile for each state, since painting changes it and the pressed look must not
            // lie on top of the released one.
            QImage tile = tileFrom(mainBg, s.where);
            paintSideButton(tile, s.icon, pressed);
            save(tile, QString("images/main/%1.%2").arg(pressed ? s.press : s.release, s.format));
        }
    }
    // Lies in the side bar, whose colour changes just from top to bottom. The row must match the
    // place of use, while the column is free within the bar.
    save(warnButton(mainBg, {70, 640, 43, 43}, false), "images/main/warnRelease43x43.png");
    save(warnButton(mainBg, {70, 640, 43, 43}, true), "images/main/warnPress43x43.png");
    save(circleButton(mainBg, {936, 626, 54, 54}, false), "images/main/downRelease_936_626_54x54.bmp");
    save(circleButton(mainBg, {936, 626, 54, 54}, true), "images/main/downPress_936_626_54x54.bmp");
    save(arrowButton(false, false), "images/main/leftBtnRelease_275_302_32x62.png");
    save(arrowButton(false, true), "images/main/leftBtnPress_275_302_32x62.png");
    save(arrowButton(true, false), "images/main/rightBtnRelease_902_302_32x62.png");
    save(arrowButton(true, true), "images/main/rightBtnPress_902_302_32x62.png");

    // shared by every frameless window
    save(closeButton(false), "images/designer/closeRelease_972_12_18x17.png");
    save(closeButton(true), "images/designer/closePress_972_12_18x17.png");
    save(dialogTitle(), "images/setting/topMoveBg.png");
    {
        QImage icon = blank(64, 64);
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        paintMark(p, QRectF(2, 2, 60, 60));
        // The painter has to finish before the picture is read for saving.
        p.end();
        save(icon, "images/kvkit.png");
    }

    // theme editor
    const QImage designerBg = designerBackground();
    save(designerBg, "images/designer/designerBg.jpg");
    struct Tool {
        // Name, position and format go into the file name. The tile is cut at the point below,
        // which can differ: download has 595_42 in its name and is cut at x = 660.
        const char *name, *position, *format;
        QPoint at; // where the editor's form places the button
        IconPainter icon;
    };
    const Tool tools[] = {
        {"new", "0_42", "bmp", {0, 42}, iconNew},
        {"open", "91_42", "bmp", {91, 42}, iconFolder},
        {"save", "182_42", "png", {182, 42}, iconSave},
        {"select", "273_42", "png", {273, 42}, iconThemes},
        {"startup", "364_42", "bmp", {364, 42}, iconPlay},
        {"download", "595_42", "bmp", {660, 42}, iconDownload},
        {"cut", "273_42", "png", {570, 40}, iconCrop},
    };
    for (const Tool &t : tools) {
        // The index in this list is the state handed to paintToolButton, so the order Release,
        // Press, Hover is fixed. The select button alone has a hover picture.
        const QStringList states = QString(t.name) == "select" ? QStringList{"Release", "Press", "Hover"}
                                                               : QStringList{"Release", "Press"};
        for (int state = 0; state < states.size(); ++state) {
            QImage tile = tileFrom(designerBg, QRect(t.at, QSize(90, 93)));
            paintToolButton(tile, t.icon, state);
            // The first entry gives images/designer/newRelease_0_42_90x93.bmp. The size is written
            // out here and must follow the QSize above.
            save(tile, QString("images/designer/%1%2_%3_90x93.%4").arg(t.name, states[state], t.position, t.format));
        }
    }
    struct Align {
        const char *name, *position;
        // Column of the cut; the row is 66 for all four. The text in position goes just into the
        // file name.
        int x;
    };
    // The names enter the file names exactly as spelled, for example
    // buttomRelease_495_66_22x22.bmp, while the glyph further down is saved as align bottom.png.
    const Align aligns[] = {
        {"top", "464_66", 450}, {"buttom", "495_66", 480}, {"left", "525_66", 510}, {"right", "555_66", 540}};
    for (const Align &a : aligns) {
        for (bool pressed : {false, true}) {
            save(smallSquareButton(designerBg, QRect(a.x, 66, 22, 22), pressed),
                 QString("images/designer/%1%2_%3_22x22.bmp").arg(a.name, pressed ? "Press" : "Release", a.position));
        }
    }
    // The order must match the side numbers of alignIcon: 0 top, 1 bottom, 2 left, 3 right.
    const char *alignNames[] = {"top", "bottom", "left", "right"};
    for (int i = 0; i < 4; ++i)
        save(alignIcon(i), QString("images/DIY/align %1.png").arg(alignNames[i]));
    save(treeIcon(true), "images/DIY/tree on.png");
    save(treeIcon(false), "images/DIY/tree off.png");
    save(kindIcon(glyphText), "images/designer/plaintextedit.png");
    save(kindIcon(glyphNumber), "images/designer/lcdnumber.png");
    save(kindIcon(glyphImage), "images/designer/insertimage.png");
    save(kindIcon(glyphProgress), "images/designer/progress.png");
    save(kindIcon(glyphClock), "images/designer/datetimeedit.png");

    // the property panel's cursor choices
    const struct {
        // Serves both as the key for cursorPicture and as part of the file name. A name unknown
        // there would be saved as an empty picture.
        const char *name;
        int size;
    } cursors[] = {{"arrow", 25},     {"uparrow", 25},   {"cross", 25},     {"wait", 25},       {"ibeam", 25},
                   {"sizev", 25},     {"sizeh", 25},     {"sizef", 25},     {"sizeb", 25},      {"sizeall", 25},
                   {"vsplit", 25},    {"hsplit", 25},    {"hand", 25},      {"forbidden", 25},  {"openhand", 16},
                   {"closedhand", 16}, {"whatsthis", 32}, {"busy", 32}};
    for (const auto &c : cursors)
        save(cursorPicture(c.name, c.size), QString("qtpropertybrowser/images/cursor-%1.png").arg(c.name));
}

// Must run after paintAll, because it lists what save has recorded. The file is replaced as a
// whole, so entries added to it by hand are lost on the next run.
void writeQrc()
{
    QFile file(outDir + "/images.qrc");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    // Sorted in a copy, so the order of painting does not affect the resource file and it stays
    // easy to compare.
    QStringList files = written;
    files.sort();
    for (const QString &f : files)
        out << "    <file>" << f << "</file>\n";
    out << "</qresource>\n</RCC>\n";
}

} // namespace

int main(int argc, char *argv[])
{
    // Must be set before the application object is created, as Qt chooses its platform there. The
    // offscreen platform lets the tool run without a display; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object is built, because Qt removes the options it knows from
    // argc. Wrong usage returns 2, a failed write 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    // save and writeQrc depend on this, so it comes before both calls.
    outDir = QString::fromLocal8Bit(argv[1]);
    paintAll();
    writeQrc();
    std::printf("%d pictures written to %s\n", int(written.size()), qPrintable(outDir));
    return 0;
}
