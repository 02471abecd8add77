#pragma once
// Checking a value before it is written, one check a kind, so that a new key of a known kind is
// checked with no code of its own.
//
// A kind's check gives nothing when the key's readers take the value as it reads back, and
// otherwise the form they take ("0 or 1"), which ValueProblem puts in a sentence naming the key.
// The kinds whose readers live in common/ are checked here. A kind whose reader lives above
// common/ is checked by a function of that folder, next to the reader, so the two cannot part; the
// folder registers it beside the reader (broker/gateway.cpp for Host, alerts/alert_store.cpp,
// holdings/holding_store.cpp, market/market_values.cpp for Sessions and DateList):
//     [[maybe_unused]] const bool kChecked = common::RegisterKindCheck(SettingKind::Host,
//     HostForm);
// A new kind adds its enumerator (common/setting_kind.h), and either its case in this file's
// switch (the compiler asks for it) or such a registration.

#include "common/setting_key.h"

#include <QString>

namespace tickwin::common {

using FormCheck = QString (*)(const SettingKey& key, const QString& value);

// Makes form the check of the kind; true, so that it can initialise a constant.
bool RegisterKindCheck(SettingKind kind, FormCheck form);

// The problem of storing value (as it reads back) under the key, for a family the member part:
// "USER SleepTime takes a number of seconds, such as 120 or 1.5, not \"abc\"". Empty when the
// key's readers take it. A kind checked above common/ whose folder is not in the program is
// refused.
QString ValueProblem(const SettingKey& key, const QString& value, const QString& part = {});

} // namespace tickwin::common
