#pragma once
// Where a code's alert limits live in the settings file: ALERT / <the code as typed, upper-cased>,
// one key for the dialog, the quote list and the command line alike.

#include <QString>

namespace tickwin::alerts {

// The key of a code: "0123" stays "0123" (its number, 123, would be another code's key).
QString AlertKeyName(const QString& codeText);
// The stored alert text of a code, empty when none. A key written as the code's number, as the
// quote list once read it, still counts where the code's own key is missing.
QString ReadAlertText(const QString& codeText, const QString& folder);
void WriteAlertText(const QString& codeText, const QString& text, const QString& folder);

} // namespace tickwin::alerts
