/*
 * Settles whether a page is UTF-8 or code page 932, turns its bytes into text and turns form text
 * back into bytes. Labels found in a header or by the <meta> scan are raw text; CanonicalCharset
 * maps them to one of the two names or to nothing. DetectCharset combines these sources, and its
 * result is what Decode and EncodeForForm expect: both compare with kUtf8 and treat any other name
 * as code page 932. No state is kept between calls.
 */
#include "browser/charset.h"

#include "browser/cp932_decoder.h"
#include "common/codec.h"

#include <QList>

namespace tickwin::browser {
namespace {

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Value of a charset=... parameter inside a header value or a meta content attribute.
QString CharsetParameter(QByteArrayView text) {
    // The search runs on a lower-cased copy and the result is cut from the original, so the value
    // keeps its case. Lowering bytes does not change the length, so offsets fit both.
    const QByteArray lower = text.toByteArray().toLower();
    qsizetype at = 0;
    while ((at = lower.indexOf("charset", at)) >= 0) {
        qsizetype i = at + 7;
        while (i < lower.size() && IsAsciiSpace(lower[i]))
            ++i;
        // The word without an equals sign is passed over: in "charset charset=utf-8" the first hit
        // stops at offset 8, the search resumes there and the second one yields "utf-8".
        if (i >= lower.size() || lower[i] != '=') {
            at = i;
            continue;
        }
        ++i;
        while (i < lower.size() && IsAsciiSpace(lower[i]))
            ++i;
        if (i >= lower.size())
            return QString();
        qsizetype end;
        if (lower[i] == '"' || lower[i] == '\'') {
            const char quote = lower[i++];
            // A quoted value needs its closing quote; without one the result is empty rather than
            // the rest of the text.
            end = lower.indexOf(quote, i);
            if (end < 0)
                return QString();
        } else {
            end = i;
            while (end < lower.size() && lower[end] != ';' && !IsAsciiSpace(lower[end]))
                ++end;
        }
        return QString::fromLatin1(text.sliced(i, end - i));
    }
    return QString();
}

// The name is stored in lower case, the value as written. An attribute without a value and one
// with an empty value look the same here.
struct Attribute {
    QByteArray name;
    QByteArray value;
};

// Reads one attribute of a tag at position i (the prescan's "get an attribute" in short);
// false at the tag's end.
bool NextAttribute(const QByteArray& page, qsizetype& i, qsizetype limit, Attribute& out) {
    while (i < limit && (IsAsciiSpace(page[i]) || page[i] == '/'))
        ++i;
    if (i >= limit || page[i] == '>')
        return false;
    // Cleared on each call, since the caller passes the same object again and an attribute without
    // a value must not keep the last one's.
    out = {};
    while (i < limit && page[i] != '=' && page[i] != '>' && !IsAsciiSpace(page[i]) &&
           (page[i] != '/' || out.name.isEmpty()))
        out.name += char(QChar::toLower(uchar(page[i++])));
    while (i < limit && IsAsciiSpace(page[i]))
        ++i;
    if (i >= limit || page[i] != '=')
        return true;
    ++i;
    while (i < limit && IsAsciiSpace(page[i]))
        ++i;
    if (i < limit && (page[i] == '"' || page[i] == '\'')) {
        const char quote = page[i++];
        while (i < limit && page[i] != quote)
            out.value += page[i++];
        // Steps over the closing quote. If the quote is missing, i ends one past limit, so bounds
        // have to be tested with < or >= and not for equality.
        ++i;
    } else {
        while (i < limit && !IsAsciiSpace(page[i]) && page[i] != '>')
            out.value += page[i++];
    }
    return true;
}

} // namespace

QString CanonicalCharset(QStringView label) {
    const QString name = label.trimmed().toString().toLower();
    // Labels in both lists must be lower case, because the name is lowered before it is compared.
    static const char* const utf8[] = {"utf-8",         "utf8",          "unicode-1-1-utf-8",
                                       "unicode11utf8", "unicode20utf8", "x-unicode20utf8"};
    static const char* const shiftJis[] = {"shift_jis",   "shift-jis",  "sjis",  "x-sjis",
                                           "windows-31j", "cp932",      "ms932", "ms_kanji",
                                           "csshiftjis",  "windows-932"};
    for (const char* known : utf8)
        if (name == QLatin1String(known))
            return kUtf8;
    for (const char* known : shiftJis)
        if (name == QLatin1String(known))
            return kShiftJis;
    return QString();
}

QString CharsetFromContentType(const QByteArray& contentType) {
    const qsizetype semicolon = contentType.indexOf(';');
    // What stands before the first semicolon is the media type, so "text/html" alone has no
    // parameters to search.
    if (semicolon < 0)
        return QString();
    return CharsetParameter(QByteArrayView(contentType).sliced(semicolon + 1));
}

QString CharsetFromMeta(const QByteArray& page) {
    const qsizetype limit = std::min<qsizetype>(page.size(), 1024);
    qsizetype i = 0;
    while (i < limit) {
        if (page[i] != '<') {
            ++i;
            continue;
        }
        if (page.mid(i, 4) == "<!--") {
            // The comment's end may lie beyond the limit; i then passes it and the scan stops. A
            // <meta> inside a comment is skipped.
            const qsizetype end = page.indexOf("-->", i + 4);
            if (end < 0)
                return QString();
            i = end + 3;
            continue;
        }
        // The byte after the name must end it, otherwise a tag such as <metadata> would match. The
        // bounds test comes first because page[i + 5] is read.
        const bool meta = i + 5 < limit && page.mid(i + 1, 4).toLower() == "meta" &&
                          (IsAsciiSpace(page[i + 5]) || page[i + 5] == '/');
        if (!meta) {
            ++i;
            continue;
        }
        i += 5;
        bool httpEquivContentType = false;
        QString fromCharset;
        QString fromContent;
        Attribute attribute;
        while (NextAttribute(page, i, limit, attribute)) {
            if (attribute.name == "charset")
                fromCharset = QString::fromLatin1(attribute.value).trimmed();
            else if (attribute.name == "http-equiv")
                httpEquivContentType = attribute.value.trimmed().toLower() == "content-type";
            else if (attribute.name == "content")
                fromContent = CharsetParameter(attribute.value);
        }
        // Judged after the whole tag is read, because http-equiv and content may come in either
        // order. A charset attribute wins over content, and a tag that gives neither lets the scan
        // go on to the next <meta>.
        if (!fromCharset.isEmpty())
            return fromCharset;
        if (httpEquivContentType && !fromContent.isEmpty())
            return fromContent;
    }
    return QString();
}

QString DetectCharset(const QByteArray& page, const QString& headerCharset) {
    if (page.startsWith("\xEF\xBB\xBF"))
        return kUtf8;
    // An unknown label counts as no label: a header saying "euc-jp" becomes empty here, and the
    // <meta> declaration gets its turn.
    QString charset = CanonicalCharset(headerCharset);
    if (charset.isEmpty())
        charset = CanonicalCharset(CharsetFromMeta(page));
    return charset.isEmpty() ? kShiftJis : charset;
}

QString Decode(const QByteArray& bytes, const QString& charset) {
    if (charset == kUtf8) {
        QByteArrayView view(bytes);
        if (view.startsWith("\xEF\xBB\xBF"))
            view = view.sliced(3);
        return QString::fromUtf8(view);
    }
    return DecodeCp932(bytes);
}

QByteArray EncodeForForm(QStringView text, const QString& charset) {
    if (charset == kUtf8)
        return text.toUtf8();
    // Tries the text in one piece first; decoding it again and comparing shows whether every
    // character survived.
    QByteArray whole = common::ToCp932(text);
    if (common::FromCp932(whole) == text)
        return whole;
    // Something did not survive the round trip: go character by character.
    QByteArray out;
    qsizetype i = 0;
    while (i < text.size()) {
        // A surrogate pair is handled as one character, so that its reference carries the full
        // code point: U+1F600 becomes "&#128512;" and not two references to its halves.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QStringView one = text.mid(i, length);
        const QByteArray bytes = common::ToCp932(one);
        if (common::FromCp932(bytes) == one)
            out += bytes;
        else
            out += "&#" + QByteArray::number(one.toUcs4().value(0)) + ';';
        i += length;
    }
    return out;
}

} // namespace tickwin::browser
