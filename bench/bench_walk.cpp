// Page scale: the walk of FetchQuote (parse, innerText of every element, the walk itself with its
// message processing) over generated pages of 300, 3,000 and 30,000 body elements, built like a
// quote page and holding tables nested in tables. The sizes take turns in every round so that
// the machine's noise falls on all of them alike.
#include "bench_support.h"
#include "broker/quote_reader.h"
#include "broker/quote_walk.h"
#include "browser/document.h"
#include "common/codec.h"

#include <QApplication>
#include <QElapsedTimer>

using tickwin::common::operator""_code;
using namespace tickwin;

namespace {

constexpr double kGrowthLimit = 12;
constexpr double kMidLimitMs = 10;
constexpr int kDeepLevels = 200; // nesting of the deep tables on the 3,000 and 30,000 pages

// Writes a page body while counting the elements it opens.
class PageWriter {
public:
    void open(const QString& tag, const QString& attributes = {}) {
        m_html += u'<' + tag + (attributes.isEmpty() ? QString() : u' ' + attributes) + u'>';
        ++m_elements;
    }
    void close(const QString& tag) { m_html += QStringLiteral("</") + tag + u'>'; }
    void text(const QString& text) { m_html += text.toHtmlEscaped(); }
    void raw(const QString& html) { m_html += html; }
    void count(int elements) { m_elements += elements; } // written with raw()
    int elements() const { return m_elements; }
    const QString& html() const { return m_html; }

private:
    QString m_html;
    int m_elements = 0;
};

// 4 elements: a table row of a label, a value and its unit.
void Row(PageWriter& page, int n) {
    page.open(QStringLiteral("tr"));
    page.open(QStringLiteral("td"), QStringLiteral("class=\"l\""));
    page.text(QStringLiteral(u"項目%1").arg(n));
    page.close(QStringLiteral("td"));
    page.open(QStringLiteral("td"), QStringLiteral("class=\"v\""));
    page.open(QStringLiteral("span"));
    page.text(QStringLiteral("%L1").arg(1000 + n * 37));
    page.close(QStringLiteral("span"));
    page.raw(QStringLiteral(u"&nbsp;円"));
    page.close(QStringLiteral("td"));
    page.close(QStringLiteral("tr"));
}

// 4 elements: a news line with a link and a bold word, white space to collapse.
void News(PageWriter& page, int n) {
    page.open(QStringLiteral("div"), QStringLiteral("class=\"news\""));
    page.open(QStringLiteral("p"));
    page.text(QStringLiteral(u"\n   ニュース %1 の本文   ").arg(n));
    page.open(QStringLiteral("a"), QStringLiteral("href=\"/news/%1\"").arg(n));
    page.text(QStringLiteral(u"詳細"));
    page.close(QStringLiteral("a"));
    page.text(QStringLiteral(u" と "));
    page.open(QStringLiteral("b"));
    page.text(QStringLiteral(u"注目"));
    page.close(QStringLiteral("b"));
    page.close(QStringLiteral("p"));
    page.close(QStringLiteral("div"));
}

// 4 elements a level: tables in tables, each cell with a line of its own before the next table.
void DeepTables(PageWriter& page, int levels) {
    for (int level = 1; level <= levels; ++level) {
        page.open(QStringLiteral("table"), QStringLiteral("class=\"n\""));
        page.open(QStringLiteral("tbody"));
        page.open(QStringLiteral("tr"));
        page.open(QStringLiteral("td"));
        page.text(QStringLiteral(u"階層 %1").arg(level));
    }
    for (int level = 0; level < levels; ++level)
        page.raw(QStringLiteral("</td></tr></tbody></table>"));
}

// 11 elements: what the walk looks for, so it does the work of a real page.
void QuoteLabels(PageWriter& page) {
    page.open(QStringLiteral("table"), QStringLiteral("class=\"quote\""));
    page.open(QStringLiteral("tbody"));
    page.open(QStringLiteral("tr"));
    page.raw(
        QStringLiteral(u"<td class=\"price\">現在値 3,150 (09:00)</td><td><span>現在値</span></td>"
                       u"<td class=\"change\">前日比+15 (+0.48%)</td><td><span>前日比</span></td>"
                       u"<td>&nbsp;出来高</td><td>1,234,500</td>"));
    page.count(8);
    page.raw(QStringLiteral("</tr></tbody></table>"));
}

// A page of exactly `elements` body elements. The deep tables keep the same share of the page at
// every size: one 200-level nest per 3,000 elements (the 300-element page has room for 20 levels).
QByteArray GeneratePage(int elements) {
    PageWriter page;
    page.open(QStringLiteral("div"), QStringLiteral("id=\"wrapper\""));
    const int nests = std::max(1, elements / 3000);
    const int levels = elements >= 3000 ? kDeepLevels : elements * kDeepLevels / 3000;
    const int labelElements = 11;
    const int flat = elements - 1 - nests * levels * 4 - labelElements;
    const int chunk = flat / nests; // flat content before each nest
    int n = 0;
    for (int nest = 0; nest < nests; ++nest) {
        const int target = page.elements() + (nest + 1 == nests ? flat - nest * chunk : chunk);
        while (page.elements() + 2 + 4 * 10 <= target) {
            page.open(QStringLiteral("table"), QStringLiteral("class=\"detail\""));
            page.open(QStringLiteral("tbody"));
            for (int r = 0; r < 5; ++r)
                Row(page, ++n);
            page.raw(QStringLiteral("</tbody></table>"));
            for (int r = 0; r < 5; ++r)
                News(page, ++n);
        }
        while (page.elements() < target) {
            page.open(QStringLiteral("span"));
            page.text(QStringLiteral(u"余白%1").arg(++n));
            page.close(QStringLiteral("span"));
        }
        DeepTables(page, levels);
    }
    QuoteLabels(page);
    page.raw(QStringLiteral("</div>"));
    const QString html =
        QStringLiteral(
            u"<!DOCTYPE html>\n<html lang=\"ja\"><head><meta http-equiv=\"Content-Type\" "
            u"content=\"text/html; charset=Shift_JIS\"><title>生成ページ</title></head>"
            u"<body>\n") +
        page.html() + QStringLiteral("\n</body></html>\n");
    return common::ToCp932(html);
}

struct Sizes {
    int elements = 0;
    QByteArray page;
    std::vector<double> parseMs;
    std::vector<double> walkMs;
    std::vector<double> totalMs;
    qint64 textChars = 0;
    bool found = false;
};

void Measure(Sizes& size) {
    const QUrl url(QStringLiteral("https://127.0.0.1/ETGate/quote"));
    QElapsedTimer timer;
    timer.start();
    const auto document = browser::Document::Parse(size.page, QStringLiteral("Shift_JIS"), url);
    const qint64 parsed = timer.nsecsElapsed();
    broker::QuoteRecord record;
    QString loginStatus;
    broker::WalkQuoteDocument(*document, "6758"_code, record, loginStatus);
    const qint64 walked = timer.nsecsElapsed();
    size.parseMs.push_back(double(parsed) / 1e6);
    size.walkMs.push_back(double(walked - parsed) / 1e6);
    size.totalMs.push_back(double(walked) / 1e6);
    size.found = record.Price.startsWith(broker::DesignedPageMap().priceLabel) &&
                 record.Volume == u"1,234,500";
}

int Run(int rounds) {
    std::vector<Sizes> sizes(3);
    const int counts[] = {300, 3000, 30000};
    for (size_t i = 0; i < sizes.size(); ++i) {
        sizes[i].elements = counts[i];
        sizes[i].page = GeneratePage(counts[i]);
        const auto document = browser::Document::Parse(sizes[i].page, QStringLiteral("Shift_JIS"),
                                                       QUrl(QStringLiteral("https://x/")));
        const auto& all = document->bodyAll();
        if (int(all.size()) != counts[i]) {
            std::fprintf(stderr, "generated page has %d body elements, not %d\n", int(all.size()),
                         counts[i]);
            return 1;
        }
        for (const browser::Element* element : all)
            sizes[i].textChars += element->innerText().value_or(QString()).size();
    }
    for (Sizes& size : sizes)
        Measure(size); // warm-up
    for (Sizes& size : sizes) {
        size.parseMs.clear();
        size.walkMs.clear();
        size.totalMs.clear();
    }
    for (int r = 0; r < rounds; ++r)
        for (Sizes& size : sizes)
            Measure(size);

    bench::Heading(
        QStringLiteral("2. Page scale: parse + innerText + walk, median of %1 rounds").arg(rounds));
    bool found = true;
    for (const Sizes& size : sizes) {
        const QString name = QStringLiteral("%L1 elements (%2 KB, %3 k chars of innerText)")
                                 .arg(size.elements)
                                 .arg(size.page.size() / 1024)
                                 .arg(size.textChars / 1000);
        bench::Note(name);
        bench::Value(QStringLiteral("  parse"), bench::Median(size.parseMs), "ms", 3);
        bench::Value(QStringLiteral("  innerText + walk"), bench::Median(size.walkMs), "ms", 3);
        bench::Value(QStringLiteral("  total"), bench::Median(size.totalMs), "ms", 3);
        found = found && size.found;
    }
    const double mid = bench::Median(sizes[1].totalMs);
    const double growth = bench::Median(sizes[2].totalMs) / mid;
    bench::Value(QStringLiteral("30,000 / 3,000"), growth, "", 2);
    bench::Value(QStringLiteral("3,000 / 300"), mid / bench::Median(sizes[0].totalMs), "", 2);
    if (!found)
        bench::Note(QStringLiteral("the walk missed the labels: the figure is not valid"));
    bench::Verdict(QStringLiteral("30,000 / 3,000 at most %1").arg(kGrowthLimit),
                   found && growth <= kGrowthLimit);
    bench::Verdict(QStringLiteral("3,000 elements under %1 ms").arg(kMidLimitMs),
                   found && mid < kMidLimitMs);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, [](const bench::Environment&, const QStringList& args) {
        return Run(bench::Rounds(args, 5, 21));
    });
}
