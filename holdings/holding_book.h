#pragma once
// The holdings of the settings file as a window that follows the reads keeps them: read once, then
// again only when the program has written them or the file's modification time has moved, so that
// a read of a quote costs a look at the file's time instead of a read of the file.

#include "common/stock_code.h"
#include "holdings/holding.h"

#include <QString>
#include <filesystem>
#include <map>
#include <optional>

namespace tickwin::holdings {

class HoldingBook {
public:
    // Reads the settings file in folder.
    explicit HoldingBook(QString folder);

    // Reads the file again when its modification time is not that of the last read. True when the
    // holdings changed (a write of other keys changes the time, not the holdings).
    bool follow();
    // Reads the file again whatever its time: after the program wrote it itself, which may leave
    // the time where it was within the file system's granularity.
    bool reread();

    // The holding of a code; none where none is stored or its value is malformed.
    std::optional<Holding> holding(const common::StockCode& code) const;

private:
    QString m_folder;
    std::filesystem::file_time_type m_modified;
    std::map<common::StockCode, Holding> m_holdings;
};

} // namespace tickwin::holdings
