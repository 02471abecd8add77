// The day's history file: its lines as a spreadsheet reads them, only when asked for, and whole
// even when a writer is killed in the middle of one.
#include "common/setting_writes.h"
#include "common/settings.h"
#include "history/history_file.h"
#include "history/history_line.h"
#include "temp_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using tickwin::common::operator""_code;
using namespace tickwin;
using namespace tickwin::history;
using namespace tickwin::quotes;
// Q_DECLARE_METATYPE has to stand outside every namespace and before the first addColumn or QFETCH
// of the type, because the test tables store their cells as Qt meta-types.
Q_DECLARE_METATYPE(HistoryEntry)

namespace {

// The expected texts below spell this moment out, in the file name 2026-12-14.csv and in each
// line's first field, so changing it means changing them too.
const QDateTime kTime(QDate(2026, 12, 14), QTime(14, 3, 12));
// The UTF-8 byte order mark. Expected files carry it once, before the header, never at the start
// of a later line.
const QByteArray kBom("\xEF\xBB\xBF");

using tickwin::quotes::Decimal;
using tickwin::quotes::ReadNumbers;

// The numbers of the default texts below, written out.
const ReadNumbers kNumbers{Decimal::FromWhole(3150), Decimal::FromWhole(15),
                           Decimal::FromUnits(4800), Decimal::FromWhole(1234500)};

// The code, the volume text and the login "OK" are the same for every entry. A caller that changes
// the price or change text must pass matching numbers as well, since the default ones belong to
// "3,150" and "+15 (+0.48%)"; a Decimal unit is a ten-thousandth, so 4800 units are 0.48.
HistoryEntry Entry(const QString& name, const QString& price = QStringLiteral("3,150"),
                   const QString& change = QStringLiteral("+15 (+0.48%)"),
                   const ReadNumbers& numbers = kNumbers) {
    return {
        kTime,  "4755"_code, name, price, change, QStringLiteral("1,234,500"), QStringLiteral("OK"),
        numbers};
}

// A file that cannot be opened gives the same empty bytes as an empty one, so a missing file shows
// up as a failed comparison with the expected content.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QTest pairs each test with its _data function by name and runs init and cleanup around every
// row, so each row starts with no history file. A row must therefore write whatever it wants to
// find.
class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lines_data();
    void lines();
    void codeField_data();
    void codeField();
    void onlyWhenAsked_data();
    void onlyWhenAsked();
    void lineBreaksInAText_data();
    void lineBreaksInAText();
    void partLineOfAKilledWriterIsCut();
    void writerKilledMidRun();
    void olderLines_data();
    void olderLines();
    void columnsOfTheFile_data();
    void columnsOfTheFile();

private:
    // Removed with its content on reset; XDG_DATA_HOME points here while a test runs.
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<testing::TempSettings> m_settings;
};

void TestHistory::init() {
    m_data = std::make_unique<QTemporaryDir>();
    // HistoryFilePath finds its folder through this variable, so it must be set before a test asks
    // for a path; otherwise lines would land in the user's own history.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
    m_settings = std::make_unique<testing::TempSettings>();
}

void TestHistory::cleanup() {
    m_settings.reset();
    m_data.reset();
    qunsetenv("XDG_DATA_HOME");
}

