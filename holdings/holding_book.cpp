/*
 * Keeps the last holdings read from the settings file and reports whether a new read changed them.
 */
#include "holdings/holding_book.h"

#include "holdings/holding_store.h"

namespace tickwin::holdings {

HoldingBook::HoldingBook(QString folder) : m_file(std::move(folder)) {
    take();
}

bool HoldingBook::follow() {
    // The && skips take() while the file is unchanged, which saves parsing the holdings.
    return m_file.follow() && take();
}

bool HoldingBook::reread() {
    m_file.reread();
    return take();
}

bool HoldingBook::take() {
    const common::Settings& settings = m_file.settings();
    // Built from nothing, so a code removed from the file also leaves the book; malformed values
    // are left out.
    std::map<common::StockCode, Holding> holdings;
    for (const common::StockCode& code : HeldCodes(settings))
        if (const std::optional<Holding> holding = ReadHolding(settings, code))
            holdings.emplace(code, *holding);
    if (holdings == m_holdings)
        return false;
    m_holdings = std::move(holdings);
    return true;
}

std::optional<Holding> HoldingBook::holding(const common::StockCode& code) const {
    const auto it = m_holdings.find(code);
    return it == m_holdings.end() ? std::nullopt : std::optional(it->second);
}

} // namespace tickwin::holdings
