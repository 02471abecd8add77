// CP932 text: the Microsoft mapping, bytes it cannot map, and byte widths.

#include "common/codec.h"

#include <QTest>

using namespace tickwin::common;

// Checks conversion to and from CP932, mostly by table: Qt Test runs byteWidth and encode once for
// each row added by the matching _data slot, while decodeBadBytes holds its cases inline. The
// encode rows go both ways, because some characters share a byte pair and come back as a different
// one. Text without a mapping becomes ? on encoding, bad bytes U+FFFD on decoding.
class CodecTest : public QObject {
    Q_OBJECT
private slots:
    void byteWidth_data();
    void byteWidth();
    void encode_data();
    void encode();
    void decodeBadBytes();
};

void CodecTest::byteWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("code") << "4755" << 4;
    QTest::newRow("full-width digits") << u"４７５５"_qs << 8;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("half-width katakana") << u"ｶﾌﾞ"_qs << 3;
    QTest::newRow("kanji") << u"株価"_qs << 4;
    QTest::newRow("not in the code page") << u"é"_qs << 1;
    // Two UTF-16 units but a single replacement byte: 1 + 1 + 1 = 3.
    QTest::newRow("surrogate pair is one character") << u"1😀2"_qs << 3;
    QTest::newRow("mixed") << u"A１ｱ～"_qs << 6;
    // 20000 characters of two bytes make 40000; the width must stop at 32767, the signed 16-bit
    // maximum, rather than wrap negative.
    QTest::newRow("very long text stays in range") << QString(20000, u'株') << 32767;
}

void CodecTest::byteWidth() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QCOMPARE(int(ByteWidth(text)), width);
}

void CodecTest::encode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("full-width tilde") << u"～"_qs << QByteArray("\x81\x60") << u"～"_qs;
    // U+301C encodes to the same bytes as U+FF5E above, and decoding gives U+FF5E for both.
    QTest::newRow("wave dash") << u"〜"_qs << QByteArray("\x81\x60") << u"～"_qs;
    QTest::newRow("minus sign") << u"−"_qs << QByteArray("\x81\x7c") << u"－"_qs;
    QTest::newRow("NEC circled digit") << u"①"_qs << QByteArray("\x87\x40") << u"①"_qs;
    QTest::newRow("IBM extension") << u"髙"_qs << QByteArray("\xfb\xfc") << u"髙"_qs;
    // The trail byte equals an ASCII backslash, so it must stay half of its pair.
    QTest::newRow("trail byte 0x5C") << u"表"_qs << QByteArray("\x95\x5c") << u"表"_qs;
    QTest::newRow("unmappable becomes ?") << u"a€b"_qs << QByteArray("a?b") << u"a?b"_qs;
    QTest::newRow("lone surrogate")
        << QString(QChar(0xD800)) + u'x' << QByteArray("?x") << u"?x"_qs;
}

void CodecTest::encode() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, decoded);
    QCOMPARE(ToCp932(text), bytes);
    QCOMPARE(FromCp932(bytes), decoded);
}

void CodecTest::decodeBadBytes() {
    QCOMPARE(FromCp932("a\x81"), u"a\uFFFD"_qs); // lead byte at the end
    // The bad byte must not swallow the z after it.
    QCOMPARE(FromCp932("\x80z"), u"\uFFFDz"_qs); // byte without a character
    QCOMPARE(FromCp932(QByteArray()), QString());
}

QTEST_GUILESS_MAIN(CodecTest)
#include "tst_codec.moc"