void TestHistory::lines_data() {
    QTest::addColumn<HistoryEntry>("entry");
    QTest::addColumn<QString>("line");
    // Catches: a number column written with grouping or the guard's apostrophe (a spreadsheet
    // reads text again); the percentage's sign lost; an absent number written as 0.
    QTest::newRow("a read: grouped numbers quoted, the numbers plain")
        << Entry(QStringLiteral(u"楽天グループ"))
        << QStringLiteral(u"2026-12-14 14:03:12,4755,楽天グループ,\"3,150\",'+15 (+0.48%),"
                          u"\"1,234,500\",OK,3150,15,0.48,1234500");
    // The percentage is given in ten-thousandths: -25600 units are -2.56.
    QTest::newRow("a falling change keeps its sign behind the apostrophe, and as a number")
        << Entry(QStringLiteral("n"), QStringLiteral("152"), QStringLiteral("-4 (-2.56%)"),
                 {Decimal::FromWhole(152), Decimal::FromWhole(-4), Decimal::FromUnits(-25600),
                  Decimal::FromWhole(1234500)})
        << QStringLiteral(
               "2026-12-14 14:03:12,4755,n,152,'-4 (-2.56%),\"1,234,500\",OK,152,-4,-2.56,1234500");
    QTest::newRow("quotes and a comma in a name")
        << Entry(QStringLiteral("a \"b\", c"))
        << QStringLiteral("2026-12-14 14:03:12,4755,\"a \"\"b\"\", c\",\"3,150\","
                          "'+15 (+0.48%),\"1,234,500\",OK,3150,15,0.48,1234500");
    // The guard's apostrophe goes inside the quotes when the field needs them, and "@1" gets one
    // without quotes. An empty change gets none, and the three absent numbers leave three empty
    // fields before the volume.
    QTest::newRow("a name a spreadsheet would run as a formula; no price, no change")
        << Entry(QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("@1"), QString(),
                 {{}, {}, {}, Decimal::FromWhole(1234500)})
        << QStringLiteral("2026-12-14 14:03:12,4755,\"'=HYPERLINK(\"\"x\"\")\",'@1,,"
                          "\"1,234,500\",OK,,,,1234500");
}

// Checks both directions: the entry gives exactly this line, and the line gives back an equal
// entry, with quoting and apostrophes undone.
void TestHistory::lines() {
    QFETCH(HistoryEntry, entry);
    QFETCH(QString, line);
    QCOMPARE(EncodeHistoryLine(entry), line);
    // The decoder is given the line with its line end here and without it in the other tests; both
    // must read.
    const std::optional<HistoryEntry> back = DecodeHistoryLine(line + u'\n');
    QVERIFY(back.has_value());
    QCOMPARE(*back, entry);
    QVERIFY(!DecodeHistoryLine(HistoryHeader()));
    // Every row ends in 1234500, so cutting three characters and adding a quote makes the last
    // field 1234", which must be refused rather than read as 1234.
    QVERIFY(!DecodeHistoryLine(line.left(line.size() - 3) + u'"'));
}

// The code column: the code as the record carries it, and the number older files hold.
void TestHistory::codeField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QString>("code");
    QTest::newRow("a digit code") << "4755" << true << "4755";
    QTest::newRow("a leading zero written as typed") << "0123" << true << "0123";
    QTest::newRow("a letter code") << "130A" << true << "130A";
    // A number is padded to four digits, 123 becoming 0123, while 0 alone stands for no code and
    // 12345 is refused.
    QTest::newRow("an older file's number") << "123" << true << "0123";
    QTest::newRow("an older file's code 0: none") << "0" << true << "";
    QTest::newRow("no code") << "" << true << "";
    QTest::newRow("no code, no number") << "12x4" << false << "";
    QTest::newRow("a number beyond four digits") << "12345" << false << "";
}

void TestHistory::codeField() {
    QFETCH(QString, field);
    QFETCH(bool, reads);
    QFETCH(QString, code);
    const std::optional<HistoryEntry> entry =
        DecodeHistoryLine(QStringLiteral("2026-12-14 14:03:12,%1,n,1,+1,2,OK").arg(field));
    QCOMPARE(entry.has_value(), reads);
    if (!entry)
        return;
    QCOMPARE(tickwin::common::CodeText(entry->code), code);
    // An older file's 123 is thus written again as 0123. An empty code is left out because the
    // prefix would then match whatever code was written.
    if (!code.isEmpty()) // written back in the form it travels in
        QVERIFY(
            EncodeHistoryLine(*entry).startsWith(QStringLiteral("2026-12-14 14:03:12,") + code));
}

