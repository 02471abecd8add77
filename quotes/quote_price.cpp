/*
 * Turns a typed limit into a double; the pattern checks the grouping before the commas are
 * removed, so "12,34" is refused instead of being read as 1234.
 */
#include "quotes/quote_price.h"

#include <QRegularExpression>
#include <cmath>

namespace tickwin::quotes {

std::optional<double> PriceFromCaption(const QString& caption) {
    static const QRegularExpression kPrice(
        QStringLiteral(R"(^(?:\d{1,3}(?:,\d{3})+|\d+)(?:\.\d+)?$)"));
    const QString text = caption.trimmed();
    if (text.size() > 32 || !kPrice.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QString(text).remove(u',').toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace tickwin::quotes
