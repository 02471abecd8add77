// What elements and doctor judge on a page, as pure functions: the marks of the map's rules, the
// name beside the code, where the name stands, near labels and the command that sets a value.

#include "broker/page_doctor.h"
#include "broker/page_elements.h"
#include "common/setting_lookup.h"

#include <QTest>

using namespace tickwin::broker;

namespace {

// The marker "<unreadable>" becomes a default-constructed ElementText and keeps its place in the
// list, so the indexes of the elements after it do not shift.
std::vector<ElementText> Texts(const QStringList& list) {
    std::vector<ElementText> texts;
    for (const QString& text : list)
        texts.push_back(text == QLatin1String("<unreadable>") ? ElementText() : ElementText(text));
    return texts;
}

using Places = QList<qsizetype>;

} // namespace

// Qt Test runs a slot once for each row of its _data partner; a slot without a partner runs once.
// The rows hold plain strings, and the runners turn them into element texts through Texts.
class TestPageDoctor : public QObject {
    Q_OBJECT
private slots:
    void marks();
    void oneLineText();
    void nameNextToCode_data();
    void nameNextToCode();
    void nameElements_data();
    void nameElements();
    void findStockName_data();
    void findStockName();
    void nearLabel_data();
    void nearLabel();
    void nearTexts();
};

// Each rule marks where the walk would apply it: the element before a price or change label
// (skipping an unreadable one, as the walk does), the element after the volume label.
void TestPageDoctor::marks() {
    // The designed name positions, 265 and 282, lie far beyond this short list, so both are moved
    // to 1 and 2, where their marks can show.
    PageMap map = DesignedPageMap();
    map.nameElement = 1;
    map.nameElementLoggedIn = 2;
    // Index 3 is the price because the label at 5 looks back past the unreadable element at 4.
    // Index 6 is the change before its label at 7, and index 9 is the volume after its label at 8.
    // The label at 10 has nothing after it and marks only itself.
    const std::vector<ElementText> texts =
        Texts({QStringLiteral(u"株価：20分ディレイ   "), QStringLiteral(u"楽天グループ"), "x",
               QStringLiteral(u"現在値 809"), "<unreadable>", QStringLiteral(u"現在値"),
               QStringLiteral(u"前日比-3"), QStringLiteral(u"前日比"), QStringLiteral(u" 出来高"),
               "1,234,500", QStringLiteral(u" 出来高")});
    const std::vector<QStringList> marks = MarkPageElements(texts, map);
    // One list for each element, in page order. The unreadable element keeps an empty list, so
    // positions here match positions in texts.
    const std::vector<QStringList> expected = {
        {"DelayNotice"}, {"NameElement"}, {"NameElementLoggedIn"}, {"price"},       {},
        {"PriceLabel"},  {"change"},      {"ChangeLabel"},         {"VolumeLabel"}, {"volume"},
        {"VolumeLabel"},
    };
    QCOMPARE(marks, expected);
}

// Tab, line feed and carriage return each become a backslash and a letter. A backslash already in
// the text is doubled, so it cannot be mistaken for the start of such an escape.
void TestPageDoctor::oneLineText() {
    QCOMPARE(OneLineText(QStringLiteral("a\tb\nc\\d\re")), QStringLiteral("a\\tb\\nc\\\\d\\re"));
}

// The runner looks for the code 4755 in each of these texts.
void TestPageDoctor::nameNextToCode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: nothing
    // Both neighbours of the code are words; the one before it wins over the market name after it.
    QTest::newRow("table row") << QStringLiteral(u"楽天グループ\t4755\t東証プライム")
                               << QStringLiteral(u"楽天グループ");
    // The full-width brackets around the code are not part of the name, and the word after them is
    // ignored.
    QTest::newRow("title with brackets")
        << QStringLiteral(u"楽天グループ（4755） 株価") << QStringLiteral(u"楽天グループ");
    // Nothing stands before the code, so the text after it is taken.
    QTest::newRow("code first") << QStringLiteral(u"4755 楽天グループ")
                                << QStringLiteral(u"楽天グループ");
    // Only the line that holds the code counts; the lines above and below must not leak into the
    // name.
    QTest::newRow("heading line of a block")
        << QStringLiteral(u"個別銘柄株価照会\n楽天グループ [4755]\n現在値")
        << QStringLiteral(u"楽天グループ");
    QTest::newRow("code alone") << "4755" << QString();
    // 147550 contains the digits 4755, but with more digits on both sides it is not the code.
    QTest::newRow("inside a longer number") << QStringLiteral(u"出来高 147550") << QString();
    // Neighbours made of digits, such as prices, are refused on either side.
    QTest::newRow("beside a number only") << "812\t4755\t809" << QString();
    QTest::newRow("no code") << QStringLiteral(u"楽天グループ") << QString();
}

