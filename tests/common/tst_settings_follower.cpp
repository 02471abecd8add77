// The settings file followed by a look at it: what a change looks like to the follower, on a real
// file in a folder of the test's own.

#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "common/settings_follower.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

using namespace tickwin::common;

namespace {

enum class Change {
    Nothing,
    ProgramWrite,         // a write of the program: a new file in its place, at a new time
    ReplacedAtOldTime,    // a new file of the same size put in its place, the old time given it
    InPlaceAtOldTime,     // the file itself rewritten, its size and its old time left
    InPlaceWithinOneTick, // the same just after a write, as a second write within one tick does
    Removed,
};

timespec Modified(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return status.st_mtim;
}

bool SetModified(const QString& path, const timespec& time) {
    const timespec times[2] = {time, time};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

bool Rewrite(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.write(text) == text.size();
}

} // namespace

Q_DECLARE_METATYPE(Change)

class SettingsFollowerTest : public QObject {
    Q_OBJECT
private slots:
    void change_data();
    void change();
};

void SettingsFollowerTest::change_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<int>("sleepTime"); // as read after the second look

    QTest::newRow("nothing") << Change::Nothing << false << 10;
    QTest::newRow("a write of the program") << Change::ProgramWrite << true << 20;
    // Catches: the file's identity left out of what a look compares.
    QTest::newRow("replaced, same size, the old time") << Change::ReplacedAtOldTime << true << 20;
    // What a look does not read: the price of not reading the file at every look. Catches: the
    // file read at every look.
    QTest::newRow("rewritten in place, size and old time kept")
        << Change::InPlaceAtOldTime << false << 10;
    // Catches: a recent time taken as proof that nothing changed.
    QTest::newRow("rewritten in place within one tick of a write")
        << Change::InPlaceWithinOneTick << true << 20;
    QTest::newRow("removed") << Change::Removed << true << 120; // the designed interval
}

void SettingsFollowerTest::change() {
    QFETCH(Change, change);
    QFETCH(bool, seen);
    QFETCH(int, sleepTime);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();
    const QString path = SettingsFilePath(folder);
    const QByteArray before = "[USER]\r\nSleepTime=10\r\n";
    const QByteArray after = "[USER]\r\nSleepTime=20\r\n";
    QVERIFY(Rewrite(path, before));
    // A file written long ago, unless the change is one that comes right after a write: its time
    // then stays ahead of the clock however long the test waits for the processor.
    timespec old = Modified(path);
    old.tv_sec += change == Change::InPlaceWithinOneTick ? 60 : -60;
    QVERIFY(SetModified(path, old));

    SettingsFollower follower(folder);
    QCOMPARE(follower.settings().wholeSeconds(keys::SleepTime), 10);
    QVERIFY(!follower.follow());

    switch (change) {
    case Change::Nothing:
        break;
    case Change::ProgramWrite:
        WriteSetting(keys::SleepTime, QStringLiteral("20"), folder);
        break;
    case Change::ReplacedAtOldTime: {
        const QString beside = path + QStringLiteral(".new");
        QVERIFY(Rewrite(beside, after));
        QVERIFY(SetModified(beside, old));
        QVERIFY(::rename(QFile::encodeName(beside).constData(),
                         QFile::encodeName(path).constData()) == 0);
        break;
    }
    case Change::InPlaceAtOldTime:
    case Change::InPlaceWithinOneTick:
        QVERIFY(Rewrite(path, after));
        QVERIFY(SetModified(path, old));
        break;
    case Change::Removed:
        QVERIFY(QFile::remove(path));
        break;
    }

    QCOMPARE(follower.follow(), seen);
    QCOMPARE(follower.settings().wholeSeconds(keys::SleepTime), sleepTime);
}

QTEST_GUILESS_MAIN(SettingsFollowerTest)
#include "tst_settings_follower.moc"