void TestHistory::onlyWhenAsked_data() {
    QTest::addColumn<QString>("historyOn");
    QTest::addColumn<bool>("goodRead");
    QTest::addColumn<bool>("written");
    QTest::newRow("no HistoryOn key writes nothing") << QString() << true << false;
    QTest::newRow("HistoryOn 0 writes nothing") << "0" << true << false;
    QTest::newRow("HistoryOn yes is not 1 and writes nothing") << "yes" << true << false;
    QTest::newRow("HistoryOn 1 writes a good read") << "1" << true << true;
    QTest::newRow("HistoryOn 1 writes no read without a name") << "1" << false << false;
}

void TestHistory::onlyWhenAsked() {
    QFETCH(QString, historyOn);
    QFETCH(bool, goodRead);
    QFETCH(bool, written);
    const QString folder = m_settings->folder();
    // An empty cell leaves the key out altogether, which is a different case from a key holding 0.
    if (!historyOn.isEmpty())
        common::WriteSetting(QStringLiteral("USER"), QStringLiteral("HistoryOn"), historyOn,
                             folder);
    // The texts carry the page's labels and the time, which must not reach the file: the price
    // text ends up as 3,150 and the change as +15 (+0.48%). An empty name is what makes the read a
    // bad one.
    const broker::QuoteRecord record{
        "4755"_code, goodRead ? QStringLiteral(u"楽天グループ") : QString(),
        QStringLiteral(u"現在値 3,150 (15:00)"), QStringLiteral(u"前日比+15 (+0.48%)"),
        QStringLiteral("1,234,500")};
    // "NG" differs from the "OK" that Entry() uses, so the login column is seen to come from this
    // argument.
    RecordHistory(record, broker::DesignedPageMap(), QStringLiteral("NG"), folder, kTime);

    const QString path = HistoryFilePath(kTime.date());
    QCOMPARE(path, m_data->path() + QStringLiteral("/tickwin/history/2026-12-14.csv"));
    if (!written) {
        QVERIFY(!QFileInfo::exists(HistoryFolder())); // no other file, not even the folder
        return;
    }
    const HistoryEntry expected{kTime,   "4755"_code,    QStringLiteral(u"楽天グループ"),
                                "3,150", "+15 (+0.48%)", "1,234,500",
                                "NG",    kNumbers};
    QCOMPARE(FileBytes(path),
             kBom + HistoryHeader().toUtf8() + '\n' + EncodeHistoryLine(expected).toUtf8() + '\n');
    // The same read again is added as a second line, without a second header and without being
    // dropped as a duplicate.
    RecordHistory(record, broker::DesignedPageMap(), QStringLiteral("NG"), folder, kTime);
    QCOMPARE(ReadHistoryFile(path), (std::vector<HistoryEntry>{expected, expected}));
}

// A name the page breaks over lines: the read stays one line of the file, and it and the read
// after it come back whole.
void TestHistory::lineBreaksInAText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nameBack");
    QTest::newRow("a line feed") << "a\nb"
                                 << "a b";
    // The pair counts as one break and becomes one space, not two.
    QTest::newRow("a carriage return and line feed") << "a\r\nb"
                                                     << "a b";
    QTest::newRow("a carriage return") << "a\rb"
                                       << "a b";
    QTest::newRow("a break at the start, before a formula sign") << "\n=b"
                                                                 << " =b";
}

void TestHistory::lineBreaksInAText() {
    QFETCH(QString, name);
    QFETCH(QString, nameBack);
    const QString path = HistoryFilePath(kTime.date());
    QVERIFY(AppendHistoryLine(path, EncodeHistoryLine(Entry(name))));
    QVERIFY(AppendHistoryLine(path, EncodeHistoryLine(Entry("after"))));
    // A break left inside the name would raise this count, even if the reader could put the quoted
    // field together again.
    QCOMPARE(FileBytes(path).count('\n'), 3); // the header and two reads
    QCOMPARE(ReadHistoryFile(path), (std::vector<HistoryEntry>{Entry(nameBack), Entry("after")}));
}

