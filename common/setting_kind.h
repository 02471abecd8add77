#pragma once
// The kinds of value a settings key holds, and the word each is listed by.

#include <QString>

namespace tickwin::common {

enum class SettingKind {
    Colour,     // signed decimal Windows colour
    CheckValue, // "0" or "1"
    Seconds,    // a number of seconds, as typed; above min and below max when max is set
    Twips,      // single-precision number of twips
    Percentage, // as typed; a reader of the number takes it within [min, max]
    StockCode,  // four digits or a letter code (common/stock_code.h), as typed
    Host,       // host[:port]
    File,       // a path
    Integer,    // a whole number within [min, max]
    Text,       // compared exactly as written
    AlertRule,  // alert limits of one code, as in alerts/alert_rule.h
    Sessions,   // trading sessions of a day, as in market/market_values.h
    DateList,   // dates YYYY-MM-DD separated by commas
    Holding,    // shares and average cost of one code, as in holdings/holding.h
};

// A short word for the kind, for listings.
QString KindName(SettingKind kind);

} // namespace tickwin::common
