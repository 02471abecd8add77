#pragma once
// Settings keys of the watching additions (row tooltips, alerts, history); all are optional and
// a missing key keeps the designed behaviour.

#include <QString>

namespace tickwin::monitor {

// USER / HistoryOn: "1" appends every good read to the day's history file; anything else,
// and a missing key, writes nothing.
inline const QString kHistoryOnSection = QStringLiteral("USER");
inline const QString kHistoryOnKey = QStringLiteral("HistoryOn");

// ALERT / <code>: the alert limits of one stock code, in the form of alert_rule.h.
inline const QString kAlertSection = QStringLiteral("ALERT");

} // namespace tickwin::monitor
