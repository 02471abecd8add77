// The page decoder gives exactly what the codec gives: every byte, every byte pair, pairs cut off
// at the end, and long runs of random bytes where a bad lead byte must not swallow its neighbour.
#include "browser/cp932_decoder.h"
#include "common/codec.h"

#include <QRandomGenerator>
#include <QTest>

using tickwin::browser::DecodeCp932;
using tickwin::common::FromCp932;

// Holds DecodeCp932 to FromCp932 on the same bytes, so the codec supplies the expected text and no
// character table is written out here. One slot is exhaustive over one and two bytes, a
// data-driven one names the shapes that matter around a bad byte, and a third covers longer runs.
// The slots share no state and can run in any order.
class TestCp932Decoder : public QObject {
    Q_OBJECT
private slots:
    void everySingleByteAndPair();
    void sequencesAroundBadBytes_data();
    void sequencesAroundBadBytes();
    void randomBytes();
};

void TestCp932Decoder::everySingleByteAndPair() {
    for (int a = 0; a < 256; ++a) {
        const char one[1] = {char(a)};
        QCOMPARE(DecodeCp932(QByteArrayView(one, 1)), FromCp932(QByteArrayView(one, 1)));
        for (int b = 0; b < 256; ++b) {
            // The third byte shows how many bytes the pair used up: with n 3 the x must come out
            // after it just as the codec gives it, and with n 2 the pair is also the end of the
            // input.
            const char two[3] = {char(a), char(b), 'x'};
            for (qsizetype n : {2, 3}) {
                const QByteArrayView bytes(two, n);
                // A plain comparison, so the message is built on a mismatch alone; the loops come
                // here 256 * 256 * 2 = 131072 times.
                if (DecodeCp932(bytes) != FromCp932(bytes))
                    QFAIL(qPrintable(QStringLiteral("bytes %1 %2 (%3 long): %4 against %5")
                                         .arg(a, 2, 16, QChar(u'0'))
                                         .arg(b, 2, 16, QChar(u'0'))
                                         .arg(n)
                                         .arg(DecodeCp932(bytes), FromCp932(bytes))));
            }
        }
    }
}

void TestCp932Decoder::sequencesAroundBadBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("ascii and kana") << QByteArray("abc \xb1\xb2\xb3 xyz");
    QTest::newRow("kanji") << QByteArray("\x93\xfa\x96\x7b\x8c\xea"); // 日本語
    QTest::newRow("wave dash, NEC, IBM") << QByteArray("\x81\x60\x87\x40\xfa\x40");
    // The literal is split because a \x escape takes in every hex digit after it: written in one
    // piece, the A would become part of the number.
    QTest::newRow("lead then ascii") << QByteArray("\x81"
                                                   "A\x82");
    // A line feed cannot be a second byte, and the good pair after it shows whether the decoder is
    // back in step.
    QTest::newRow("lead then line feed") << QByteArray("\x93\n\x93\xfa");
    QTest::newRow("lead byte last") << QByteArray("ab\x93");
    QTest::newRow("never mapped") << QByteArray("\x80\xa0\xfd\xfe\xff");
    QTest::newRow("two leads") << QByteArray("\x81\x81\x81");
}

void TestCp932Decoder::sequencesAroundBadBytes() {
    QFETCH(QByteArray, bytes);
    QCOMPARE(DecodeCp932(bytes), FromCp932(bytes));
}

void TestCp932Decoder::randomBytes() {
    // The fixed seed gives the same 200 inputs on each run, so a failure can be repeated.
    QRandomGenerator random(932);
    for (int round = 0; round < 200; ++round) {
        // The upper bound is exclusive: lengths run from 1 to 399. The loop below writes every
        // byte before any is read.
        QByteArray bytes(int(random.bounded(1, 400)), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        QCOMPARE(DecodeCp932(bytes), FromCp932(bytes));
    }
}

QTEST_GUILESS_MAIN(TestCp932Decoder)
#include "tst_cp932_decoder.moc"
