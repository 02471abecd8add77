// The Debian package as a user gets it: built with CPack from this build, checked by Debian's
// own checker, unpacked into a temporary root, its desktop entry and metainfo validated, its
// manual pages read, and its own tickwin-cli run from there against the simulated broker.
#include "broker_sim_process.h"
#include "child_process.h"
#include "temp_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using tickwin::testing::BrokerSimProcess;
using tickwin::testing::TempSettings;

namespace {

using Run = tickwin::testing::ChildRun;

// Generous: the package build strips the programs and asks dpkg-shlibdeps about every library.
Run Start(const QString& program, const QStringList& args, int timeoutMs = 300000) {
    return tickwin::testing::RunChild(program, args, {}, timeoutMs);
}

} // namespace

class TestPackage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fileName();
    void depends_data();
    void depends();
    void contents_data();
    void contents();
    void iconSizes_data();
    void iconSizes();
    void desktopEntryValid();
    void metainfoValid();
    void lintianAcceptsIt();
    void manualPageIsItsHelp_data();
    void manualPageIsItsHelp();
    void unpackedCliReadsQuotes();

private:
    QString field(const char* name) const;

    QTemporaryDir m_dir;
    QString m_deb;
    QString m_root;
};

void TestPackage::initTestCase() {
    const QString build = qEnvironmentVariable("TICKWIN_BUILD_DIR");
    QVERIFY2(!build.isEmpty(), "TICKWIN_BUILD_DIR is not set");
    QVERIFY(m_dir.isValid());
    const Run cpack = Start(QStringLiteral("cpack"),
                            {"--config", build + "/CPackConfig.cmake", "-B", m_dir.path()});
    QVERIFY2(cpack.exitCode == 0, cpack.out + cpack.err);
    const QStringList debs = QDir(m_dir.path()).entryList({"*.deb"}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    m_deb = m_dir.filePath(debs[0]);
    m_root = m_dir.filePath(QStringLiteral("root"));
    const Run unpack = Start(QStringLiteral("dpkg-deb"), {"-x", m_deb, m_root});
    QVERIFY2(unpack.exitCode == 0, unpack.err);
}

QString TestPackage::field(const char* name) const {
    return QString::fromUtf8(Start(QStringLiteral("dpkg-deb"), {"-f", m_deb, name}).out).trimmed();
}

void TestPackage::fileName() {
    QCOMPARE(field("Package"), QStringLiteral("tickwin"));
    QCOMPARE(field("Architecture"), QStringLiteral("amd64"));
    QCOMPARE(QFileInfo(m_deb).fileName(),
             QStringLiteral("tickwin_%1_amd64.deb").arg(field("Version")));
}

void TestPackage::depends_data() {
    QTest::addColumn<QByteArray>("relation");
    QTest::addColumn<QString>("package");
    // The fonts the windows are laid out for, and what dpkg-shlibdeps finds for the libraries.
    for (const char* package :
         {"fonts-ipafont-mincho", "fonts-ipafont-gothic", "qt6-translations-l10n", "libqt6widgets6",
          "libqt6network6", "libgumbo1", "libc6"})
        QTest::newRow(package) << QByteArray("Depends") << QString::fromLatin1(package);
    // Left out, a Wayland session without XWayland could not show a window at all.
    QTest::newRow("qt6-wayland") << QByteArray("Recommends") << QStringLiteral("qt6-wayland");
}

void TestPackage::depends() {
    QFETCH(QByteArray, relation);
    QFETCH(QString, package);
    const QStringList depends = field(relation.constData()).split(QStringLiteral(", "));
    const bool listed = std::any_of(depends.begin(), depends.end(), [&](const QString& entry) {
        return entry == package || entry.startsWith(package + QStringLiteral(" ("));
    });
    QVERIFY2(listed, qPrintable(depends.join(QStringLiteral(", "))));
}

void TestPackage::contents_data() {
    QTest::addColumn<QString>("path");
    for (const char* path :
         {"usr/bin/tickwin", "usr/bin/tickwin-cli", "usr/share/applications/tickwin.desktop",
          "usr/share/metainfo/org.example.tickwin.metainfo.xml", "usr/share/doc/tickwin/copyright",
          "usr/share/doc/tickwin/changelog.gz", "usr/share/man/man1/tickwin.1.gz",
          "usr/share/man/man1/tickwin-cli.1.gz"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestPackage::contents() {
    QFETCH(QString, path);
    const QFileInfo file(m_root + u'/' + path);
    QVERIFY2(file.isFile(), qPrintable(path));
    QCOMPARE_GT(file.size(), 0);
    if (path.startsWith(QStringLiteral("usr/bin/")))
        QVERIFY(file.isExecutable());
}

void TestPackage::iconSizes_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TestPackage::iconSizes() {
    QFETCH(int, size);
    const QString path =
        QStringLiteral("%1/usr/share/icons/hicolor/%2x%2/apps/tickwin.png").arg(m_root).arg(size);
    const QImage icon(path);
    QVERIFY2(!icon.isNull(), qPrintable(path));
    QCOMPARE(icon.size(), QSize(size, size));
}

void TestPackage::desktopEntryValid() {
    const Run run = Start(QStringLiteral("desktop-file-validate"),
                          {m_root + "/usr/share/applications/tickwin.desktop"});
    QVERIFY2(run.exitCode == 0 && run.out.isEmpty() && run.err.isEmpty(), run.out + run.err);
}

void TestPackage::metainfoValid() {
    const Run run = Start(QStringLiteral("appstreamcli"),
                          {"validate", "--no-net", "--pedantic",
                           m_root + "/usr/share/metainfo/org.example.tickwin.metainfo.xml"});
    QVERIFY2(run.exitCode == 0, run.out + run.err);
}

// No error and no warning; lintian's informational tags are not asked about.
void TestPackage::lintianAcceptsIt() {
    const Run run =
        Start(QStringLiteral("lintian"), {"--allow-root", "--fail-on", "error,warning", m_deb});
    qInfo("%s", run.out.constData());
    QVERIFY2(run.exitCode == 0 && !run.out.contains("E: ") && !run.out.contains("W: "),
             run.out + run.err);
}

void TestPackage::manualPageIsItsHelp_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("tickwin-cli") << "tickwin-cli";
    QTest::newRow("tickwin") << "tickwin";
}

// Each program's manual page holds every line of its --help, so the two cannot drift apart.
void TestPackage::manualPageIsItsHelp() {
    QFETCH(QString, program);
    const Run man =
        Start(QStringLiteral("sh"),
              {"-c", "zcat \"$0\"", m_root + "/usr/share/man/man1/" + program + ".1.gz"});
    QVERIFY2(man.exitCode == 0, man.err);
    const auto words = [](QString text) {
        text.remove(QStringLiteral("\\fB"))
            .remove(QStringLiteral("\\fR"))
            .remove(QStringLiteral("\\fI"))
            .remove(QStringLiteral("\\,"))
            .remove(QStringLiteral("\\/"));
        text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        return text.simplified();
    };
    QString page;
    // The text of the page, with its section headings and bold words (.SH, .B) but no other
    // requests.
    static const QRegularExpression request(QStringLiteral("^\\.(SH|B) "));
    for (const QString& line : QString::fromUtf8(man.out).split(u'\n')) {
        if (request.match(line).hasMatch())
            page += line.section(u' ', 1) + u' ';
        else if (!line.startsWith(u'.'))
            page += line + u' ';
    }
    page = words(page);
    const Run help = Start(m_root + "/usr/bin/" + program, {"--help"});
    QCOMPARE(help.exitCode, 0);
    const QStringList lines = QString::fromUtf8(help.out).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE_GT(lines.size(), 4);
    // help2man makes the forms after "Usage:" and "or:" the page's SYNOPSIS, one a line.
    static const QRegularExpression form(QStringLiteral("^(Usage|  or):  ?"));
    const QString synopsis =
        page.section(QStringLiteral("SYNOPSIS "), 1).section(QStringLiteral(" DESCRIPTION "), 0, 0);
    QVERIFY(lines[0].startsWith("Usage: " + program + ' '));
    for (const QString& line : lines) {
        const bool isForm = form.match(line).hasMatch();
        // help2man makes "Options:" the heading of its section.
        const QString text = line == QLatin1String("Options:") ? QStringLiteral("OPTIONS")
                                                               : words(QString(line).remove(form));
        QVERIFY2((isForm ? synopsis : page).contains(text), qPrintable(line));
    }
}

// The unpacked program, not the build's, reads a quote through the simulator.
void TestPackage::unpackedCliReadsQuotes() {
    TempSettings settings; // the child inherits XDG_CONFIG_HOME
    BrokerSimProcess sim;
    QVERIFY(sim.startFor(settings.folder()));
    const Run run = Start(m_root + "/usr/bin/tickwin-cli", {"quote", "4755"}, 60000);
    QVERIFY2(run.exitCode == 0, run.err);
    const QJsonObject line = QJsonDocument::fromJson(run.out.trimmed()).object();
    QCOMPARE(line["code"].toString(), QStringLiteral("4755"));
    QCOMPARE(line["name"].toString(), QStringLiteral(u"楽天グループ"));
    QVERIFY(!line["price"].toString().trimmed().isEmpty());
    QCOMPARE(sim.requestCount(QStringLiteral("/ETGate/quote")), 1);
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
