#pragma once
// Which character encoding a page is in, decoding it, and encoding form data back into it.
// Only two encodings are told apart: UTF-8 and Shift_JIS (read as Microsoft's code page 932);
// a page that names anything else, or nothing, is read as code page 932.

#include <QByteArray>
#include <QString>

namespace tickwin::browser {

inline const QString kUtf8 = QStringLiteral("UTF-8");
inline const QString kShiftJis = QStringLiteral("Shift_JIS");

// kUtf8 or kShiftJis for a label we know (case and surrounding white space do not matter),
// an empty text otherwise.
QString CanonicalCharset(QStringView label);

// The charset parameter of a Content-Type header value, empty when there is none.
QString CharsetFromContentType(const QByteArray& contentType);

// The charset a <meta charset> or <meta http-equiv="Content-Type"> declares within the first
// 1024 bytes of a page, empty when there is none.
QString CharsetFromMeta(const QByteArray& page);

// Decides the encoding of a page: a byte order mark, then the header's charset, then the
// <meta> one, then code page 932. Returns the canonical name.
QString DetectCharset(const QByteArray& page, const QString& headerCharset);

// Text of the bytes in that canonical encoding (a byte order mark is dropped).
QString Decode(const QByteArray& bytes, const QString& charset);

// Bytes of the text in that canonical encoding; a character the encoding cannot hold becomes
// the HTML numeric reference "&#N;", as browsers do for form data.
QByteArray EncodeForForm(QStringView text, const QString& charset);

} // namespace tickwin::browser
