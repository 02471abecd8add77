/*
 * FromText checks the characters before it builds a code, so the other functions can count on a
 * valid one.
 */
#include "common/stock_code.h"

#include <QHashFunctions>

namespace tickwin::common {

bool IsCodeLetter(QChar c) {
    return IsUpperCodeLetter(c.toUpper().unicode());
}

std::optional<StockCode> StockCode::FromText(QStringView text) {
    if (text.size() != 4)
        return std::nullopt;
    Chars chars{};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only ASCII upper-cases into a code character: a full-width letter stays refused.
        chars[size_t(i)] = c.unicode() < 0x80 ? c.toUpper().unicode() : c.unicode();
    }
    if (!Valid(chars))
        return std::nullopt;
    return StockCode(chars);
}

QString StockCode::text() const {
    // The size is passed because the array has no closing NUL.
    return QString(reinterpret_cast<const QChar*>(m_chars.data()), qsizetype(m_chars.size()));
}

std::optional<int> StockCode::number() const {
    bool ok = false;
    const int value = text().toInt(&ok);
    // toInt reads base 10, so a leading zero does not mean octal; "130A" fails to convert and
    // gives nothing.
    return ok ? std::optional<int>(value) : std::nullopt;
}

size_t qHash(const StockCode& code, size_t seed) {
    // Equal codes have equal texts, so they hash alike.
    return ::qHash(code.text(), seed);
}

QString CodeText(const std::optional<StockCode>& code) {
    return code ? code->text() : QString();
}

} // namespace tickwin::common
