// innerText of elements of small pages: white space as rendered, blocks, paragraphs, line
// breaks, tables, hidden elements, and the body's element collection in document order.
#include "browser/document.h"

#include <QTest>

using namespace tickwin;
using namespace Qt::StringLiterals;

namespace {

// The markup is encoded as UTF-8 and parsed under the same label, so the Japanese text in the rows
// survives. Callers hold the returned document in a local while they use the raw element pointers
// taken from it.
std::unique_ptr<browser::Document> Page(const QString& body) {
    const QString html =
        u"<!DOCTYPE html><html><head><title>t</title></head><body>"_s + body + u"</body></html>"_s;
    return browser::Document::Parse(html.toUtf8(), QStringLiteral("utf-8"),
                                    QUrl(QStringLiteral("https://example.test/p")));
}

} // namespace

class TestInnerText : public QObject {
    Q_OBJECT
private slots:
    void innerText_data();
    void innerText();
    void everyElementOfANestedTable();
    void bodyAllInDocumentOrder();
    void notRenderedElementsGiveTheirText();
};

void TestInnerText::innerText_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected"); // innerText of the element with id "t"

    // White space collapsing within a line, across element boundaries.
    QTest::newRow("runs collapse") << "<div id=t>  a \n\t b  </div>"
                                   << "a b";
    // The space before the b element is the one that stays; the one inside it collapses into it,
    // and the same happens again after the b.
    QTest::newRow("across inline elements") << "<div id=t>a <b> b </b> c</div>"
                                            << "a b c";
    // More text follows on the line, so the trailing space is rendered and counts as the span's
    // text, unlike in the row where nothing follows.
    QTest::newRow("space kept at end of inline") << "<div><span id=t>a </span><span>b</span></div>"
                                                 << "a ";
    // The result hangs on text outside the element: the first span's space is already on the line,
    // so the leading space of the second gives nothing.
    QTest::newRow("space collapsed into the previous one")
        << "<div><span>a </span><span id=t> b</span></div>"
        << "b";
    QTest::newRow("trailing space at line end goes") << "<div><span id=t>a </span></div>"
                                                     << "a";
    QTest::newRow("cell trims") << "<table><tr><td id=t> 現在値 </td></tr></table>"
                                << "現在値";
    QTest::newRow("comment between") << "<div id=t>a<!-- x -->b</div>"
                                     << "ab";
    QTest::newRow("references") << "<div id=t>&lt;&amp;&gt;</div>"
                                << "<&>";

    // A non-breaking space is not collapsed but reads as a plain space.
    QTest::newRow("leading nbsp") << "<table><tr><td id=t>&nbsp;出来高</td></tr></table>"
                                  << " 出来高";
    // Three non-breaking spaces at the line's end give three plain ones; trimming after the
    // conversion would lose them.
    QTest::newRow("trailing nbsp") << "<div id=t>株価：20分ディレイ&nbsp;&nbsp;&nbsp;</div>"
                                   << "株価：20分ディレイ   ";
    // Space, non-breaking space, space: the middle one keeps the outer two from collapsing into
    // one, so three come out.
    QTest::newRow("nbsp between spaces") << "<div id=t>a &nbsp; b</div>"
                                         << "a   b";

    // Line breaks.
    QTest::newRow("br") << "<div id=t>a <br> b</div>"
                        << "a\nb";
    // A br is a line feed in its own right and stays at the end, unlike the breaks a block asks
    // for.
    QTest::newRow("br at end") << "<div id=t>a<br></div>"
                               << "a\n";
    QTest::newRow("two br") << "<div id=t>a<br><br>b</div>"
                            << "a\n\nb";
    // Breaks that meet take the larger count and not the sum: the end of one p and the start of
    // the next ask for two each, and two line feeds come out, not four.
    QTest::newRow("p gives two") << "<div id=t>x<p>a</p><p>b</p>y</div>"
                                 << "x\n\na\n\nb\n\ny";
    QTest::newRow("own breaks not part") << "<div><p id=t> a </p></div>"
                                         << "a";
    QTest::newRow("blocks give one") << "<div id=t><div>a</div><div>b</div></div>"
                                     << "a\nb";
    QTest::newRow("inline next to block") << "<div id=t>a<div>b</div>c</div>"
                                          << "a\nb\nc";
    QTest::newRow("inline neighbours") << "<div id=t><span>a</span><span>b</span></div>"
                                       << "ab";
    QTest::newRow("nested blocks at edges") << "<div id=t><div><div>a</div></div></div>"
                                            << "a";
    QTest::newRow("list") << "<ul id=t><li>a</li><li> b </li></ul>"
                          << "a\nb";
    QTest::newRow("heading then text") << "<div id=t><h1>T</h1>x</div>"
                                       << "T\nx";
    // The parser drops a line feed directly after the pre tag, so the text starts with a; the
    // later spaces and line feed stay as written.
    QTest::newRow("pre keeps spaces") << "<pre id=t>\na  b\n c</pre>"
                                      << "a  b\n c";

    // Tables: cells joined by tabs, rows by line feeds.
    QTest::newRow("table") << "<table id=t><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td>"
                              "</tr></table>"
                           << "a\tb\nc\td";
    QTest::newRow("row") << "<table><tr id=t><td>a</td><th>b</th></tr></table>"
                         << "a\tb";
    // The tab goes between rendered cells: b is the last of those, so none follows it although
    // another td comes after it in the tree.
    QTest::newRow("hidden last cell") << "<table><tr id=t><td>a</td><td>b</td><td hidden>c</td>"
                                         "</tr></table>"
                                      << "a\tb";
    QTest::newRow("row groups") << "<table id=t><thead><tr><td>h</td></tr></thead><tbody><tr>"
                                   "<td>a</td></tr></tbody></table>"
                                << "h\na";
    // The inner table is a block inside the first cell, so a line feed comes before it and after
    // it. The tab that ends the cell comes after that second feed, which gives b, line feed, tab,
    // y.
    QTest::newRow("nested table")
        << "<table id=t><tr><td>x<table><tr><td>a</td><td>b</td></tr></table></td><td>y</td></tr>"
           "</table>"
        << "x\na\tb\n\ty";
    QTest::newRow("caption") << "<table id=t><caption>c</caption><tr><td>a</td></tr></table>"
                             << "c\na";
    QTest::newRow("text around table") << "<div id=t>a<table><tr><td>b</td></tr></table>c</div>"
                                       << "a\nb\nc";

    // Elements with no box, and atoms that stand in the line.
    QTest::newRow("hidden attribute") << "<div id=t>a<span hidden>x</span>b</div>"
                                      << "ab";
    QTest::newRow("script and style")
        << "<div id=t>a<script>var x;</script><style>p{}</style>b</div>"
        << "ab";
    QTest::newRow("noscript") << "<div id=t>a<noscript>x</noscript>b</div>"
                              << "ab";
    // With no box between them the two spaces meet and collapse to one; the image in the next row
    // keeps them apart, so both stay.
    QTest::newRow("hidden input no atom") << "<div id=t>a <input type=hidden> b</div>"
                                          << "a b";
    QTest::newRow("image is an atom") << "<div id=t>a <img> b</div>"
                                      << "a  b";
    QTest::newRow("input is an atom") << "<div id=t>a<input value=v>b</div>"
                                      << "ab";
    // Spaces inside the button are trimmed as on a line of its own, while those outside stay
    // because the button stands between them.
    QTest::newRow("button") << "<div id=t>a <button> b </button> c</div>"
                            << "a b c";
    QTest::newRow("select") << "<div id=t><select><option>a</option><option> b</option>"
                               "</select></div>"
                            << "a\nb";
    QTest::newRow("closed details") << "<details id=t><summary>s</summary>x</details>"
                                    << "s";
    QTest::newRow("empty") << "<div id=t></div>"
                           << "";
    QTest::newRow("only spaces") << "<div id=t>   </div>"
                                 << "";
}

