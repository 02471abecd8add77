#pragma once
// What submitting a form sends, by the HTML standard's form submission algorithm for a
// programmatic submit (no submitter button): the entry list of the successful controls,
// encoded in the page's charset, as a GET address or a POST body.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>
#include <utility>
#include <vector>

namespace tickwin::browser {

class Form;

using FormEntries = std::vector<std::pair<QString, QString>>;

struct FormSubmission {
    QByteArray method; // "GET" or "POST"
    QUrl url;
    QByteArray body;        // POST only
    QByteArray contentType; // POST only
};

// The names and values the form's controls give, in tree order, line breaks as CR LF.
FormEntries FormDataSet(const Form& form);

// application/x-www-form-urlencoded: bytes in the charset, percent-encoded except ASCII letters,
// digits and *-._, a space as '+'.
QByteArray UrlEncodeFormData(const FormEntries& entries, const QString& charset);

// nullopt when the form leads nowhere (an action that is not an address, method "dialog").
std::optional<FormSubmission> BuildSubmission(const Form& form);

} // namespace tickwin::browser
