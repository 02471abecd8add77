/*
 * Appends markup to one string while keeping a stack of open tag names and a count of started
 * elements. Opening pushes a name and closing pops it, so callers never name the tag they close.
 * The padding methods add filler until the count reaches a target, and a layout that cannot fit
 * aborts the process. finish() comes last.
 */
#include "page_builder.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace tickwin::brokersim {

namespace {

[[noreturn]] void LayoutFault(const char* what, int next, int target) {
    std::fprintf(stderr, "broker-sim: page layout fault: %s (next %d, target %d)\n", what, next,
                 target);
    std::abort();
}

} // namespace

// Both arguments are copied unescaped. "body" sits at the bottom of the stack but is not counted,
// so the first element inside it gets index 0.
PageBuilder::PageBuilder(std::string_view title, std::string_view headExtra) {
    m_html += "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n"
              "<title>";
    m_html += title;
    m_html += "</title>\n";
    m_html += headExtra;
    m_html += "</head>\n<body>\n";
    m_open.emplace_back("body");
}

// The one place that counts, so every element has to be started through here for the indices to
// hold.
void PageBuilder::startTag(std::string_view tag, std::string_view attrs) {
    m_html += '<';
    m_html += tag;
    if (!attrs.empty()) {
        m_html += ' ';
        m_html += attrs;
    }
    m_html += '>';
    ++m_count;
}

PageBuilder& PageBuilder::open(std::string_view tag, std::string_view attrs) {
    startTag(tag, attrs);
    m_open.emplace_back(tag);
    return *this;
}

PageBuilder& PageBuilder::close() {
    // The bottom entry is left for finish(), which writes the end tag of body itself.
    if (m_open.size() <= 1)
        LayoutFault("close without open element", m_count, -1);
    m_html += "</";
    m_html += m_open.back();
    m_html += '>';
    // Line breaks only after block boxes: inside inline content a line break is a space that
    // would show in the element texts.
    static const std::set<std::string, std::less<>> kBlocks = {
        "div", "ul", "ol", "li", "table", "tr", "form", "h1", "h2", "h3", "p", "script"};
    // Tested before the pop, while back() is still the tag just closed.
    if (kBlocks.count(m_open.back()))
        m_html += '\n';
    m_open.pop_back();
    return *this;
}

PageBuilder& PageBuilder::leaf(std::string_view tag, std::string_view text,
                               std::string_view attrs) {
    open(tag, attrs);
    m_html += text;
    return close();
}

PageBuilder& PageBuilder::empty(std::string_view tag, std::string_view attrs) {
    startTag(tag, attrs);
    return *this;
}

PageBuilder& PageBuilder::text(std::string_view text) {
    m_html += text;
    return *this;
}

// A link item costs two elements, so an odd gap ends with one plain item: from 10 to 15, two link
// items reach 14 and a bare li reaches 15.
PageBuilder& PageBuilder::padList(int target, std::string_view label) {
    if (m_open.back() != "ul" && m_open.back() != "ol")
        LayoutFault("list padding outside a list", m_count, target);
    if (m_count > target)
        LayoutFault("page skeleton too long", m_count, target);
    int item = 1;
    while (target - m_count >= 2) {
        const std::string n = std::to_string(item++);
        open("li");
        leaf("a", std::string(label) + n, "href=\"/ETGate/?_PageID=menu" + n + "\"");
        close();
    }
    if (target - m_count == 1)
        leaf("li", std::string(label) + std::to_string(item));
    return *this;
}

PageBuilder& PageBuilder::padSpans(int target, std::string_view label) {
    if (m_count > target)
        LayoutFault("page skeleton too long", m_count, target);
    // Each span costs one element, so any gap can be filled exactly.
    for (int item = 1; m_count < target; ++item)
        leaf("span", std::string(label) + std::to_string(item), "class=\"pad\"");
    return *this;
}

std::string PageBuilder::finish() {
    while (m_open.size() > 1)
        close();
    m_html += "</body>\n</html>\n";
    m_open.clear();
    return m_html;
}

// Going byte by byte suits UTF-8, whose multibyte characters contain no ASCII bytes. Escape a text
// once only, since a second pass would escape the ampersands again.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace tickwin::brokersim
