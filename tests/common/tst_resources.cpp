// The embedded pictures are there, of the right size, and the background is lightest at the
// centre and darkest at the edges.

#include "resources/resources.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>

class ResourcesTest : public QObject {
    Q_OBJECT
private slots:
    void background();
    void icon();
    void desktopFile();
};

void ResourcesTest::background() {
    const QImage image(tickwin::resources::kBackground);
    QCOMPARE(image.size(), QSize(600, 600));
    const QColor centre = image.pixelColor(300, 300);
    QCOMPARE_GE(centre.blue(), centre.red());
    QCOMPARE_GE(centre.blue(), centre.green());
    for (const QPoint edge :
         {QPoint(300, 4), QPoint(4, 300), QPoint(595, 300), QPoint(300, 595), QPoint(4, 4)}) {
        const QColor c = image.pixelColor(edge);
        QCOMPARE_GT(c.blue(), c.red()); // blue
        QCOMPARE_GT(c.blue(), c.green());
        QCOMPARE_LT(c.lightness(), centre.lightness() - 80);
    }
}

void ResourcesTest::icon() {
    tickwin::resources::Init(); // harmless on top of the automatic registration
    const QImage image(tickwin::resources::kIcon);
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(image.hasAlphaChannel());
    // The design's 16 colours, every fully transparent pixel counted as one colour.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            colours.insert(qAlpha(pixel) == 0 ? 0 : pixel);
        }
    QCOMPARE_LE(colours.size(), 16);
    QVERIFY(colours.contains(0));   // transparent corners
    QCOMPARE_GE(colours.size(), 8); // still a drawing, not a blot
}

void ResourcesTest::desktopFile() {
    // The source tree always holds the file: a missing one is a fault, not a reason to skip.
    const QString source = qEnvironmentVariable("TICKWIN_SOURCE_DIR");
    QVERIFY2(!source.isEmpty(), "TICKWIN_SOURCE_DIR is not set");
    QFile file(source + QStringLiteral("/resources/tickwin.desktop"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + " is missing"));
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const char* line : {"[Desktop Entry]", "Name=tickwin", "Exec=tickwin", "Icon=tickwin"})
        QVERIFY2(lines.contains(line), line);
}

QTEST_GUILESS_MAIN(ResourcesTest)
#include "tst_resources.moc"
