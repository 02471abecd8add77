/*
 * Formats each answer as one JSON line and writes it to the file that open() created; without an
 * open file, record() does nothing. The two cell functions mirror the text QuoteTables puts on the
 * page, so a change to either side must be made in both.
 */
#include "served_log.h"

#include "pages.h"

namespace tickwin::brokersim {

namespace {

std::string JsonString(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace

ServedLog::~ServedLog() {
    if (m_file)
        std::fclose(m_file);
}

bool ServedLog::open(const std::string& path) {
    m_file = std::fopen(path.c_str(), "w");
    return m_file != nullptr;
}

void ServedLog::record(const std::string& code, const std::optional<Quote>& quote, bool loggedIn,
                       const Drift& drift) {
    if (!m_file)
        return;
    const std::string line =
        "{\"code\":" + JsonString(code) + ",\"loggedIn\":" + (loggedIn ? "true" : "false") +
        ",\"name\":" + JsonString(quote ? quote->name : kUnknownStockName) +
        ",\"price\":" + JsonString(quote ? PriceCellText(*quote, drift) : std::string()) +
        ",\"change\":" + JsonString(quote ? ChangeCellText(*quote, drift) : std::string()) +
        ",\"volume\":" + JsonString(quote ? quote->volume : std::string()) + "}\n";
    // The line is complete before the lock is taken, so only the write and flush are serialised.
    std::lock_guard lock(m_mutex);
    std::fputs(line.c_str(), m_file);
    std::fflush(m_file);
}

std::string PriceCellText(const Quote& quote, const Drift& drift) {
    return std::string(drift.labelVariant == "price" ? kPriceVariant : "現在値") + " " +
           quote.price + " (" + quote.time + ")";
}

std::string ChangeCellText(const Quote& quote, const Drift& drift) {
    return std::string(drift.labelVariant == "change" ? kChangeVariant : "前日比") + quote.change;
}

} // namespace tickwin::brokersim
