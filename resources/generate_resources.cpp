// Draws the program's pictures: the 600 x 600 background (a blue tiled pattern, darkest at the
// edges and lightest at the centre) and the 32 x 32 icon in 16 colours (icon.png), with the same
// drawing at the icon theme's sizes (icon-16.png .. icon-256.png).
// Run: generate_resources OUTPUT_FOLDER

#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kBackgroundSize = 600;
constexpr int kTile = 30;

QColor Mix(const QColor& a, const QColor& b, double t) {
    const auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()));
}

QImage Background() {
    const QColor edge(0x12, 0x2C, 0x7A);
    const QColor centre(0xDC, 0xEA, 0xFF);
    const double half = kBackgroundSize / 2.0;
    QImage image(kBackgroundSize, kBackgroundSize, QImage::Format_RGB32);
    for (int y = 0; y < kBackgroundSize; ++y) {
        for (int x = 0; x < kBackgroundSize; ++x) {
            // 0 at the centre, 1 on every edge (corners included).
            const double d = std::min(1.0, std::hypot(x + 0.5 - half, y + 0.5 - half) / half);
            QColor c = Mix(centre, edge, std::pow(d, 1.4));
            const int lx = x % kTile;
            const int ly = y % kTile;
            if (lx == 0 || ly == 0)
                c = c.darker(135); // grout
            else if (lx <= 2 || ly <= 2)
                c = Mix(c, Qt::white, 0.22); // lit bevel
            else if (lx >= kTile - 2 || ly >= kTile - 2)
                c = c.darker(115); // shaded bevel
            else if (std::abs(lx - kTile / 2) + std::abs(ly - kTile / 2) < kTile / 4)
                c = Mix(c, Qt::white, 0.08); // a faint diamond in each tile
            image.setPixelColor(x, y, c);
        }
    }
    return image;
}

// The icon's 16 colours, transparency included: the face's gradient in six steps, its outline,
// the price line, the dot and the blends their edges need.
const QList<QRgb> kIconPalette = {
    qRgba(0, 0, 0, 0),      qRgb(0x0A, 0x1A, 0x4A), qRgb(0x4A, 0x7D, 0xE8), qRgb(0x3F, 0x6D, 0xD1),
    qRgb(0x34, 0x5D, 0xBA), qRgb(0x29, 0x4C, 0xA3), qRgb(0x1E, 0x3C, 0x8C), qRgb(0x12, 0x2C, 0x7A),
    qRgb(0xFF, 0xFF, 0xFF), qRgb(0xFD, 0xF4, 0x55), qRgb(0xA4, 0xBD, 0xF3), qRgb(0x7A, 0x93, 0xC8),
    qRgb(0x6F, 0x95, 0xEB), qRgb(0x4A, 0x62, 0xA8), qRgb(0xB8, 0xB0, 0x6A), qRgb(0x8A, 0x83, 0x40),
};

// The icon drawn for a square of size pixels (designed at 32) in the 16 colours.
QImage Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    QLinearGradient face(0, 0, 0, 32);
    face.setColorAt(0, QColor(0x4A, 0x7D, 0xE8));
    face.setColorAt(1, QColor(0x12, 0x2C, 0x7A));
    p.setPen(QPen(QColor(0x0A, 0x1A, 0x4A), 1));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
    // A rising price line over three faint grid lines.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    for (int y : {9, 16, 23})
        p.drawLine(QPointF(5, y + 0.5), QPointF(27, y + 0.5));
    QPainterPath line;
    line.moveTo(5, 24);
    line.lineTo(11, 18);
    line.lineTo(16, 21);
    line.lineTo(21, 12);
    line.lineTo(27, 7);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFD, 0xF4, 0x55));
    p.drawEllipse(QPointF(27, 7), 2.6, 2.6);
    p.end();
    // Each pixel takes the nearest palette colour: no dithering, which would speckle so small
    // a picture.
    return image.convertToFormat(QImage::Format_ARGB32)
        .convertToFormat(QImage::Format_Indexed8, kIconPalette,
                         Qt::ThresholdDither | Qt::ThresholdAlphaDither | Qt::AvoidDither);
}

// The sizes of the icon theme folders the desktops look in; 32 is the window's own icon.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // image format plugins (JPEG) are found through it
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_resources OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = Background().save(folder + QStringLiteral("/background.jpg"), "JPG", 90) &&
              Icon(32).save(folder + QStringLiteral("/icon.png"), "PNG");
    for (int size : kIconSizes)
        ok = ok && Icon(size).save(folder + QStringLiteral("/icon-%1.png").arg(size), "PNG");
    if (!ok) {
        std::fprintf(stderr, "generate_resources: cannot write the pictures to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
