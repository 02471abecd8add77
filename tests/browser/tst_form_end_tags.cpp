// Where a page's source closes its forms: the "</form" end tags, outside comments and the text of
// raw-text elements, as the controls a parser moved out of their form are owned up to.

#include "browser/form_end_tags.h"

#include <QTest>
#include <limits>

using namespace tickwin::browser;

Q_DECLARE_METATYPE(std::vector<SourceRange>)
Q_DECLARE_METATYPE(std::vector<qsizetype>)

class TestFormEndTags : public QObject {
    Q_OBJECT
private slots:
    void endTags_data();
    void endTags();
};

void TestFormEndTags::endTags_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<std::vector<SourceRange>>("hidden");
    QTest::addColumn<std::vector<qsizetype>>("ends");
    constexpr qsizetype kToTheEnd = std::numeric_limits<qsizetype>::max();
    // Catches the hidden ranges left unread: the comment's "</form" would end the form.
    QTest::newRow("in a comment") << QByteArray("<form><!-- </form> --><input></FORM >")
                                  << std::vector<SourceRange>{{6, 22}}
                                  << std::vector<qsizetype>{29};
    // Catches the name taken as a prefix ("</forms"), compared with its case, or cut off at the
    // source's end.
    QTest::newRow("what ends the name")
        << QByteArray("</form></FORM/></form\t</forms></formx<p></form")
        << std::vector<SourceRange>{} << std::vector<qsizetype>{0, 7, 15, 40};
    // Catches an unclosed script's range taken as empty.
    QTest::newRow("raw text to the end")
        << QByteArray("<form><script>x=\"</form>\"") << std::vector<SourceRange>{{6, kToTheEnd}}
        << std::vector<qsizetype>{};
    // Catches the ranges read in the order given, or a range inside another ending the outer.
    QTest::newRow("nested ranges, given out of order")
        << QByteArray("<b></form></form></form></form>")
        << std::vector<SourceRange>{{12, 16}, {3, 24}} << std::vector<qsizetype>{24};
}

void TestFormEndTags::endTags() {
    QFETCH(QByteArray, source);
    QFETCH(std::vector<SourceRange>, hidden);
    QFETCH(std::vector<qsizetype>, ends);
    QCOMPARE(FormEndTags(source, hidden), ends);
}

QTEST_GUILESS_MAIN(TestFormEndTags)
#include "tst_form_end_tags.moc"
