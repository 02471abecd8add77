/*
 * Joins the quote list's reads with the stored holdings: HoldingRowsOf tries each position in
 * turn, and ReadHoldingRow looks the code up in the book and works out its figures, so a full
 * build and a single new read follow the same rules.
 */
#include "holdings/holding_rows.h"

#include <algorithm>

namespace tickwin::holdings {

std::optional<HoldingRow> ReadHoldingRow(const std::vector<ListedRead>& reads, size_t n,
                                         const HoldingBook& book) {
    const ListedRead& read = reads[n];
    const std::optional<common::StockCode>& code = read.code;
    // Looks only before n, so for the codes A, B, A position 2 gives no row, even when the first A
    // has no numbers. n must be below reads.size(); it is not checked here.
    if (!code || std::any_of(reads.begin(), reads.begin() + qsizetype(n),
                             [&](const ListedRead& earlier) { return earlier.code == code; }))
        return std::nullopt;
    const std::optional<Holding> holding = book.holding(*code);
    if (!holding)
        return std::nullopt;
    return HoldingRow{*code, read.name, *holding, read.numbers.price,
                      FiguresOf(*holding, read.numbers)};
}

std::vector<HoldingRow> HoldingRowsOf(const std::vector<ListedRead>& reads,
                                      const HoldingBook& book) {
    std::vector<HoldingRow> rows;
    for (size_t n = 0; n < reads.size(); ++n)
        if (std::optional<HoldingRow> row = ReadHoldingRow(reads, n, book))
            rows.push_back(std::move(*row));
    return rows;
}

} // namespace tickwin::holdings
