/*
 * Joins the reads of the quote list with the stored holdings, giving one row for each distinct
 * held code.
 */
#include "holdings/holding_rows.h"

#include "common/stock_code.h"
#include "holdings/holding_store.h"

namespace tickwin::holdings {

std::vector<HoldingRow> HoldingRowsOf(const std::vector<ListedRead>& reads,
                                      const common::Settings& settings) {
    std::vector<HoldingRow> rows;
    for (const ListedRead& read : reads) {
        const std::optional<QString> code = common::CanonicalCode(read.code.trimmed());
        // When "7203" and " 7203" are both listed, the first one that gave a row wins, with its
        // name and numbers.
        if (!code || std::any_of(rows.begin(), rows.end(),
                                 [&](const HoldingRow& row) { return row.code == *code; }))
            continue;
        const std::optional<Holding> holding = ReadHolding(settings, *code);
        if (!holding)
            continue;
        // A held code gets a row even if its read failed; the amounts that need a price are then
        // absent.
        rows.push_back(
            {*code, read.name, *holding, read.numbers.price, FiguresOf(*holding, read.numbers)});
    }
    return rows;
}

} // namespace tickwin::holdings
