// broker-sim-layout: lists the elements below <body> of a Shift_JIS page the way the quote reader
// numbers them, parsed by the same HTML5 parser the program uses, to check the simulator's pages:
//   broker-sim --dump-page 6758 | broker-sim-layout
// Prints "index<TAB>tag<TAB>text" per element; the text is a rough innerText (white space
// collapsed and trimmed, no-break spaces kept and shown as spaces).

#include <gumbo.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include <iconv.h>

namespace {

// A code page 932 byte becomes at most three bytes of UTF-8, as a half-width katakana does, so the
// buffer is large enough.
std::string FromCp932(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string out(bytes.size() * 3 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// Elements whose content a browser does not show as text. Walk still numbers and lists them, with
// empty brackets, so the indexes after them stay right.
bool Hidden(GumboTag tag) {
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_HEAD ||
           tag == GUMBO_TAG_TITLE || tag == GUMBO_TAG_NOSCRIPT || tag == GUMBO_TAG_TEMPLATE;
}

// Collects text in document order without separators, so neighbouring elements run together unless
// the source has white space between them. Comments add nothing.
void Text(const GumboNode* node, std::string& out) {
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE) {
        out += node->v.text.text;
    } else if (node->type == GUMBO_NODE_ELEMENT && !Hidden(node->v.element.tag)) {
        const GumboVector& kids = node->v.element.children;
        for (unsigned i = 0; i < kids.length; ++i)
            Text(static_cast<const GumboNode*>(kids.data[i]), out);
    }
}

// A run of white space is written only when another character follows, and never at the start,
// which also trims both ends: "\n a \n b " becomes "a b".
std::string Collapsed(const std::string& raw) {
    std::string out;
    bool space = false;
    for (char c : raw) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            space = true;
            continue;
        }
        if (space && !out.empty())
            out += ' ';
        space = false;
        out += c;
    }
    std::string shown;
    for (size_t i = 0; i < out.size(); ++i) {
        // Replaced only after the collapsing, so two no-break spaces in a row stay two spaces.
        // Each takes two bytes in UTF-8, hence the extra step of i.
        if (out.compare(i, 2, "\xc2\xa0") == 0) {
            shown += ' ';
            ++i;
        } else {
            shown += out[i];
        }
    }
    return shown;
}

// Numbers an element before its children, and the shared index runs on across levels: for a div
// holding a b, followed by a p, div is 0, b is 1 and p is 2. The text of an inner element also
// appears in the lines of those around it.
void Walk(const GumboNode* node, int& index) {
    const GumboVector& kids = node->v.element.children;
    for (unsigned i = 0; i < kids.length; ++i) {
        const auto* kid = static_cast<const GumboNode*>(kids.data[i]);
        if (kid->type != GUMBO_NODE_ELEMENT)
            continue;
        std::string text;
        Text(kid, text);
        std::printf("%d\t%s\t[%s]\n", index++, gumbo_normalized_tagname(kid->v.element.tag),
                    Hidden(kid->v.element.tag) ? "" : Collapsed(text).c_str());
        Walk(kid, index);
    }
}

// Only direct children of html are searched. The result is null when there is no body, as in a
// frameset page.
const GumboNode* Body(const GumboNode* html) {
    const GumboVector& kids = html->v.element.children;
    for (unsigned i = 0; i < kids.length; ++i) {
        const auto* kid = static_cast<const GumboNode*>(kids.data[i]);
        if (kid->type == GUMBO_NODE_ELEMENT && kid->v.element.tag == GUMBO_TAG_BODY)
            return kid;
    }
    return nullptr;
}

} // namespace

int main() {
    const std::string bytes((std::istreambuf_iterator<char>(std::cin)),
                            std::istreambuf_iterator<char>());
    const std::string html = FromCp932(bytes);
    // Gumbo's nodes keep pointers into the source text, so html must live until the output is
    // destroyed.
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    int index = 0;
    if (const GumboNode* body = Body(out->root))
        Walk(body, index);
    // Indexes start at 0, so this total is one more than the last index printed; without a body it
    // is 0.
    std::printf("elements\t%d\n", index);
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    return 0;
}
