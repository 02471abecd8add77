#pragma once
// The holdings of the settings file as a window that follows the reads keeps them: read once, then
// again only when the program has written them or the file changed (common/settings_follower.h),
// so that a read of a quote costs a look at the file instead of a read of it.

#include "common/settings_follower.h"
#include "common/stock_code.h"
#include "holdings/holding.h"

#include <QString>
#include <map>
#include <optional>

namespace tickwin::holdings {

class HoldingBook {
public:
    // Reads the settings file in folder.
    explicit HoldingBook(QString folder);

    // Reads the file again when it changed. True when the holdings changed (a write of other keys
    // changes the file, not the holdings).
    bool follow();
    // Reads the file again whatever it looks like: after the program wrote it itself.
    bool reread();

    // The holding of a code; none where none is stored or its value is malformed.
    std::optional<Holding> holding(const common::StockCode& code) const;

private:
    bool take();

    common::SettingsFollower m_file;
    std::map<common::StockCode, Holding> m_holdings;
};

} // namespace tickwin::holdings