// No result and an empty name compare alike here, because value_or turns a missing result into an
// empty string.
void TestPageDoctor::nameNextToCode() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(NameNextToCode(text, QStringLiteral("4755")).value_or(QString()), expected);
}

// Expected places are zero-based indexes into texts, in page order.
void TestPageDoctor::nameElements_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<Places>("expected");
    // A cell and the span inside it give the same text twice in a row, at 1 and 2. Such a run
    // counts as one place, and its last index is kept.
    QTest::newRow("cell and its span: the inner one")
        << QStringList{"a", QStringLiteral(u"楽天グループ"), QStringLiteral(u"楽天グループ"), "b"}
        << Places{2};
    QTest::newRow("spaces around")
        << QStringList{"a", QStringLiteral(u" 楽天グループ ")} << Places{1};
    // Another text between the two breaks the run, so both places are reported.
    QTest::newRow("two places") << QStringList{QStringLiteral(u"楽天グループ"), "x",
                                               QStringLiteral(u"楽天グループ")}
                                << Places{0, 2};
    // The whole text has to be the name; containing it is not enough.
    QTest::newRow("only inside a longer text")
        << QStringList{QStringLiteral(u"楽天グループ\t4755")} << Places{};
    // An unreadable element also breaks a run: the result is 0 and 2, not 2 alone.
    QTest::newRow("unreadable between")
        << QStringList{QStringLiteral(u"楽天グループ"), "<unreadable>",
                       QStringLiteral(u"楽天グループ")}
        << Places{0, 2};
}

void TestPageDoctor::nameElements() {
    QFETCH(QStringList, texts);
    QFETCH(Places, expected);
    const std::vector<qsizetype> places =
        NameElements(Texts(texts), QStringLiteral(u"楽天グループ"));
    // QCOMPARE needs the same type on both sides, so the vector is copied into the list type of
    // the data column.
    QCOMPARE(Places(places.begin(), places.end()), expected);
}

void TestPageDoctor::findStockName_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("expected");
    // Laid out as a walk over a table gives it: the text of the whole row first, then the texts of
    // its cells, with the name twice for a cell and its inner element.
    const QStringList row = {QStringLiteral(u"楽天グループ\t4755\t東証プライム"),
                             QStringLiteral(u"楽天グループ"), QStringLiteral(u"楽天グループ"),
                             "4755", QStringLiteral(u"東証プライム")};
    // The title holds no code and gives no candidate. The row's text gives the name, which is
    // confirmed because elements 1 and 2 have exactly that text.
    QTest::newRow("from the row") << QStringLiteral(u"個別銘柄株価照会") << row
                                  << QStringLiteral(u"楽天グループ");
    // The title's candidate is no element's text: the body's row decides.
    QTest::newRow("title names no element")
        << QStringLiteral(u"楽天G（4755）") << row << QStringLiteral(u"楽天グループ");
    // The title's candidate is the text of the last element, so it is accepted before the body is
    // asked, although the row alone would give another name.
    QTest::newRow("title first") << QStringLiteral(u"東証プライム 4755") << row
                                 << QStringLiteral(u"東証プライム");
    // "コード" stands beside the code but is no element's text; the next text up has the name.
    QTest::newRow("label beside the code")
        << QString()
        << QStringList{QStringLiteral(u"コード 4755"), QStringLiteral(u"楽天グループ"),
                       QStringLiteral(u"楽天グループ 4755 東証")}
        << QStringLiteral(u"楽天グループ");
    // The name is on the page, but no text has the code beside it, so the result is empty.
    QTest::newRow("code nowhere") << QString() << QStringList{QStringLiteral(u"楽天グループ")}
                                  << QString();
}

