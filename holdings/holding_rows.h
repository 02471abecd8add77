#pragma once
// The rows of the holdings window: each held code among the quote list's codes with its last
// read, and what it is worth.

#include "common/stock_code.h"
#include "holdings/holding_book.h"
#include "holdings/holding_figures.h"
#include "quotes/read_numbers.h"

#include <QString>
#include <optional>
#include <vector>

namespace tickwin::holdings {

// A code of the quote list and its last read: the name and numbers of a good read, none after
// a failed one or before the first.
struct ListedRead {
    std::optional<common::StockCode> code; // none for an empty box
    QString name;
    quotes::ReadNumbers numbers;
};

struct HoldingRow {
    common::StockCode code;
    QString name;
    Holding holding;
    std::optional<quotes::Decimal> price;
    HoldingFigures figures;
};

// In the list's order; a code that is listed twice is held once, with its first box's read.
std::vector<HoldingRow> HoldingRowsOf(const std::vector<ListedRead>& reads,
                                      const HoldingBook& book);
// The row that a new read of reads[n] gives: none where its code is not held, or is shown with
// the read of an earlier box.
std::optional<HoldingRow> ReadHoldingRow(const std::vector<ListedRead>& reads, size_t n,
                                         const HoldingBook& book);

} // namespace tickwin::holdings