void TestHistory::partLineOfAKilledWriterIsCut() {
    const QString path = HistoryFilePath(kTime.date());
    QVERIFY(AppendHistoryLine(path, EncodeHistoryLine(Entry("a"))));
    {
        // The inner scope closes the file, which writes its buffer out before the file is read
        // below.
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        // Twenty bytes are the time, 19 characters, and the comma after it: a line with no line
        // end.
        file.write(EncodeHistoryLine(Entry("b")).toUtf8().left(20)); // what a killed one left
    }
    // Reading skips the unfinished tail but leaves it in the file; the next append is what removes
    // it.
    QCOMPARE(ReadHistoryFile(path), std::vector<HistoryEntry>{Entry("a")});
    QVERIFY(AppendHistoryLine(path, EncodeHistoryLine(Entry("c"))));
    QCOMPARE(FileBytes(path), kBom + HistoryHeader().toUtf8() + '\n' +
                                  EncodeHistoryLine(Entry("a")).toUtf8() + '\n' +
                                  EncodeHistoryLine(Entry("c")).toUtf8() + '\n');
}

// A writer killed at a random point, with lines long enough to span many pages: every line in
// the file is one that was written, whole, and the next writer goes on cleanly.
void TestHistory::writerKilledMidRun() {
    const QString path = HistoryFilePath(kTime.date());
    // Each character takes three bytes in UTF-8, so the name alone is 90,000 bytes, more than
    // twenty pages of 4 KiB.
    const QString longName(30000, QChar(u'株'));
    const QString line = EncodeHistoryLine(Entry(longName));
    for (int round = 0; round < 5; ++round) {
        const pid_t child = ::fork();
        // Must come before the kill below: with a failed fork's -1, kill() would signal every
        // process this user may signal.
        QCOMPARE_GE(child, 0);
        // The child never leaves this loop, so it cannot return into QTest and run the remaining
        // tests a second time; only the signal ends it.
        if (child == 0) {
            for (;;)
                AppendHistoryLine(path, line);
        }
        // The wait grows from 150 to 298 ms over the five rounds, so the kills fall at different
        // points of the writing.
        QTest::qSleep(150 + 37 * round);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Shows that the child was still writing when killed, and had not ended by itself.
        QVERIFY(WIFSIGNALED(status));
        // Has to cut whatever this round's child left unfinished; it also adds the one "after" per
        // round that is counted below.
        QVERIFY(AppendHistoryLine(path, EncodeHistoryLine(Entry("after"))));
    }
    const QList<QByteArray> lines = FileBytes(path).split('\n');
    QCOMPARE(lines.front(), kBom + HistoryHeader().toUtf8());
    QVERIFY(lines.back().isEmpty()); // the file ends with a line end
    int afters = 0, longs = 0;
    // Skips the header at index 0 and the empty piece after the last line end.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const std::optional<HistoryEntry> entry = DecodeHistoryLine(QString::fromUtf8(lines[i]));
        QVERIFY2(entry.has_value(), qPrintable(QStringLiteral("line %1 is broken").arg(i)));
        if (entry->name == QLatin1String("after"))
            ++afters;
        else
            longs += entry->name == longName;
    }
    QCOMPARE(afters, 5);
    // Without one whole long line the children would have written nothing to check.
    QCOMPARE_GT(longs, 0);
    // Header and empty last piece taken off, each line must be one of the two kinds; one that
    // decodes with a shortened name would be counted in neither.
    QCOMPARE(afters + longs, int(lines.size()) - 2);
}

