#pragma once
// Where a code's alert limits live in the settings file: ALERT / <the code>,
// one key for the dialog, the quote list and the command line alike.

#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/stock_code.h"

#include <QString>

namespace tickwin::alerts {

// The key of a code: "0123" stays "0123" (its number, 123, would be another code's key).
QString AlertKeyName(const common::StockCode& code);
// The stored alert text of a code, empty when none. A key written as the code's number, as the
// quote list once read it, still counts where the code's own key is missing. keyRead, when
// given, receives the name of the key the text came from, empty when neither is set.
QString ReadAlertText(const common::StockCode& code, const QString& folder,
                      QString* keyRead = nullptr);
// The same from the settings as read once.
QString ReadAlertText(const common::StockCode& code, const common::Settings& settings,
                      QString* keyRead = nullptr);
// The settings' check of an ALERT value (common::FormCheck): nothing when every term of it is
// understood, else the form with the terms that are not.
QString AlertRuleForm(const common::SettingKey& key, const QString& value);
void WriteAlertText(const common::StockCode& code, const QString& text, const QString& folder);

} // namespace tickwin::alerts
