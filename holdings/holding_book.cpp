#include "holdings/holding_book.h"

#include "common/setting_keys.h"
#include "common/settings.h"
#include "holdings/holding_store.h"

#include <filesystem>

namespace tickwin::holdings {
namespace {

// A missing file has the time of none.
std::filesystem::file_time_type Modified(const QString& folder) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(
        std::filesystem::path(common::SettingsFilePath(folder).toStdU16String()), error);
    return error ? std::filesystem::file_time_type() : time;
}

} // namespace

HoldingBook::HoldingBook(QString folder) : m_folder(std::move(folder)) {
    reread();
}

bool HoldingBook::follow() {
    return Modified(m_folder) != m_modified && reread();
}

bool HoldingBook::reread() {
    // The time before the read: a write during the read is seen at the next look.
    m_modified = Modified(m_folder);
    const common::Settings settings(m_folder);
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
