// The profile file rules over small files: what a read finds, and the exact bytes a write leaves.

#include "common/profile_file.h"

#include <QTest>

using namespace tickwin::common;

// Checks reading and writing of section and key text on byte arrays held in memory, so no row
// touches the disk. The read tables fix how lines, names, quotes, comments and the length limit
// are treated. The write table compares the whole resulting file byte for byte, then reads the
// written key back, which ties the writer to the reader's rules. An empty optional means "not
// found" for a read and "refused" for a write.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {
const std::optional<QByteArray> kMissing = std::nullopt;
// Wraps the bytes in the optional type the column needs. Found("") is a key that is present with
// an empty value, which differs from kMissing.
std::optional<QByteArray> Found(const QByteArray& value) {
    return value;
}
} // namespace

class ProfileFileTest : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void readDefault_data();
    void readDefault();
    void write_data();
    void write();
};

void ProfileFileTest::read_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<std::optional<QByteArray>>("expected");

    // BackColor stands in both sections with different values, so a read from the wrong section
    // shows. FontColor stands only in USER, for the row that asks DEFAULT for it.
    const QByteArray colours =
        "[DEFAULT]\r\nBackColor=1\r\n[USER]\r\nBackColor=2\r\nFontColor=3\r\n";
    QTest::newRow("plain") << colours << QByteArray("USER") << QByteArray("FontColor")
                           << Found("3");
    QTest::newRow("names without case")
        << colours << QByteArray("user") << QByteArray("BACKCOLOR") << Found("2");
    QTest::newRow("asked names trimmed")
        << colours << QByteArray(" USER\t") << QByteArray("  BackColor ") << Found("2");
    QTest::newRow("names and value in the file trimmed")
        << QByteArray("[ USER ]\r\n \tSleepTime \t=\t 120 \t\r\n") << QByteArray("USER")
        << QByteArray("SleepTime") << Found("120");
    // The bytes 81 40 are the full-width space in Shift-JIS. Trimming takes off only ASCII blanks,
    // so both stay in the value.
    QTest::newRow("full-width space kept")
        << QByteArray("[S]\r\na=\x81\x40x\x81\x40\r\n") << QByteArray("S") << QByteArray("a")
        << Found("\x81\x40x\x81\x40");
    // The blanks outside the quotes go first, then the quotes; the blanks inside them stay. This
    // is how a value keeps a leading or trailing space.
    QTest::newRow("double quotes") << QByteArray("[S]\r\na= \" x \" \r\n") << QByteArray("S")
                                   << QByteArray("a") << Found(" x ");
    QTest::newRow("single quotes")
        << QByteArray("[S]\r\na='x'\r\n") << QByteArray("S") << QByteArray("a") << Found("x");
    QTest::newRow("one pair only") << QByteArray("[S]\r\na=\"\"x\"\"\r\n") << QByteArray("S")
                                   << QByteArray("a") << Found("\"x\"");
    QTest::newRow("quotes that do not match")
        << QByteArray("[S]\r\na=\"x'\r\n") << QByteArray("S") << QByteArray("a") << Found("\"x'");
    // A single quote mark is both the first and the last byte, so taking off a pair needs at least
    // two bytes.
    QTest::newRow("lone quote") << QByteArray("[S]\r\na=\"\r\n") << QByteArray("S")
                                << QByteArray("a") << Found("\"");
    QTest::newRow("empty value") << QByteArray("[S]\r\na=\r\nb=1\r\n") << QByteArray("S")
                                 << QByteArray("a") << Found("");
    QTest::newRow("blank value") << QByteArray("[S]\r\na= \t \r\n") << QByteArray("S")
                                 << QByteArray("a") << Found("");
    QTest::newRow("equals sign in the value")
        << QByteArray("[S]\r\na=b=c\r\n") << QByteArray("S") << QByteArray("a") << Found("b=c");
    QTest::newRow("missing key") << colours << QByteArray("USER") << QByteArray("SleepTime")
                                 << kMissing;
    QTest::newRow("missing section")
        << colours << QByteArray("MEIGARA") << QByteArray("MEIGARA1") << kMissing;
    QTest::newRow("empty file") << QByteArray() << QByteArray("S") << QByteArray("a") << kMissing;
    QTest::newRow("key of another section")
        << colours << QByteArray("DEFAULT") << QByteArray("FontColor") << kMissing;
    // Names compare without case, so "A" is a duplicate of "a", and the earlier line counts.
    QTest::newRow("first duplicate key wins")
        << QByteArray("[S]\r\na=1\r\nA=2\r\n") << QByteArray("S") << QByteArray("a") << Found("1");
    // The search ends with the first [S] and does not go on into the later [s], even though b
    // stands only there.
    QTest::newRow("only the first duplicate section")
        << QByteArray("[S]\r\na=1\r\n[T]\r\n[s]\r\nb=2\r\n") << QByteArray("S") << QByteArray("b")
        << kMissing;
    // A semicolon opens a comment even after leading blanks. Only at the start of a line, though:
    // a later row keeps " ; note" as part of the value.
    QTest::newRow("comment line") << QByteArray("[S]\r\n  ;a=1\r\na=2\r\n") << QByteArray("S")
                                  << QByteArray("a") << Found("2");
    QTest::newRow("hash is no comment")
        << QByteArray("[S]\r\n#a=1\r\n") << QByteArray("S") << QByteArray("#a") << Found("1");
    QTest::newRow("no inline comment") << QByteArray("[S]\r\na=1 ; note\r\n") << QByteArray("S")
                                       << QByteArray("a") << Found("1 ; note");
    // With its header commented out, a=1 belongs to no section and cannot be found.
    QTest::newRow("commented section is no section")
        << QByteArray(";[S]\r\na=1\r\n") << QByteArray("S") << QByteArray("a") << kMissing;
    QTest::newRow("section name ends at the first bracket")
        << QByteArray("[S]x] rest\r\na=1\r\n") << QByteArray("S") << QByteArray("a") << Found("1");
    QTest::newRow("missing bracket still opens")
        << QByteArray("[S\r\na=1\r\n") << QByteArray("S") << QByteArray("a") << Found("1");
    QTest::newRow("lines before the first section")
        << QByteArray("a=1\r\n[S]\r\n") << QByteArray("S") << QByteArray("a") << kMissing;
    QTest::newRow("LF ends") << QByteArray("[S]\na=1\n[T]\nb=2\n") << QByteArray("T")
                             << QByteArray("b") << Found("2");
    QTest::newRow("CR ends") << QByteArray("[S]\ra=1\r[T]\rb=2\r") << QByteArray("T")
                             << QByteArray("b") << Found("2");
    QTest::newRow("mixed ends, none at the end")
        << QByteArray("[S]\r\na=1\n\r[T]\rb=2") << QByteArray("T") << QByteArray("b") << Found("2");
    // The first line starts with the mark's bytes and not with a bracket, so it opens no section
    // and a=1 has none.
    QTest::newRow("byte order mark hides the first section")
        << QByteArray("\xEF\xBB\xBF[S]\r\na=1\r\n") << QByteArray("S") << QByteArray("a")
        << kMissing;
    QTest::newRow("byte order mark, later section")
        << QByteArray("\xEF\xBB\xBF[S]\r\na=1\r\n[T]\r\nb=2\r\n") << QByteArray("T")
        << QByteArray("b") << Found("2");
    QTest::newRow("254 bytes at most")
        << "[S]\r\na=" + QByteArray(300, 'x') + "\r\n"
        << QByteArray("S") << QByteArray("a") << Found(QByteArray(254, 'x'));
    QTest::newRow("exactly 254 bytes") << "[S]\r\na=" + QByteArray(254, 'x') << QByteArray("S")
                                       << QByteArray("a") << Found(QByteArray(254, 'x'));
    // The value is 253 + 2 = 255 bytes. A plain cut at 254 would leave the lead byte 82 alone, so
    // the whole character is dropped and 253 bytes remain.
    QTest::newRow("double-byte char across the cut")
        << "[S]\r\na=" + QByteArray(253, 'x') + "\x82\x60" << QByteArray("S") << QByteArray("a")
        << Found(QByteArray(253, 'x'));
    // Here the character fills bytes 253 and 254, so it stays whole and only "yy" is lost.
    QTest::newRow("double-byte char ending at the cut")
        << "[S]\r\na=" + QByteArray(252, 'x') + "\x82\x60yy" << QByteArray("S") << QByteArray("a")
        << Found(QByteArray(252, 'x') + "\x82\x60");
    // With its quotes the value is 256 bytes. Cutting first would lose the closing quote, leaving
    // the opening one in the result.
    QTest::newRow("quotes taken off before the cut")
        << "[S]\r\na=\"" + QByteArray(254, 'x') + "\"" << QByteArray("S") << QByteArray("a")
        << Found(QByteArray(254, 'x'));
}

