/*
 * Turns a read into one CSV line and back. Encoding cleans, guards and quotes the page texts, then
 * joins them with the time, the code and, for files that have them, the plain numbers. Decoding
 * reverses this: SplitCsv undoes the quoting first, then each field is checked or has its
 * apostrophe taken off. The header text, the field counts and the field order in both directions
 * describe the same columns, so they have to change together.
 */
#include "history/history_line.h"

#include "common/stock_code.h"

#include <QStringList>

namespace tickwin::history {
namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// A line has either 7 fields or 7 + 4 = 11; DecodeHistoryLine refuses other counts.
constexpr qsizetype kTextFields = 7;
constexpr qsizetype kNumberFields = 4;

bool FormulaStart(const QString& text) {
    return !text.isEmpty() && QStringView(u"=+-@").contains(text.front());
}

// The steps depend on their order. The apostrophe goes in before the quoting, so it ends up inside
// the quotes: =1,2 becomes '=1,2 and then "'=1,2". Replacing \r\n before the single characters
// makes a Windows line break one space instead of two.
QString Field(QString text, bool guarded) {
    // A read is one line of the file: the reader splits at line ends and the append cuts back to
    // the last one, so a page text broken over lines is written on one, each break a space.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    if (guarded && FormulaStart(text))
        text.prepend(u'\'');
    if (text.contains(u',') || text.contains(u'"')) {
        // Doubling comes before the outer quotes are added, or those would be doubled too: a"b is
        // written as "a""b".
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + text + u'"';
    }
    return text;
}

// Takes the apostrophe off only where Field would have put one: '=1 becomes =1, while 'abc keeps
// its apostrophe as part of the text.
QString Unguarded(const QString& text) {
    if (text.size() >= 2 && text.front() == u'\'' && FormulaStart(text.mid(1)))
        return text.mid(1);
    return text;
}

// RFC 4180 fields of one line; nothing when a quote is left open.
std::optional<QStringList> SplitCsv(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == u'"')
                field += line[++i];
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            // Hands over the finished field and leaves an empty one for the next.
            fields << std::exchange(field, {});
        } else {
            field += c;
        }
    }
    // Without this a line cut inside a quoted field would pass with its later commas swallowed
    // into one text.
    if (quoted)
        return std::nullopt;
    // No comma follows the last field, so it is added here. A trailing comma thus gives an empty
    // last field, and an empty line gives one empty field, which the count check refuses.
    fields << field;
    return fields;
}

// The code field: the code as written since codes may hold a letter, or the number files written
// before that hold ("123" for 0123, "0" for none).
// Nothing for a field that is neither; an empty or "0" field is a read without a code.
std::optional<std::optional<common::StockCode>> CodeFromField(const QString& field) {
    // The code form is tried first; the number form is only a fallback for what it does not take.
    if (const std::optional<common::StockCode> code = common::StockCode::FromText(field))
        return code;
    if (field.isEmpty())
        return std::optional<common::StockCode>();
    bool ok = false;
    const int number = field.toInt(&ok);
    if (!ok || number < 0 || number > 9999 || field.size() > 4)
        return std::nullopt;
    if (number == 0)
        return std::optional<common::StockCode>();
    // Pads the number to four digits with zeros, so 123 is looked up as 0123.
    return common::StockCode::FromText(QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')));
}

// Numbers skip Field on purpose: an apostrophe before a negative change would make it text to a
// spreadsheet, and NumberOfField would not take it off.
QString NumberField(const std::optional<quotes::Decimal>& number) {
    return number ? number->toString() : QString();
}

// An empty field is no number; anything but a plain decimal makes the line malformed.
std::optional<std::optional<quotes::Decimal>> NumberOfField(const QString& field) {
    if (field.isEmpty())
        return std::optional<quotes::Decimal>();
    if (const std::optional<quotes::Decimal> number = quotes::DecimalFromText(field))
        return number;
    return std::nullopt;
}

} // namespace

QString CsvTextField(const QString& text) {
    return Field(text, true);
}

QString HistoryHeader(HistoryColumns columns) {
    const QString texts = QStringLiteral("time,code,name,price,change,volume,login");
    if (columns == HistoryColumns::Texts)
        return texts;
    return texts + QStringLiteral(",priceValue,changeValue,changePercent,volumeValue");
}

// The match is exact once the byte order mark and line ends are gone, so changing a column name in
// HistoryHeader makes files begun with the old name unrecognised.
std::optional<HistoryColumns> ColumnsOfHeader(const QString& text) {
    QString line = text;
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    for (const HistoryColumns columns : {HistoryColumns::Texts, HistoryColumns::WithNumbers}) {
        if (line == HistoryHeader(columns))
            return columns;
    }
    return std::nullopt;
}

QString EncodeHistoryLine(const HistoryEntry& entry, HistoryColumns columns) {
    // The time is converted to local time and cut to whole seconds, so a decoded entry can differ
    // from the written one by its milliseconds.
    QStringList fields{entry.time.toLocalTime().toString(kTimeFormat),
                       common::CodeText(entry.code),
                       Field(entry.name, true),
                       Field(entry.price, true),
                       Field(entry.change, true),
                       Field(entry.volume, true),
                       Field(entry.login, true)};
    if (columns == HistoryColumns::WithNumbers)
        fields << NumberField(entry.numbers.price) << NumberField(entry.numbers.change)
               << NumberField(entry.numbers.changePercent) << NumberField(entry.numbers.volume);
    return fields.join(u',');
}

std::optional<HistoryEntry> DecodeHistoryLine(const QString& text) {
    QString line = text;
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    const std::optional<QStringList> fields = SplitCsv(line);
    if (!fields || (fields->size() != kTextFields && fields->size() != kTextFields + kNumberFields))
        return std::nullopt;
    HistoryEntry entry;
    // The header has an accepted number of fields; it is turned away because its first field,
    // "time", is no valid time.
    entry.time = QDateTime::fromString(fields->at(0), kTimeFormat);
    const std::optional<std::optional<common::StockCode>> code = CodeFromField(fields->at(1));
    if (!entry.time.isValid() || !code)
        return std::nullopt;
    // The outer optional has told a malformed code from a good one; the inner one may still be
    // empty, for a read without a code.
    entry.code = *code;
    entry.name = Unguarded(fields->at(2));
    entry.price = Unguarded(fields->at(3));
    entry.change = Unguarded(fields->at(4));
    entry.volume = Unguarded(fields->at(5));
    entry.login = Unguarded(fields->at(6));
    if (fields->size() == kTextFields) {
        // Uses the texts after the apostrophes are off, since a change such as +15 is stored as
        // '+15 and would not be a plain number.
        entry.numbers = quotes::NumbersOfTexts(entry.price, entry.change, entry.volume);
        return entry;
    }
    // Same order as in EncodeHistoryLine: fields 7 to 10 are price, change, percent and volume.
    std::optional<quotes::Decimal>* numbers[] = {&entry.numbers.price, &entry.numbers.change,
                                                 &entry.numbers.changePercent,
                                                 &entry.numbers.volume};
    for (qsizetype i = 0; i < kNumberFields; ++i) {
        const std::optional<std::optional<quotes::Decimal>> number =
            NumberOfField(fields->at(kTextFields + i));
        if (!number)
            return std::nullopt;
        *numbers[i] = *number;
    }
    return entry;
}

} // namespace tickwin::history
