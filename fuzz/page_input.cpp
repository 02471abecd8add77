/*
 * Parses one input as a page and puts the same document through two quote walks and then the
 * login's form handling. A broken rule ends in an abort, which the fuzzer records as a crash. The
 * fields are filled before the submissions are built, so text set in a form's field is there when
 * that form is read.
 */
#include "fuzz/page_input.h"

#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "broker/quote_walk.h"
#include "browser/document.h"
#include "browser/element.h"
#include "browser/form.h"
#include "browser/form_submission.h"
#include "quotes/quote_row.h"

#include <QUrl>
#include <cstdlib>

using tickwin::common::operator""_code;

namespace tickwin::fuzz {
namespace {

const QString kCharsets[] = {QString(), QStringLiteral("Shift_JIS"), QStringLiteral("UTF-8"),
                             QStringLiteral("x-unknown")};

void Require(bool rule) {
    if (!rule)
        std::abort();
}

} // namespace

void FuzzPage(QByteArrayView input) {
    if (input.isEmpty())
        return;
    // The cast keeps the index from going negative where char is signed: byte 0xFF is 255, and 255
    // % 4 = 3 picks the last name, while -1 % 4 would be -1.
    const QString& charset = kCharsets[static_cast<unsigned char>(input.front()) % 4];
    const QByteArray page = input.sliced(1).toByteArray();
    const auto document = browser::Document::Parse(
        page, charset, QUrl(QStringLiteral("https://127.0.0.1:8443/ETGate/quote")));
    Require(document != nullptr);

    // The reader, in the delayed and in the logged-in layout, and the row it gives.
    for (const QString& before : {QString(), broker::kLoggedIn}) {
        QString status = before;
        // Starts from the values of an earlier read, so a code left over from it shows: the walk
        // must put in 4755, or clear the code when the page has no elements.
        broker::QuoteRecord record{"0001"_code, "old", "old", "old", "old"};
        broker::WalkQuoteDocument(*document, "4755"_code, record, status);
        Require(status == before || status == broker::kLoginFailed);
        Require(record.Code == (document->bodyAll().empty() ? std::optional<common::StockCode>()
                                                            : std::optional("4755"_code)));
        Require(quotes::CutQuoteRow(record, {}, broker::DesignedPageMap()).name.startsWith(u' '));
    }

    // The login: the element counts it decides by, its two fields and the form it submits.
    const auto count = qsizetype(document->bodyAll().size());
    Require(!(broker::IsMaintenancePage(count) && broker::IsLoggedInPage(count)));
    for (const QString& name : {QStringLiteral("user_id"), QStringLiteral("user_password")}) {
        // Kana, a space, & and = cannot stand as they are in an encoded form value.
        if (browser::Element* field = document->all(name))
            field->setValue(QStringLiteral(u"ｶﾌﾞ&A=1 ～"));
    }
    for (int i = 0; i < document->formCount(); ++i) {
        const browser::Form* form = document->forms(i);
        Require(form != nullptr);
        if (const std::optional<browser::FormSubmission> submission =
                browser::BuildSubmission(*form))
            Require(submission->method == "GET" || submission->method == "POST");
    }
}

} // namespace tickwin::fuzz
