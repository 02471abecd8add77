/*
 * Records the outcome of each read attempt and words it for the tooltip, with the last good time
 * kept apart from the last attempt.
 */
#include "monitor/row_times.h"

#include "monitor/quote_row.h"

namespace tickwin::monitor {
namespace {

QString Clock(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

bool IsGoodRead(const broker::QuoteRecord& record) {
    // An answer can carry a name and still fail, when the name contains the unknown-stock mark.
    return !record.Name.isEmpty() && !record.Name.contains(kUnknownStockMark);
}

RowTimes NoteAttempt(RowTimes times, bool good, const QDateTime& when) {
    times.lastAttempt = when;
    times.lastFailed = !good;
    // A failure keeps the earlier lastGood, which RowTipText then puts in brackets.
    if (good)
        times.lastGood = when;
    return times;
}

QString RowTipText(const RowTimes& times) {
    if (!times.lastAttempt.isValid())
        return {};
    const QString good = QStringLiteral(u"最終取得 ") + Clock(times.lastGood);
    if (!times.lastFailed)
        return good;
    const QString failed = QStringLiteral(u"取得不可 ") + Clock(times.lastAttempt);
    // Without a good read there is no time to put in the brackets.
    if (!times.lastGood.isValid())
        return failed;
    return failed + u'（' + good + u'）';
}

} // namespace tickwin::monitor