// Catches: a seven-field line refused or left without numbers; a number column that is not a
// plain decimal taken as absent instead of the line being malformed.
void TestHistory::olderLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QStringList>("numbers"); // price, change, change %, volume; "" for none
    QTest::newRow("seven fields: numbers from the texts")
        << "2026-12-14 14:03:12,4755,n,\"2,871.5\",'-40 (-3.41%),\"1,234,500\",OK" << true
        << QStringList{"2871.5", "-40", "-3.41", "1234500"};
    // Dashes give no number, but a volume of 0 is a number and must stay apart from an absent one.
    QTest::newRow("seven fields, no trade yet")
        << "2026-12-14 14:03:12,4755,n,---,---,0,OK" << true << QStringList{"", "", "", "0"};
    // The text columns say 1, +1 and 2 while the number columns say 5, nothing, nothing and 7; the
    // empty ones stay absent instead of being filled from the texts.
    QTest::newRow("eleven fields: the columns count, not the texts")
        << "2026-12-14 14:03:12,4755,n,1,+1,2,OK,5,,,7" << true << QStringList{"5", "", "", "7"};
    QTest::newRow("a grouped number column is malformed")
        << "2026-12-14 14:03:12,4755,n,1,+1,2,OK,\"3,150\",,," << false << QStringList();
    QTest::newRow("eight fields") << "2026-12-14 14:03:12,4755,n,1,+1,2,OK,5" << false
                                  << QStringList();
}

void TestHistory::olderLines() {
    QFETCH(QString, line);
    QFETCH(bool, reads);
    QFETCH(QStringList, numbers);
    const std::optional<HistoryEntry> entry = DecodeHistoryLine(line);
    QCOMPARE(entry.has_value(), reads);
    if (!entry)
        return;
    // An absent number becomes an empty text, so it cannot pass for a 0.
    const auto text = [](const std::optional<Decimal>& number) {
        return number ? number->toString() : QString();
    };
    QCOMPARE((QStringList{text(entry->numbers.price), text(entry->numbers.change),
                          text(entry->numbers.changePercent), text(entry->numbers.volume)}),
             numbers);
}

// A day's file begun by a build without the number columns keeps its seven; a new one has all.
// Catches: the width taken from the build instead of the file's header.
void TestHistory::columnsOfTheFile_data() {
    QTest::addColumn<QByteArray>("before"); // empty: no file yet
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("no file: every column")
        << QByteArray()
        << QByteArray("2026-12-14 14:03:12,4755,n,\"3,150\",'+15 (+0.48%),\"1,234,500\",OK,3150,"
                      "15,0.48,1234500");
    QTest::newRow("a file with the seven columns keeps them")
        << kBom + "time,code,name,price,change,volume,login\n"
        << QByteArray("2026-12-14 14:03:12,4755,n,\"3,150\",'+15 (+0.48%),\"1,234,500\",OK");
    QTest::newRow("a file with every column")
        << kBom + "time,code,name,price,change,volume,login,priceValue,changeValue,changePercent,"
                  "volumeValue\n"
        << QByteArray("2026-12-14 14:03:12,4755,n,\"3,150\",'+15 (+0.48%),\"1,234,500\",OK,3150,"
                      "15,0.48,1234500");
}

void TestHistory::columnsOfTheFile() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, line);
    const QString path = HistoryFilePath(kTime.date());
    if (!before.isEmpty()) {
        // The history folder does not exist until something is written, and QFile does not create
        // folders.
        QVERIFY(QDir().mkpath(HistoryFolder()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    // Takes the entry rather than an encoded line, because the number of columns depends on the
    // header already in the file.
    QVERIFY(AppendHistoryEntry(path, Entry(QStringLiteral("n"))));
    const QByteArray bytes = FileBytes(path);
    // The leading line end makes the match cover the whole line, not just its tail.
    QVERIFY(bytes.endsWith('\n' + line + '\n'));
    QCOMPARE(bytes.count('\n'), 2);
    // Holds for seven columns too, because the numbers are then read from the texts: +15 (+0.48%)
    // gives 15 and 0.48.
    QCOMPARE(ReadHistoryFile(path), std::vector<HistoryEntry>{Entry(QStringLiteral("n"))});
}

// Starts a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
