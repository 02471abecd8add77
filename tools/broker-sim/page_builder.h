#pragma once
// Writes an HTML page while counting the elements below <body> in document order, the way a
// conforming parser will build them, so that pages can place elements at fixed indices.

#include <string>
#include <string_view>
#include <vector>

namespace tickwin::brokersim {

class PageBuilder {
public:
    // head holds the markup between <head> and </head>; the charset <meta> is written by the
    // builder.
    PageBuilder(std::string_view title, std::string_view headExtra = {});

    // Markup is written as given (UTF-8, already escaped); text holds no '<'.
    PageBuilder& open(std::string_view tag, std::string_view attrs = {});
    PageBuilder& close();
    PageBuilder& leaf(std::string_view tag, std::string_view text, std::string_view attrs = {});
    PageBuilder& empty(std::string_view tag, std::string_view attrs = {}); // void element
    PageBuilder& text(std::string_view text);

    // Fills the open container with link items (<li><a>) until the next element written gets
    // index target; the container must be a <ul> or <ol>.
    PageBuilder& padList(int target, std::string_view label);
    // Fills with <span> elements until the next element gets index target.
    PageBuilder& padSpans(int target, std::string_view label);

    // Index the next element written gets (zero-based, counting below <body>).
    int next() const { return m_count; }
    // Closes everything still open and returns the page as UTF-8.
    std::string finish();

private:
    void startTag(std::string_view tag, std::string_view attrs);

    std::string m_html;
    std::vector<std::string> m_open;
    int m_count = 0;
};

// Escapes &, <, > and " for text and attribute values.
std::string Escape(std::string_view text);

} // namespace tickwin::brokersim