void TestPageDoctor::findStockName() {
    QFETCH(QString, title);
    QFETCH(QStringList, texts);
    QFETCH(QString, expected);
    QCOMPARE(FindStockName(title, Texts(texts), QStringLiteral("4755")), expected);
}

// Near means that a text looks like the label with a small change, yet would fail an exact
// comparison.
void TestPageDoctor::nearLabel_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("near");
    QTest::newRow("suffix") << QStringLiteral(u"現在値") << QStringLiteral(u"現在値(円)") << true;
    QTest::newRow("full-width suffix")
        << QStringLiteral(u"前日比") << QStringLiteral(u"前日比（円）") << true;
    // The label itself begins with a space, so a page that drops it no longer matches exactly.
    QTest::newRow("space dropped")
        << QStringLiteral(u" 出来高") << QStringLiteral(u"出来高") << true;
    QTest::newRow("ideographic space")
        << QStringLiteral(u" 出来高") << QStringLiteral(u"\u3000出来高") << true;
    QTest::newRow("suffix and space")
        << QStringLiteral(u" 出来高") << QStringLiteral(u" 出来高(株)") << true;
    // An exact match is not near: there is nothing to report about it.
    QTest::newRow("the label itself")
        << QStringLiteral(u"現在値") << QStringLiteral(u"現在値") << false;
    QTest::newRow("value cell") << QStringLiteral(u"現在値")
                                << QStringLiteral(u"現在値 3,150 (09:00)") << false;
    // The addition is about as short as the accepted "(円)", so length alone cannot tell a value
    // cell from a changed label.
    QTest::newRow("short value cell")
        << QStringLiteral(u"現在値") << QStringLiteral(u"現在値 809") << false;
    QTest::newRow("change cell") << QStringLiteral(u"前日比")
                                 << QStringLiteral(u"前日比+15 (+0.48%)") << false;
    // No number follows the label, but fourteen more characters make it a sentence, not a label
    // with a suffix.
    QTest::newRow("long suffix") << QStringLiteral(u"現在値")
                                 << QStringLiteral(u"現在値の推移はこちらをご覧ください") << false;
    QTest::newRow("other word") << QStringLiteral(u"現在値") << QStringLiteral(u"現値") << false;
}

void TestPageDoctor::nearLabel() {
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(bool, near);
    QCOMPARE(IsNearLabel(label, text), near);
}

// The notice takes width and spaces only; several distinct near texts are all reported.
void TestPageDoctor::nearTexts() {
    const QString notice = QStringLiteral(u"株価：20分ディレイ   ");
    // The first text differs by a half-width colon and the missing end spaces, and is reported.
    // The second adds a suffix, which is refused when the last argument is true. The third repeats
    // the first and is not listed again.
    const std::vector<ElementText> texts =
        Texts({QStringLiteral(u"株価:20分ディレイ"), QStringLiteral(u"株価：20分ディレイ(参考)"),
               QStringLiteral(u"株価:20分ディレイ")});
    QCOMPARE(NearTexts(notice, texts, true), QStringList{QStringLiteral(u"株価:20分ディレイ")});
    // With false a suffix is allowed: both labels come back in page order, and "x" is left out.
    const std::vector<ElementText> labels =
        Texts({QStringLiteral(u"現在値(円)"), "x", QStringLiteral(u"現在値（ドル）")});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(NearTexts(QStringLiteral(u"現在値"), labels, false),
             (QStringList{QStringLiteral(u"現在値(円)"), QStringLiteral(u"現在値（ドル）")}));
}

// The functions under test work on strings alone, so a QCoreApplication without a display is
// enough.
QTEST_GUILESS_MAIN(TestPageDoctor)
#include "tst_page_doctor.moc"