void ProfileFileTest::read() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(std::optional<QByteArray>, expected);
    QCOMPARE(ProfileRead(file, section, key), expected);
}

void ProfileFileTest::readDefault_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("defaultValue");
    QTest::addColumn<QByteArray>("expected");
    // Only the end of the default is trimmed; its leading space stays.
    QTest::newRow("default loses trailing spaces")
        << QByteArray() << QByteArray(" not found  ") << QByteArray(" not found");
    // The default stands in for a missing key only. A key with nothing after the equals sign gives
    // an empty result.
    QTest::newRow("empty value is no default")
        << QByteArray("[S]\r\na=\r\n") << QByteArray("not found") << QByteArray();
    QTest::newRow("stored default text")
        << QByteArray("[S]\r\na=not found\r\n") << QByteArray("x") << QByteArray("not found");
}

void ProfileFileTest::readDefault() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, defaultValue);
    QFETCH(QByteArray, expected);
    QCOMPARE(ProfileReadString(file, "S", "a", defaultValue), expected);
}

void ProfileFileTest::write_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<std::optional<QByteArray>>("expected");

    QTest::newRow("new file") << QByteArray() << QByteArray("S") << QByteArray("a")
                              << QByteArray("1") << Found("[S]\r\na=1\r\n");
    // The matched line is rebuilt as a whole: indentation and the blanks around the equals sign
    // go, and its LF becomes CR LF. The key keeps the file's spelling "A", and the lines around it
    // keep their own ends.
    QTest::newRow("in place, every other byte kept")
        << QByteArray("top\n; c\n[S]\n  A = 1 \n; tail\n") << QByteArray("S") << QByteArray("a")
        << QByteArray("2") << Found("top\n; c\n[S]\nA=2\r\n; tail\n");
    QTest::newRow("key spelling kept")
        << QByteArray("[user]\r\nsleeptime=1\r\n") << QByteArray("USER") << QByteArray("SleepTime")
        << QByteArray("2") << Found("[user]\r\nsleeptime=2\r\n");
    // A read takes the first duplicate, so that is the line to change; a new value in the second
    // would not be seen.
    QTest::newRow("first duplicate key replaced")
        << QByteArray("[S]\r\na=1\r\na=2\r\n") << QByteArray("S") << QByteArray("a")
        << QByteArray("3") << Found("[S]\r\na=3\r\na=2\r\n");
    // The new line goes straight after a=1 and not before [T], so the comment and the blank line
    // stay at the end of the section.
    QTest::newRow("new key after the last key line")
        << QByteArray("[S]\r\na=1\r\n; note\r\n\r\n[T]\r\nc=3\r\n") << QByteArray("S")
        << QByteArray("b") << QByteArray("2")
        << Found("[S]\r\na=1\r\nb=2\r\n; note\r\n\r\n[T]\r\nc=3\r\n");
    QTest::newRow("new key in a section without keys")
        << QByteArray("[S]\r\n; c\r\n[T]\r\n") << QByteArray("S") << QByteArray("a")
        << QByteArray("1") << Found("[S]\r\na=1\r\n; c\r\n[T]\r\n");
    // Reads look only into the first section of a name, so a key added to the second would not be
    // found.
    QTest::newRow("new key into the first duplicate section")
        << QByteArray("[S]\r\na=1\r\n[S]\r\n") << QByteArray("s") << QByteArray("b")
        << QByteArray("2") << Found("[S]\r\na=1\r\nb=2\r\n[S]\r\n");
    // The header has no line end, so one is added before the key; otherwise both would share a
    // line.
    QTest::newRow("new key after a header without line end")
        << QByteArray("[S]") << QByteArray("S") << QByteArray("a") << QByteArray("1")
        << Found("[S]\r\na=1\r\n");
    QTest::newRow("new key after a last line without line end")
        << QByteArray("[S]\r\na=1") << QByteArray("S") << QByteArray("b") << QByteArray("2")
        << Found("[S]\r\na=1\r\nb=2\r\n");
    // The lone CR after a=1 already ends that line, so nothing is added before b. The new line
    // itself ends in CR LF whatever the file uses.
    QTest::newRow("new key in a CR file")
        << QByteArray("[S]\ra=1\r[T]\r") << QByteArray("S") << QByteArray("b") << QByteArray("2")
        << Found("[S]\ra=1\rb=2\r\n[T]\r");
    QTest::newRow("new section, no blank line")
        << QByteArray("[S]\r\na=1\r\n") << QByteArray("T") << QByteArray("b") << QByteArray("2")
        << Found("[S]\r\na=1\r\n[T]\r\nb=2\r\n");
    QTest::newRow("new section after a last line without end")
        << QByteArray("[S]\r\na=1") << QByteArray("T") << QByteArray("b") << QByteArray("2")
        << Found("[S]\r\na=1\r\n[T]\r\nb=2\r\n");
    QTest::newRow("new section after LF lines")
        << QByteArray("[S]\na=1\n") << QByteArray("T") << QByteArray("b") << QByteArray("2")
        << Found("[S]\na=1\n[T]\r\nb=2\r\n");
    // The writer sees the file as the reader does: the marked first line is no header, so a second
    // [S] is appended, and reading back finds 2 there.
    QTest::newRow("byte order mark: first section unseen")
        << QByteArray("\xEF\xBB\xBF[S]\r\na=1\r\n") << QByteArray("S") << QByteArray("a")
        << QByteArray("2") << Found("\xEF\xBB\xBF[S]\r\na=1\r\n[S]\r\na=2\r\n");
    QTest::newRow("lines before the first section stay")
        << QByteArray("a=0\r\n") << QByteArray("S") << QByteArray("a") << QByteArray("1")
        << Found("a=0\r\n[S]\r\na=1\r\n");
    // The value is stored with its blanks and quotes untouched, while section and key are trimmed.
    // A later read takes both off and gives x.
    QTest::newRow("names trimmed, value as given")
        << QByteArray() << QByteArray(" S\t") << QByteArray(" a ") << QByteArray(" \"x\" ")
        << Found("[S]\r\na= \"x\" \r\n");
    // An empty value keeps the key with nothing after the equals sign; it does not remove the
    // line.
    QTest::newRow("empty value") << QByteArray("[S]\r\na=1\r\n") << QByteArray("S")
                                 << QByteArray("a") << QByteArray() << Found("[S]\r\na=\r\n");
    QTest::newRow("value with CR refused") << QByteArray("[S]\r\na=1\r\n") << QByteArray("S")
                                           << QByteArray("a") << QByteArray("1\r2") << kMissing;
    // Written as it is, this value would end its line early and open a section [T], so the write
    // gives no file at all.
    QTest::newRow("value with LF refused")
        << QByteArray() << QByteArray("S") << QByteArray("a") << QByteArray("1\n[T]") << kMissing;
    QTest::newRow("key with LF refused")
        << QByteArray() << QByteArray("S") << QByteArray("a\nb") << QByteArray("1") << kMissing;
    QTest::newRow("section with CR refused")
        << QByteArray() << QByteArray("S\rT") << QByteArray("a") << QByteArray("1") << kMissing;
    // The key is empty once trimmed, so the check has to look at the trimmed name.
    QTest::newRow("empty key refused")
        << QByteArray() << QByteArray("S") << QByteArray(" ") << QByteArray("1") << kMissing;
    QTest::newRow("empty section refused")
        << QByteArray() << QByteArray() << QByteArray("a") << QByteArray("1") << kMissing;
    // A section name ends at the first closing bracket, so "[S]T]" would read back as S.
    QTest::newRow("bracket in section refused")
        << QByteArray() << QByteArray("S]T") << QByteArray("a") << QByteArray("1") << kMissing;
    // A line splits at its first equals sign, so "a=b=1" would read back as key a with the value
    // "b=1".
    QTest::newRow("equals sign in key refused")
        << QByteArray() << QByteArray("S") << QByteArray("a=b") << QByteArray("1") << kMissing;
}

void ProfileFileTest::write() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(std::optional<QByteArray>, expected);
    const std::optional<QByteArray> written = ProfileWrite(file, section, key, value);
    // Compares the refusals as well: for them both sides are empty and there is nothing to read
    // back.
    QCOMPARE(written, expected);
    // The value read back can differ from the one given, as a read trims and takes off quotes. It
    // is therefore compared with what the same value gives in a minimal file: " \"x\" " reads as x
    // on both sides.
    if (written)
        QCOMPARE(ProfileRead(*written, section, key), ProfileRead("[S]\r\na=" + value, "S", "a"));
}

QTEST_GUILESS_MAIN(ProfileFileTest)
#include "tst_profile_file.moc"
