#include "quotes/quote_read_json.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tickwin::quotes {

QString QuoteReadJson(const QuoteRead& read) {
    QJsonObject line;
    line.insert(QStringLiteral("time"), ReadTimeText(read.time));
    line.insert(QStringLiteral("code"), read.code);
    line.insert(QStringLiteral("name"), read.name);
    line.insert(QStringLiteral("price"), read.price);
    line.insert(QStringLiteral("change"), read.change);
    line.insert(QStringLiteral("volume"), read.volume);
    line.insert(QStringLiteral("login"), read.login);
    return QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact));
}

} // namespace tickwin::quotes
