/*
 * Builds the names of settings keys and takes them apart again. A "%1" in the table's key marks a
 * family: name and pattern put a member in its place, memberOf cuts the member back out.
 */
#include "common/setting_key.h"

#include "common/settings.h"
#include "common/stock_code.h"

namespace tickwin::common {

namespace {
const QString kPart = QStringLiteral("%1");
} // namespace

QString SettingKey::name(const QString& part) const {
    // A code's key is the code (common::StockCode), and a member that is none upper-cased, so
    // that a key written by hand in either case is found.
    if (!isFamily() || last != 0)
        return pattern(part);
    const QString member = part.trimmed();
    const std::optional<StockCode> code = StockCode::FromText(member);
    return pattern(code ? code->text() : member.toUpper());
}

QString SettingKey::pattern(const QString& placeholder) const {
    QString text = QString::fromUtf16(key);
    if (text.contains(kPart))
        text.replace(kPart, placeholder);
    return text;
}

bool SettingKey::isFamily() const {
    return QStringView(key).contains(kPart);
}

std::optional<QString> SettingKey::memberOf(const QString& name) const {
    const QString whole = QString::fromUtf16(key);
    const qsizetype at = whole.indexOf(kPart);
    if (at < 0)
        return std::nullopt;
    const QString prefix = whole.left(at);
    const QString suffix = whole.mid(at + kPart.size());
    // The member needs at least one character, and the prefix and suffix may not overlap. For
    // MEIGARA%1, "meigara3" gives "3" and "MEIGARA" nothing.
    if (name.size() <= prefix.size() + suffix.size() ||
        !name.startsWith(prefix, Qt::CaseInsensitive) ||
        !name.endsWith(suffix, Qt::CaseInsensitive))
        return std::nullopt;
    return name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
}

QString SettingKey::fallbackValue() const {
    // An empty default still counts as one; only a null pointer gives kNotFound.
    return fallback ? QString::fromUtf16(fallback) : kNotFound;
}

} // namespace tickwin::common
