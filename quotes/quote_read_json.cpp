/*
 * Writes a read as one JSON object, its shown texts beside the exact numbers, on top of the
 * members a caller passes in.
 */
#include "quotes/quote_read_json.h"

#include <QJsonDocument>

namespace tickwin::quotes {

QJsonValue DecimalJson(const std::optional<Decimal>& value) {
    // The key stays in the line with a null, so a reader can tell an absent number from "0".
    return value ? QJsonValue(value->toString()) : QJsonValue(QJsonValue::Null);
}

QString QuoteReadJson(const QuoteRead& read, const QJsonObject& extra) {
    // Starting from extra lets the read's own fields replace members of the same name.
    QJsonObject line = extra;
    line.insert(QStringLiteral("time"), ReadTimeText(read.time));
    line.insert(QStringLiteral("code"), common::CodeText(read.code));
    line.insert(QStringLiteral("name"), read.name);
    line.insert(QStringLiteral("price"), read.price);
    line.insert(QStringLiteral("change"), read.change);
    line.insert(QStringLiteral("volume"), read.volume);
    line.insert(QStringLiteral("login"), read.login);
    line.insert(QStringLiteral("priceValue"), DecimalJson(read.numbers.price));
    line.insert(QStringLiteral("changeValue"), DecimalJson(read.numbers.change));
    line.insert(QStringLiteral("changePercent"), DecimalJson(read.numbers.changePercent));
    line.insert(QStringLiteral("volumeValue"), DecimalJson(read.numbers.volume));
    // Compact puts no line breaks between members, and QJsonObject sorts its keys, so the order of
    // the inserts does not show.
    return QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact));
}

} // namespace tickwin::quotes
