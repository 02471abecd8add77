/*
 * Reads and edits an INI file held in memory as bytes. SplitLines turns the file into a list of
 * lines with offsets and views, FindSection and FindKey search that list, and the public functions
 * cut a value out or build a new file around one rewritten or inserted line. Each call splits the
 * file anew and keeps nothing. The views point into the caller's bytes, which must stay alive and
 * unchanged while the list is in use. Names match without regard to ASCII case, and the first
 * match wins.
 */
#include "common/profile_file.h"

#include <QList>

namespace tickwin::common {

namespace {

constexpr qsizetype kMaxValueBytes = 254;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// True for the first byte of a double-byte character. The gap from 0xA0 to 0xDF holds the
// single-byte half-width kana. The cast is needed where char is signed, as 0x81 would be negative
// there.
bool IsCp932Lead(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

QByteArrayView TrimBlanks(QByteArrayView s) {
    while (!s.isEmpty() && IsBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && IsBlank(s.back()))
        s.chop(1);
    return s;
}

bool SameName(QByteArrayView a, QByteArrayView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

enum class LineKind { Blank, Comment, Section, Key };

// next equals end only for a last line without a line end; ProfileWrite relies on this to see that
// one must be added.
struct Line {
    qsizetype begin = 0; // first byte of the text
    qsizetype end = 0;   // one past the text, where the line end starts
    qsizetype next = 0;  // one past the line end
    LineKind kind = LineKind::Blank;
    QByteArrayView name; // section or key name, trimmed
    QByteArrayView rest; // key: what follows '=', untrimmed
};

// Splits at CRLF, LF or CR and sorts each line; nothing is copied.
QList<Line> SplitLines(QByteArrayView file) {
    QList<Line> lines;
    qsizetype at = 0;
    while (at < file.size()) {
        Line line;
        line.begin = at;
        qsizetype end = at;
        while (end < file.size() && file[end] != '\r' && file[end] != '\n')
            ++end;
        line.end = end;
        // CRLF is skipped as one line end, a lone CR or LF as one byte. At the end of the file
        // nothing is left to skip.
        if (end < file.size())
            end += (file[end] == '\r' && end + 1 < file.size() && file[end + 1] == '\n') ? 2 : 1;
        line.next = end;
        at = end;

        const QByteArrayView text = TrimBlanks(file.sliced(line.begin, line.end - line.begin));
        if (text.isEmpty()) {
            line.kind = LineKind::Blank;
        } else if (text.front() == ';') {
            line.kind = LineKind::Comment;
        } else if (text.front() == '[') {
            // The name ends at the first ']' (a whole character, not a CP932 trail byte); a
            // missing ']' still opens the section.
            qsizetype close = 1;
            while (close < text.size() && text[close] != ']')
                close += IsCp932Lead(text[close]) ? 2 : 1;
            line.kind = LineKind::Section;
            // The step over a double-byte character can carry close one past the text, hence the
            // min. For "[ab" close ends at 3 and the name is "ab".
            line.name = TrimBlanks(text.sliced(1, std::min(close, text.size()) - 1));
        } else {
            line.kind = LineKind::Key;
            // '=' lies below the range of CP932 trail bytes, so a plain byte search cannot hit
            // half a character. A line without '=' is a key whose name is the whole text and whose
            // value is empty.
            const qsizetype eq = text.indexOf('=');
            line.name = TrimBlanks(eq < 0 ? text : text.first(eq));
            line.rest = eq < 0 ? QByteArrayView() : text.sliced(eq + 1);
        }
        lines.append(line);
    }
    return lines;
}

// Indexes of the lines of the first section of that name: [first key line, end), header first.
struct SectionRange {
    qsizetype header = -1;
    qsizetype end = -1;
};

SectionRange FindSection(const QList<Line>& lines, QByteArrayView section) {
    SectionRange range;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section)
            continue;
        // The next header of whatever name ends the range, so a later section of the same name is
        // not searched.
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (SameName(lines[i].name, section))
            range.header = i;
    }
    if (range.header >= 0)
        range.end = lines.size();
    return range;
}

// For a section that was not found the range is -1 to -1: the loop does not run and the result is
// -1.
qsizetype FindKey(const QList<Line>& lines, const SectionRange& range, QByteArrayView key) {
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        if (lines[i].kind == LineKind::Key && SameName(lines[i].name, key))
            return i;
    }
    return -1;
}

bool IsQuote(char16_t c) {
    return c == u'"' || c == u'\'';
}

QByteArrayView Unquote(QByteArrayView value) {
    // The size test keeps a lone quote mark from counting as both ends. Only one pair comes off,
    // and marks that differ, as in "ab', stay.
    if (value.size() >= 2 && IsQuote(char16_t(value.front())) && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

bool HasLineBreak(QByteArrayView s) {
    return s.contains('\r') || s.contains('\n');
}

// The longest start of a CP932 text that fits in maxBytes without splitting a double-byte char.
QByteArrayView Cp932Prefix(QByteArrayView text, qsizetype maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    qsizetype at = 0;
    while (at < text.size()) {
        // A lead byte with nothing after it counts as one byte. With a limit of 254, a double-byte
        // character starting after 253 bytes is left out whole and 253 bytes remain.
        const qsizetype width = IsCp932Lead(text[at]) && at + 1 < text.size() ? 2 : 1;
        if (at + width > maxBytes)
            break;
        at += width;
    }
    return text.first(at);
}

} // namespace

std::optional<QByteArray> ProfileRead(QByteArrayView file, QByteArrayView section,
                                      QByteArrayView key) {
    const QList<Line> lines = SplitLines(file);
    const SectionRange range = FindSection(lines, TrimBlanks(section));
    if (range.header < 0)
        return std::nullopt;
    const qsizetype at = FindKey(lines, range, TrimBlanks(key));
    if (at < 0)
        return std::nullopt;
    // The order matters: blanks are trimmed before the quotes come off, so those inside the quotes
    // survive, and the cut comes last, so the quotes do not count towards the limit.
    return Cp932Prefix(Unquote(TrimBlanks(lines[at].rest)), kMaxValueBytes).toByteArray();
}

QList<QByteArray> ProfileKeys(QByteArrayView file, QByteArrayView section) {
    const QList<Line> lines = SplitLines(file);
    const SectionRange range = FindSection(lines, TrimBlanks(section));
    QList<QByteArray> keys;
    for (qsizetype i = range.header + 1; range.header >= 0 && i < range.end; ++i) {
        // FindKey gives back i only for the first line of that name, which drops later duplicates.
        // A line such as "=x" has no name and is passed over.
        if (lines[i].kind == LineKind::Key && !lines[i].name.isEmpty() &&
            FindKey(lines, range, lines[i].name) == i)
            keys.append(lines[i].name.toByteArray());
    }
    return keys;
}

QByteArray ProfileReadString(QByteArrayView file, QByteArrayView section, QByteArrayView key,
                             QByteArrayView defaultValue) {
    // A key present with an empty value counts as found and does not bring in the default.
    if (std::optional<QByteArray> value = ProfileRead(file, section, key))
        return *value;
    while (!defaultValue.isEmpty() && defaultValue.back() == ' ')
        defaultValue.chop(1);
    return Cp932Prefix(defaultValue, kMaxValueBytes).toByteArray();
}

std::optional<QByteArray> ProfileWrite(QByteArrayView file, QByteArrayView section,
                                       QByteArrayView key, QByteArrayView value) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    // Checked after trimming, so a name made of blanks alone is refused as empty.
    if (section.isEmpty() || key.isEmpty() || HasLineBreak(section) || HasLineBreak(key) ||
        HasLineBreak(value) || section.contains(']') || key.contains('='))
        return std::nullopt;

    const QList<Line> lines = SplitLines(file);
    const SectionRange range = FindSection(lines, section);
    QByteArray out;
    out.reserve(file.size() + section.size() + key.size() + value.size() + 8);
    const auto keyLine = [&](QByteArrayView name) {
        out.append(name).append('=').append(value).append("\r\n");
    };

    if (range.header < 0) {
        out.append(file);
        // Without this the new header would join an unfinished last line.
        if (!file.isEmpty() && file.back() != '\n' && file.back() != '\r')
            out.append("\r\n");
        out.append('[').append(section).append("]\r\n");
        keyLine(key);
        return out;
    }

    if (const qsizetype at = FindKey(lines, range, key); at >= 0) {
        // The key keeps its spelling in the file; only its line is rewritten.
        out.append(file.first(lines[at].begin));
        // Of duplicate keys the first is rewritten, the one a read finds. The new line ends in
        // CRLF whatever line end it had before.
        keyLine(lines[at].name);
        out.append(file.sliced(lines[at].next));
        return out;
    }

    // The new line goes below the last key of the section, so blank lines and comments that close
    // the section stay beneath it. A section without keys gets it right under the header.
    qsizetype after = range.header;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        if (lines[i].kind == LineKind::Key)
            after = i;
    }
    const Line& last = lines[after];
    out.append(file.first(last.next));
    if (last.next == last.end)
        out.append("\r\n");
    keyLine(key);
    out.append(file.sliced(last.next));
    return out;
}

bool ProfileQuoted(QStringView value) {
    return value.size() >= 2 && IsQuote(value.front().unicode()) && value.back() == value.front();
}

QString ProfileStoredText(const QString& value) {
    // Blanks and quote marks are ASCII, the same characters in the file's code page.
    const auto blank = [](QChar c) { return c.unicode() < 128 && IsBlank(char(c.unicode())); };
    // The test for below 128 comes before the cast to char, which would otherwise turn a character
    // such as U+0120 into a space. A value that already stands in quotes gets a second pair, and a
    // read takes just that one off.
    if (ProfileQuoted(value) || (!value.isEmpty() && (blank(value.front()) || blank(value.back()))))
        return u'"' + value + u'"';
    return value;
}

} // namespace tickwin::common
