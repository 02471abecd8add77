#include "browser/form_submission.h"

#include "browser/charset.h"
#include "browser/document.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace tickwin::browser {

using namespace Qt::StringLiterals;

namespace {

// Everything is reduced to LF before it is expanded, so an existing CR LF is not doubled:
// "a\r\nb\rc" becomes "a\nb\nc", then "a\r\nb\r\nc".
QString CrLf(QString text) {
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    text.replace(u"\n"_s, u"\r\n"_s);
    return text;
}

bool InDatalist(const Element& element) {
    for (const Element* up = element.parent(); up; up = up->parent())
        if (up->tagName() == u"DATALIST")
            return true;
    return false;
}

// The charset the form sends in: the first of accept-charset we know, else the page's.
QString SubmissionCharset(const Form& form) {
    const QString accepted = form.element()->attribute(u"accept-charset"_s);
    // Compiled once, not at every submission: compiling costs more than splitting.
    static const QRegularExpression kSpaces(u"[\\t\\n\\f\\r ]+"_s);
    for (const QString& label : accepted.split(kSpaces, Qt::SkipEmptyParts)) {
        // A label with no canonical charset is passed over and the next one tried.
        const QString charset = CanonicalCharset(label);
        if (!charset.isEmpty())
            return charset;
    }
    return form.document()->charset();
}

FormEntries EntriesIn(const Form& form, const QString& charset) {
    FormEntries entries;
    for (const Element* control : form.controls()) {
        const QString tag = control->tagName();
        if (tag != u"INPUT" && tag != u"BUTTON" && tag != u"SELECT" && tag != u"TEXTAREA")
            continue; // fieldset, output and object submit nothing here
        if (tag == u"BUTTON" || control->disabled() || InDatalist(*control))
            continue; // a programmatic submit has no submitter button
        const QString type = control->inputType();
        if (type == u"submit" || type == u"reset" || type == u"button" || type == u"image")
            continue;
        if ((type == u"checkbox" || type == u"radio") && !control->checked())
            continue;
        const QString name = control->attribute(u"name"_s);
        if (name.isEmpty())
            continue;
        if (tag == u"SELECT") {
            for (const Element* option : control->selectedOptions())
                if (!option->disabled())
                    entries.emplace_back(name, option->value());
        } else if (type == u"file") {
            entries.emplace_back(name, QString()); // no file chosen
        } else if (type == u"hidden" && name.compare(u"_charset_"_s, Qt::CaseInsensitive) == 0) {
            entries.emplace_back(name, charset);
        } else {
            entries.emplace_back(name, control->value());
        }
    }
    for (auto& [name, value] : entries) {
        name = CrLf(name);
        value = CrLf(value);
    }
    return entries;
}

QByteArray PercentEncode(const QByteArray& bytes) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    // Three bytes for each input byte is the most the encoding can need.
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        // char may be signed; without the cast a byte above 0x7F could give a negative index into
        // hex.
        const auto b = uchar(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
            b == '*' || b == '-' || b == '.' || b == '_') {
            out += char(b);
        } else if (b == ' ') {
            out += '+';
        } else {
            out += '%';
            // The high half comes first: 0xE9 gives hex[14] and hex[9], so "%E9".
            out += hex[b >> 4];
            out += hex[b & 0xF];
        }
    }
    return out;
}

QByteArray TextPlain(const FormEntries& entries, const QString& charset) {
    QByteArray out;
    for (const auto& [name, value] : entries)
        out += EncodeForForm(name, charset) + '=' + EncodeForForm(value, charset) + "\r\n";
    return out;
}

QByteArray Multipart(const FormEntries& entries, const QString& charset,
                     const QByteArray& boundary) {
    QByteArray out;
    for (const auto& [name, value] : entries) {
        QByteArray encodedName = EncodeForForm(name, charset);
        // The name stands in quotes on a header line, so a quote or line break would end it early:
        // a"b is sent as a%22b. The value follows the blank line and needs no such escaping.
        encodedName.replace("\n", "%0A").replace("\r", "%0D").replace("\"", "%22");
        out += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + encodedName +
               "\"\r\n\r\n" + EncodeForForm(value, charset) + "\r\n";
    }
    // The closing boundary, marked by its trailing "--", is written even when there are no
    // entries.
    out += "--" + boundary + "--\r\n";
    return out;
}

} // namespace

FormEntries FormDataSet(const Form& form) {
    return EntriesIn(form, SubmissionCharset(form));
}

QByteArray UrlEncodeFormData(const FormEntries& entries, const QString& charset) {
    QByteArray out;
    for (const auto& [name, value] : entries) {
        // Each entry writes at least its '=', so out is empty for the first one alone. The pairs
        // (a, "1 2") and (b, "") give "a=1+2&b=" in an ASCII-compatible charset.
        if (!out.isEmpty())
            out += '&';
        out += PercentEncode(EncodeForForm(name, charset));
        out += '=';
        out += PercentEncode(EncodeForForm(value, charset));
    }
    return out;
}

std::optional<FormSubmission> BuildSubmission(const Form& form) {
    const Element* element = form.element();
    const Document* document = form.document();
    const QString action = element->attribute(u"action"_s).trimmed();
    // An empty action means the page's own address, not its base address, which may differ.
    const QUrl url =
        action.isEmpty() ? document->url() : document->baseUrl().resolved(QUrl(action));
    // Other schemes are refused, so a form without an action on an about:blank page gives nothing
    // to submit.
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http"))
        return std::nullopt;
    const QString method = element->attribute(u"method"_s).trimmed().toLower();
    if (method == u"dialog")
        return std::nullopt;

    const QString charset = SubmissionCharset(form);
    const FormEntries entries = EntriesIn(form, charset);
    FormSubmission submission;
    submission.url = url;
    // A missing or unknown method counts as GET.
    if (method != u"post") {
        submission.method = "GET";
        // Replaces any query in the action: "/find?x=1" with an entry q=2 becomes "/find?q=2". The
        // text is already percent-encoded, so it is parsed strictly and not repaired.
        submission.url.setQuery(QString::fromLatin1(UrlEncodeFormData(entries, charset)),
                                QUrl::StrictMode);
        return submission;
    }
    submission.method = "POST";
    const QString enctype = element->attribute(u"enctype"_s).trimmed().toLower();
    if (enctype == u"multipart/form-data") {
        // The body and the content type must carry the same boundary, so it is built once: a fixed
        // prefix and 16 random characters. bounded(36) gives 0 to 35, which stays clear of the
        // literal's terminating zero.
        QByteArray boundary = "----tickwinFormBoundary";
        for (int i = 0; i < 16; ++i)
            boundary +=
                "0123456789abcdefghijklmnopqrstuvwxyz"[QRandomGenerator::global()->bounded(36)];
        submission.body = Multipart(entries, charset, boundary);
        submission.contentType = "multipart/form-data; boundary=" + boundary;
    } else if (enctype == u"text/plain") {
        submission.body = TextPlain(entries, charset);
        submission.contentType = "text/plain";
    } else {
        // A missing or unknown enctype is sent URL-encoded.
        submission.body = UrlEncodeFormData(entries, charset);
        submission.contentType = "application/x-www-form-urlencoded";
    }
    return submission;
}

} // namespace tickwin::browser
