// Draws the program's pictures: the 600 x 600 background (a blue tiled pattern, darkest at the
// edges and lightest at the centre) and the 32 x 32 icon. Run: generate_resources OUTPUT_FOLDER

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

QImage Icon() {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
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
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // image format plugins (JPEG) are found through it
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_resources OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!Background().save(folder + QStringLiteral("/background.jpg"), "JPG", 90) ||
        !Icon().save(folder + QStringLiteral("/icon.png"), "PNG")) {
        std::fprintf(stderr, "generate_resources: cannot write the pictures to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
