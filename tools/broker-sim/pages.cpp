/*
 * Builds the simulated gateway's pages as UTF-8 strings by driving a PageBuilder, whose next()
 * gives the index the next body element will get. Pages are assembled from shared fragments such
 * as Header and Footer, so an element added to a fragment moves what follows it on the pages that
 * use it. Where a position or a total matters, padList fills the gap with list items and Expect
 * checks the result. The builders keep no state between calls; all progress lives in the
 * PageBuilder handed from fragment to fragment.
 */
#include "pages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "page_builder.h"

namespace tickwin::brokersim {

namespace {

constexpr const char* kHead =
    "<style type=\"text/css\">\n"
    "body { font-family: sans-serif; font-size: 12px; margin: 0; }\n"
    "#header { background: #003366; color: #fff; }\n"
    "#side { float: left; width: 160px; }\n"
    "table.quote td, table.detail td { padding: 2px 6px; }\n"
    ".delay { color: #c00; font-weight: bold; }\n"
    "</style>\n"
    "<script type=\"text/javascript\">\n"
    "function openHelp(page) { window.open('/ETGate/help?p=' + page, 'help'); }\n"
    "</script>\n";

// Elements that Footer adds: div, p and script. Padding stops this far short of the requested
// total, so the two must change together.
constexpr int kFooterElements = 3;

[[noreturn]] void Misplaced(const char* what, int next, int want) {
    std::fprintf(stderr, "broker-sim: page layout fault: %s at %d, wanted %d\n", what, next, want);
    std::abort();
}

// Compares the running element count with the planned one. A mismatch ends the process through
// Misplaced, so a page that fails its check is not returned.
void Expect(const PageBuilder& b, int want, const char* what) {
    if (b.next() != want)
        Misplaced(what, b.next(), want);
}

// Each label costs two elements, li and a, so adding one label moves everything after the list by
// two. Numbering restarts at 1 per call: the four "util" labels link to util1 through util4.
void Links(PageBuilder& b, std::initializer_list<const char*> labels, const char* page) {
    int n = 1;
    for (const char* label : labels) {
        b.open("li");
        b.leaf("a", label,
               std::string("href=\"/ETGate/?_PageID=") + page + std::to_string(n++) + "\"");
        b.close();
    }
}

// Only the value is escaped. The name goes into the markup as given, so it has to be text that
// needs no escaping in an attribute.
void Hidden(PageBuilder& b, std::string_view name, std::string_view value) {
    b.empty("input",
            "type=\"hidden\" name=\"" + std::string(name) + "\" value=\"" + Escape(value) + "\"");
}

// Opens div#wrapper, which finish() closes; form 0 of every page is the search box here.
void Header(PageBuilder& b, bool loggedIn) {
    b.open("div", "id=\"wrapper\"");
    b.open("div", "id=\"header\"");
    b.open("h1", "class=\"logo\"");
    b.open("a", "href=\"/ETGate\"");
    b.empty("img", "src=\"/img/logo.gif\" alt=\"ネット証券\" width=\"180\" height=\"40\"");
    b.close().close();
    b.open("ul", "class=\"util\"");
    Links(b, {"ホーム", "お知らせ", "ヘルプ", "口座開設"}, "util");
    b.close();
    // The account box adds three elements: Header writes 33 in all for an anonymous visitor and 36
    // for a logged-in one. Pages that need a fixed position make up the difference with padding.
    if (loggedIn) {
        b.open("div", "class=\"account\"");
        b.leaf("span", "ようこそ お客様");
        b.leaf("a", "ログアウト", "href=\"/ETGate/logout\"");
        b.close();
    }
    b.open("form", "name=\"FormSearch\" action=\"/ETGate/\" method=\"get\"");
    Hidden(b, "_ControlID", "WPLETsiR001Control");
    Hidden(b, "_PageID", "WPLETsiR001Idtl10");
    b.empty("input", "type=\"text\" name=\"i_stock_sec\" size=\"8\" maxlength=\"4\"");
    b.empty("input", "type=\"submit\" value=\"株価検索\"");
    b.close();
    b.close(); // header
    b.open("div", "id=\"gnav\"");
    b.open("ul");
    Links(b, {"国内株式", "投資信託", "債券", "先物・オプション", "外国株式", "口座管理"}, "gnav");
    b.close().close();
}

// Adds 19 elements: the div, h3 and ul, then two for each of the eight links. Where it is called
// relative to a counted element therefore matters.
void SideMenu(PageBuilder& b) {
    b.open("div", "id=\"side\"");
    b.leaf("h3", "メニュー");
    b.open("ul");
    Links(b,
          {"注文入力", "注文照会・取消", "約定照会", "保有証券", "入出金", "ランキング",
           "スクリーニング", "マーケット情報"},
          "side");
    b.close().close();
}

// The script stands inside the body and counts as an element like the other two. Changing the
// number written here requires changing kFooterElements.
void Footer(PageBuilder& b) {
    b.open("div", "id=\"footer\"");
    b.leaf("p", "Copyright (C) tickwin broker-sim. All Rights Reserved.", "class=\"copy\"");
    b.close();
    b.leaf("script", "var pageLoaded = true;", "type=\"text/javascript\"");
}

std::string Finish(PageBuilder& b) {
    return b.finish();
}

// The login gateway, padded to `elements`; *minimum receives the smallest possible count.
std::string BuildGateway(int elements, bool failed, int* minimum) {
    PageBuilder b("ログイン", kHead);
    Header(b, false);
    b.open("div", "id=\"main\"");
    b.open("div", "id=\"content\"");
    b.leaf("h2", "ログイン");
    // One extra element, which the padding below absorbs, so a failed login page can still have
    // the exact total asked for.
    if (failed)
        b.leaf("div", "ユーザーネームまたはパスワードが正しくありません。", "class=\"error\"");
    b.open("form", "name=\"FormLogin\" action=\"/ETGate\" method=\"post\"");
    Hidden(b, "_ControlID", "WPLETlgR001Control");
    Hidden(b, "_PageID", "WPLETlgR001Rlgn10");
    Hidden(b, "_DataStoreID", "DSWPLETlgR001Control");
    Hidden(b, "_ActionID", "loginAction");
    b.open("table", "class=\"login\"").open("tbody");
    b.open("tr").leaf("th", "ユーザーネーム").open("td");
    b.empty("input", "type=\"text\" name=\"user_id\" size=\"16\" maxlength=\"32\"");
    b.close().close();
    b.open("tr").leaf("th", "パスワード").open("td");
    b.empty("input", "type=\"password\" name=\"user_password\" size=\"16\" maxlength=\"32\"");
    b.close().close();
    b.close().close(); // tbody, table
    b.empty("input", "type=\"submit\" name=\"ACT_login\" value=\"ログイン\"");
    b.close(); // form
    b.open("ul", "class=\"news\"");
    // Read while the news list is still empty. Without the error box 53 elements have been written
    // by now, and the footer's 3 make the minimum 56.
    if (minimum)
        *minimum = b.next() + kFooterElements;
    // For a total of 120 the list is filled until next() is 117, leaving room for the footer. The
    // max keeps the target from falling behind what is already written when the requested total is
    // too small.
    b.padList(std::max(elements - kFooterElements, b.next()), "お知らせ");
    b.close().close().close(); // ul, content, main
    Footer(b);
    // A total below the minimum gives a page larger than requested and skips this check.
    // MinimumGatewayElements relies on that when it builds with 0.
    if (elements >= b.next())
        Expect(b, elements, "end of the gateway page");
    return Finish(b);
}

// Uses the same padding scheme as BuildGateway, but with the logged-in header and with the side
// menu ahead of the content, so both count towards the minimum.
std::string BuildWelcome(int elements, int* minimum) {
    PageBuilder b("口座サマリー", kHead);
    Header(b, true);
    b.open("div", "id=\"main\"");
    SideMenu(b);
    b.open("div", "id=\"content\"");
    b.leaf("h2", "口座サマリー");
    b.open("table", "class=\"summary\"").open("tbody");
    for (const char* row : {"預り金", "買付余力", "保有証券評価額", "評価損益"}) {
        b.open("tr").leaf("th", row).leaf("td", "---").close();
    }
    b.close().close();
    b.open("ul", "class=\"notices\"");
    // 73 elements precede the padding: 36 from the header, 19 from the side menu and 18 from the
    // containers, heading and summary table. With the footer the minimum is 76.
    if (minimum)
        *minimum = b.next() + kFooterElements;
    b.padList(std::max(elements - kFooterElements, b.next()), "重要なお知らせ");
    b.close().close().close();
    Footer(b);
    if (elements >= b.next())
        Expect(b, elements, "end of the welcome page");
    return Finish(b);
}

// The cells follow the name at fixed distances. With the name at 265, code and market take 266 and
// 267, the price cell is 271 and the change cell 273. Their texts must stay in step with
// PriceCellText and ChangeCellText, which rebuild them for the served log.
void QuoteTables(PageBuilder& b, const Quote& q, const Drift& drift) {
    // Swaps in the variant only for the label kind that the drift names, so at most one of the
    // price, change and volume labels differs from the design.
    const auto label = [&](const char* kind, const char* designed, const char* variant) {
        return drift.labelVariant == kind ? variant : designed;
    };
    b.open("table", "class=\"quote\"").open("tbody").open("tr");
    // The price cell reads "現在値 3,150 (15:00)" and its label span follows it directly; the
    // same holds for the change cell.
    b.open("td", "class=\"price\"");
    b.leaf("span", label("price", "現在値", kPriceVariant), "class=\"label\"");
    b.text(" " + q.price + " (" + q.time + ")");
    b.close();
    b.open("td", "class=\"change\"");
    b.leaf("span", label("change", "前日比", kChangeVariant), "class=\"label\"");
    // No space is written between label and change, unlike in the price cell. ChangeCellText joins
    // them the same way.
    b.text(q.change);
    b.close();
    b.close().close().close();

    b.open("table", "class=\"detail\"").open("tbody");
    auto row = [&](const char* label, const std::string& value) {
        b.open("tr").leaf("td", label, "class=\"label\"").leaf("td", value).close();
    };
    row("始値", q.open + " (09:00)");
    row("高値", q.high);
    row("安値", q.low);
    row("前日終値", q.previousClose);
    // The volume label starts with a no-break space so it survives white-space collapsing.
    row(label("volume", "&nbsp;出来高", kVolumeVariant), q.volume);
    row("単位株数", "100");
    b.close().close();
}

} // namespace

std::string AnswerPage(const std::string& code, const std::optional<Quote>& quote, bool loggedIn,
                       const Drift& drift) {
    // The index the name must get, including any drift. The shift has to leave room for the
    // elements written before the tabs and for the four wrappers around the name.
    const int nameIndex = (loggedIn ? kRealTimeNameIndex : kDelayedNameIndex) + drift.shiftName;
    PageBuilder b("個別銘柄株価照会", kHead);
    Header(b, loggedIn);
    b.open("div", "id=\"main\"");
    b.open("div", "id=\"content\"");
    // Leaving the notice out does not move the name: the tab list is padded to an absolute index
    // and simply grows by one element.
    if (!loggedIn && !drift.noNotice)
        b.leaf("div", "株価：20分ディレイ&nbsp;&nbsp;&nbsp;", "class=\"delay\"");
    b.leaf("h2", "個別銘柄株価照会");
    b.open("ul", "class=\"tabs\"");
    // table, tbody, tr and td stand between the tabs and the name.
    b.padList(nameIndex - 4, "関連情報");
    b.close();
    b.open("table", "class=\"stock-head\"").open("tbody").open("tr").open("td", "class=\"name\"");
    // With a target of 265 the tabs end at 261 elements, table, tbody, tr and td take 261 to 264,
    // and the span comes next. An element added between the padding and this point aborts here.
    Expect(b, nameIndex, "stock name");
    b.leaf("span", quote ? Escape(quote->name) : std::string(kUnknownStockName),
           "class=\"stock-name\"");
    b.close();
    // A code that is not listed has only the name cell in this row, and below it an error
    // paragraph in place of the quote tables.
    if (quote) {
        b.leaf("td", Escape(code), "class=\"code\"");
        b.leaf("td", "東証プライム", "class=\"market\"");
    }
    b.close().close().close();
    if (quote)
        QuoteTables(b, *quote, drift);
    else
        b.leaf("p", "銘柄コードをご確認のうえ、再度入力してください。", "class=\"error\"");
    b.close(); // content
    // Written after the content, unlike on the welcome page, so its links come after the name and
    // quote cells and do not affect their indices.
    SideMenu(b);
    b.close(); // main
    Footer(b);
    return Finish(b);
}

std::string QuoteRequestPage(const std::string& code, bool loggedIn) {
    PageBuilder b("個別銘柄株価照会", kHead);
    Header(b, loggedIn);
    b.open("div", "id=\"main\"");
    b.open("div", "id=\"content\"");
    b.leaf("h2", "個別銘柄株価照会");
    // The second form of the page, since Header has already written the search form. A form added
    // before it would change its index.
    b.open("form", "name=\"FormQuote\" action=\"/ETGate/quote\" method=\"post\"");
    Hidden(b, "_ControlID", "WPLETsiR001Control");
    Hidden(b, "_PageID", "WPLETsiR001Idtl20");
    Hidden(b, "_DataStoreID", "DSWPLETsiR001Control");
    Hidden(b, "_ActionID", "DefaultAID");
    // The code is sent twice: in this hidden field and in the visible stock_sec_code box. Editing
    // the box leaves this one at the original code.
    Hidden(b, "i_stock_sec", code);
    Hidden(b, "i_dom_flg", "1");
    Hidden(b, "i_exchange_code", "JPN");
    Hidden(b, "i_output_type", "0");
    Hidden(b, "exchange_code", "OTC");
    // The value contains an ampersand, so it depends on the escaping in Hidden for a browser to
    // read it back unchanged.
    Hidden(b, kEncodingProbeField, kEncodingProbeValue);
    b.open("table", "class=\"entry\"").open("tbody");
    b.open("tr").leaf("th", "銘柄コード").open("td");
    b.empty("input", "type=\"text\" name=\"stock_sec_code\" size=\"6\" maxlength=\"4\" value=\"" +
                         Escape(code) + "\"");
    b.close().close();
    b.open("tr").leaf("th", "市場").open("td").open("select", "name=\"market\"");
    b.leaf("option", "東証", "value=\"TKY\" selected");
    b.leaf("option", "名証", "value=\"NGY\"");
    b.close().close().close();
    b.close().close(); // tbody, table
    b.empty("input", "type=\"submit\" name=\"ACT_quote\" value=\"株価表示\"");
    b.close(); // form
    b.close(); // content
    SideMenu(b);
    b.close();
    Footer(b);
    return Finish(b);
}

std::string GatewayPage(int elements) {
    return BuildGateway(elements, false, nullptr);
}

// The error box raises the minimum to 57, well below the fixed total, so the padding can still
// reach it exactly.
std::string LoginFailedPage() {
    return BuildGateway(kLoginFailedElements, true, nullptr);
}

// Builds a throwaway page with a target of 0, which leaves the list unpadded, and keeps only the
// count. The result follows layout changes without a constant to maintain.
int MinimumGatewayElements() {
    int minimum = 0;
    BuildGateway(0, false, &minimum);
    return minimum;
}

std::string WelcomePage(int elements) {
    return BuildWelcome(elements, nullptr);
}

int MinimumWelcomeElements() {
    int minimum = 0;
    BuildWelcome(0, &minimum);
    return minimum;
}

// Writes its own short header instead of calling Header, so the page has no forms or menus. There
// is no padding either: 8 elements plus the footer's 3 must equal kMaintenanceElements, and any
// element added or removed trips the check.
std::string MaintenancePage() {
    PageBuilder b("メンテナンス中", kHead);
    b.open("div", "id=\"wrapper\"");
    b.open("div", "id=\"header\"").open("h1", "class=\"logo\"");
    b.empty("img", "src=\"/img/logo.gif\" alt=\"ネット証券\" width=\"180\" height=\"40\"");
    b.close().close();
    b.open("div", "id=\"maintenance\"");
    b.leaf("h2", "システムメンテナンスのお知らせ");
    b.leaf("p", "ただいまシステムメンテナンス中です。");
    b.leaf("p", "ご不便をおかけいたしますが、しばらくお待ちください。");
    b.close();
    b.close(); // wrapper
    Footer(b);
    Expect(b, kMaintenanceElements, "end of the maintenance page");
    return Finish(b);
}

std::string LogoutPage() {
    PageBuilder b("ログアウト", kHead);
    Header(b, false);
    b.open("div", "id=\"main\"");
    b.leaf("h2", "ログアウトしました");
    b.leaf("a", "ログイン画面へ", "href=\"/ETGate\"");
    b.close();
    Footer(b);
    return Finish(b);
}

// The message is plain text and is escaped here, so markup in it would show literally. The div is
// left open for finish() to close.
std::string ErrorPage(const std::string& message) {
    PageBuilder b("エラー", kHead);
    b.open("div", "id=\"error\"");
    b.leaf("h2", "エラー");
    b.leaf("p", Escape(message));
    b.leaf("a", "トップへ戻る", "href=\"/ETGate\"");
    return Finish(b);
}

std::string NotFoundPage() {
    return ErrorPage("お探しのページは見つかりませんでした。");
}

} // namespace tickwin::brokersim
