/*
 * Keeps holdings as text settings, one entry a code: reads pass from StoredHoldingText to
 * ParseHolding, writes from FormatHolding to WriteSetting, and HoldingForm is registered as the
 * check of such values.
 */
#include "holdings/holding_store.h"

#include "common/setting_checks.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"
#include "common/settings.h"

namespace tickwin::holdings {

QString StoredHoldingText(const common::Settings& settings, const common::StockCode& code) {
    const QString text = settings.stored(common::keys::Holding, code.text());
    // Turns the reader's not-found marker into an empty text, so callers need not know the marker.
    return text == common::kNotFound ? QString() : text;
}

QString HoldingForm(const common::SettingKey&, const QString& value) {
    const QString problem = HoldingProblem(value);
    // Empty means valid here, both in the problem received and in the form returned.
    if (problem.isEmpty())
        return {};
    return QStringLiteral("SHARES COST such as \"100 2450.5\" (%1)").arg(problem);
}

namespace {
// The flag is there for its initializer, which registers the check during static initialization;
// nothing reads it.
[[maybe_unused]] const bool kHoldingChecked =
    common::RegisterKindCheck(common::SettingKind::Holding, HoldingForm);
} // namespace

std::optional<Holding> ReadHolding(const common::Settings& settings,
                                   const common::StockCode& code) {
    return ParseHolding(StoredHoldingText(settings, code));
}

QList<common::StockCode> HeldCodes(const common::Settings& settings) {
    QList<common::StockCode> codes;
    for (const QString& member : settings.members(common::keys::Holding)) {
        const std::optional<common::StockCode> code = common::StockCode::FromText(member);
        // Members that FromText turns into the same code count once, at the place of the first.
        if (code && !codes.contains(*code))
            codes << *code;
    }
    return codes;
}

void WriteHolding(const common::StockCode& code, const Holding& holding, const QString& folder) {
    common::WriteSetting(common::keys::Holding, FormatHolding(holding), folder, code.text());
}

void RemoveHolding(const common::StockCode& code, const QString& folder) {
    common::WriteSetting(common::keys::Holding, QString(), folder, code.text());
}

} // namespace tickwin::holdings
