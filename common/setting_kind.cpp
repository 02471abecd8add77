/*
 * Gives each setting kind a short lower-case name, which ValueProblem puts in its message for a
 * kind that has no check.
 */
#include "common/setting_kind.h"

namespace tickwin::common {

QString KindName(SettingKind kind) {
    // Without a default case, the compiler can warn when a new enumerator has no name here.
    switch (kind) {
    case SettingKind::Colour:
        return QStringLiteral("colour");
    case SettingKind::CheckValue:
        return QStringLiteral("check");
    case SettingKind::Seconds:
        return QStringLiteral("seconds");
    case SettingKind::Twips:
        return QStringLiteral("twips");
    case SettingKind::Percentage:
        return QStringLiteral("percent");
    case SettingKind::StockCode:
        return QStringLiteral("code");
    case SettingKind::Host:
        return QStringLiteral("host");
    case SettingKind::File:
        return QStringLiteral("file");
    case SettingKind::Integer:
        return QStringLiteral("integer");
    case SettingKind::Text:
        return QStringLiteral("text");
    case SettingKind::AlertRule:
        return QStringLiteral("alert");
    case SettingKind::Sessions:
        return QStringLiteral("sessions");
    case SettingKind::DateList:
        return QStringLiteral("dates");
    case SettingKind::Holding:
        return QStringLiteral("holding");
    }
    // Reached only by a number that matches no case; the null string keeps every path returning a
    // value.
    return {};
}

} // namespace tickwin::common
