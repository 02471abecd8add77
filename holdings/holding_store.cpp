/*
 * Reads, writes and lists holdings in the settings, with the text form left to FormatHolding and
 * ParseHolding. Codes are used as given for reading and writing, so callers pass the canonical
 * form; only HeldCodes converts what it finds.
 */
#include "holdings/holding_store.h"

#include "common/stock_code.h"

namespace tickwin::holdings {

QString StoredHoldingText(const common::Settings& settings, const QString& code) {
    const QString text = settings.stored(common::keys::Holding, code);
    // The not-found marker becomes an empty text, which ParseHolding takes as no holding because
    // it has no words.
    return text == common::kNotFound ? QString() : text;
}

QString HoldingForm(const common::SettingKey&, const QString& value) {
    const QString problem = HoldingProblem(value);
    if (problem.isEmpty())
        return {};
    return QStringLiteral("SHARES COST such as \"100 2450.5\" (%1)").arg(problem);
}

std::optional<Holding> ReadHolding(const common::Settings& settings, const QString& code) {
    return ParseHolding(StoredHoldingText(settings, code));
}

QStringList HeldCodes(const common::Settings& settings) {
    QStringList codes;
    for (const QString& member : settings.members(common::keys::Holding)) {
        const std::optional<QString> code = common::CanonicalCode(member);
        // Two spellings of a key can have the same canonical code, which is listed once. Values
        // are not looked at, so ReadHolding may still give nothing for a listed code.
        if (code && !codes.contains(*code))
            codes << *code;
    }
    return codes;
}

void WriteHolding(const QString& code, const Holding& holding, const QString& folder) {
    common::WriteSetting(common::keys::Holding, FormatHolding(holding), folder, code);
}

void RemoveHolding(const QString& code, const QString& folder) {
    common::WriteSetting(common::keys::Holding, QString(), folder, code);
}

} // namespace tickwin::holdings