void TestInnerText::innerText() {
    QFETCH(QString, body);
    QFETCH(QString, expected);
    const auto document = Page(body);
    browser::Element* element = document->all(QStringLiteral("t"));
    QVERIFY(element);
    // innerText() may return no value, so that is checked before the dereference; an empty element
    // must still give an empty string, as the last two rows ask.
    const std::optional<QString> text = element->innerText();
    QVERIFY(text.has_value());
    QCOMPARE(*text, expected);
}

void TestInnerText::everyElementOfANestedTable() {
    // A quote-like layout: a label cell next to its value, inside nested tables.
    const auto document = Page(
        "<table><tbody><tr><td><table><tbody><tr><td class=l>現在値</td><td>3,150 <span>(09:00)"
        "</span></td></tr><tr><td>&nbsp;出来高</td><td>1,234,500</td></tr></tbody></table></td>"
        "</tr></tbody></table>");
    QStringList texts;
    // value() throws when there is no text, so a missing one ends the test instead of passing as
    // an empty string.
    for (const browser::Element* element : document->bodyAll())
        texts << element->tagName() + u':' + element->innerText().value();
    // Parents come before their children. The first six members wrap the same content and so read
    // alike; the inner rows then split it at the line feed, and the cells at the tab.
    const QStringList expected = {
        u"TABLE:現在値\t3,150 (09:00)\n 出来高\t1,234,500"_s,
        u"TBODY:現在値\t3,150 (09:00)\n 出来高\t1,234,500"_s,
        u"TR:現在値\t3,150 (09:00)\n 出来高\t1,234,500"_s,
        u"TD:現在値\t3,150 (09:00)\n 出来高\t1,234,500"_s,
        u"TABLE:現在値\t3,150 (09:00)\n 出来高\t1,234,500"_s,
        u"TBODY:現在値\t3,150 (09:00)\n 出来高\t1,234,500"_s,
        u"TR:現在値\t3,150 (09:00)"_s,
        u"TD:現在値"_s,
        u"TD:3,150 (09:00)"_s,
        u"SPAN:(09:00)"_s,
        u"TR: 出来高\t1,234,500"_s,
        u"TD: 出来高"_s,
        u"TD:1,234,500"_s,
    };
    QCOMPARE(texts, expected);
}

