// The embedded pictures are there, of the right size, and the background is lightest at the
// centre and darkest at the edges.

#include "resources/resources.h"

#include <QFile>
#include <QImage>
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
    QVERIFY(centre.blue() >= centre.red() && centre.blue() >= centre.green());
    for (const QPoint edge :
         {QPoint(300, 4), QPoint(4, 300), QPoint(595, 300), QPoint(300, 595), QPoint(4, 4)}) {
        const QColor c = image.pixelColor(edge);
        QVERIFY(c.blue() > c.red() && c.blue() > c.green()); // blue
        QVERIFY(c.lightness() < centre.lightness() - 80);
    }
}

void ResourcesTest::icon() {
    tickwin::resources::Init(); // harmless on top of the automatic registration
    const QImage image(tickwin::resources::kIcon);
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(image.hasAlphaChannel());
}

void ResourcesTest::desktopFile() {
    QFile file(qEnvironmentVariable("TICKWIN_SOURCE_DIR") +
               QStringLiteral("/resources/tickwin.desktop"));
    if (!file.exists())
        QSKIP("TICKWIN_SOURCE_DIR is not set");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const char* line : {"[Desktop Entry]", "Name=tickwin", "Exec=tickwin", "Icon=tickwin"})
        QVERIFY2(lines.contains(line), line);
}

QTEST_GUILESS_MAIN(ResourcesTest)
#include "tst_resources.moc"
