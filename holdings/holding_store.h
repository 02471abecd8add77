#pragma once
// Where a code's holding lives: HOLDING / <canonical code>, one key for the dialog, the
// holdings window and the command line alike.

#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/stock_code.h"
#include "holdings/holding.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tickwin::holdings {

// The holding stored for a code, nothing where none is stored or its value is malformed.
std::optional<Holding> ReadHolding(const common::Settings& settings, const common::StockCode& code);
// The stored text of a code; empty when none.
QString StoredHoldingText(const common::Settings& settings, const common::StockCode& code);
// The codes the file holds a HOLDING key for, canonical, in file order; a key that is no code is
// left out.
QList<common::StockCode> HeldCodes(const common::Settings& settings);
// The form a HOLDING value takes (common/setting_checks.h, registered with the reader); empty
// when the value is one.
QString HoldingForm(const common::SettingKey& key, const QString& value);
void WriteHolding(const common::StockCode& code, const Holding& holding, const QString& folder);
// An empty value is no holding.
void RemoveHolding(const common::StockCode& code, const QString& folder);

} // namespace tickwin::holdings