void TestInnerText::bodyAllInDocumentOrder() {
    // The parser adds tbody; head elements and body itself are not members.
    const auto document =
        Page("<table><tr><td>x</td></tr></table><p>y<b>z</b></p><form><input name=a></form>");
    QStringList tags;
    for (const browser::Element* element : document->bodyAll())
        tags << element->tagName();
    // The title element that Page() puts in the head would show up here if the search left the
    // body.
    QCOMPARE(tags, QStringList({"TABLE", "TBODY", "TR", "TD", "P", "B", "FORM", "INPUT"}));
    QCOMPARE(document->body()->tagName(), u"BODY"_s);
    QCOMPARE(document->bodyAll().front()->parent(), document->body());
}

void TestInnerText::notRenderedElementsGiveTheirText() {
    // An element without a box reads as its text content, as the standard says.
    const auto document = Page("<div>a<script id=s>if (a < b) x();</script>"
                               "<span hidden id=h> two  words </span></div>");
    // The less-than sign and the spaces come back as written, since a script's content is raw text
    // to the parser and no white space is collapsed.
    QCOMPARE(document->all(u"s"_s)->innerText().value(), u"if (a < b) x();"_s);
    // The same kind of span adds nothing to its parent's text in the hidden attribute row; asked
    // directly, it gives its text with the spaces kept.
    QCOMPARE(document->all(u"h"_s)->innerText().value(), u" two  words "_s);
}

QTEST_GUILESS_MAIN(TestInnerText)
#include "tst_inner_text.moc"
