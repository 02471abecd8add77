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

QString SettingKey::fallbackValue() const {
    return fallback ? QString::fromUtf16(fallback) : kNotFound;
}

} // namespace tickwin::common
