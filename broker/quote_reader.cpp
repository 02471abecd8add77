#include "broker/quote_reader.h"

#include "broker/browser_session.h"
#include "broker/quote_walk.h"
#include "browser/document.h"
#include "browser/element.h"
#include "browser/instance.h"
#include "common/active_window.h"

#include <QCoreApplication>

namespace tickwin::broker {

void WalkQuoteDocument(const browser::Document& document, const QString& codeText,
                       QuoteRecord& record, QString& loginStatus) {
    const std::vector<browser::Element*>& elements = document.BodyAll();
    WalkQuotePage(
        qsizetype(elements.size()), [&](qsizetype i) { return elements[size_t(i)]->innerText(); },
        codeText, record, loginStatus, [] { QCoreApplication::processEvents(); });
}

void FetchQuote(QString codeText, QuoteRecord& record, QString& loginStatus) {
    const QString code = codeText;
    const GatewayConfig config = PrepareGateway();
    const common::WindowHandle active = common::GetActiveWindowHandle();
    browser::Instance* instance = browser::Instance::Create();
    common::ActivateWindow(active);

    const bool loaded = LoadPage(*instance, QuotePageAddress(config.host, code), config) &&
                        SubmitAndWait(*instance, 1, config);

    const browser::Document* document = loaded ? instance->document() : nullptr;
    if (document) {
        WalkQuoteDocument(*document, code, record, loginStatus);
    } else {
        // A page that never came, or failed, reads as a page without elements.
        record = QuoteRecord{};
    }
    instance->Quit();
}

} // namespace tickwin::broker
