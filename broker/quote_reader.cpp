#include "broker/quote_reader.h"

#include "broker/browser_session.h"
#include "broker/quote_walk.h"
#include "browser/document.h"
#include "browser/element.h"
#include "browser/instance.h"
#include "common/active_window.h"
#include "common/settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

namespace tickwin::broker {
namespace {

// Processes the pending window messages for the walk. One pass of the event dispatcher costs about
// a microsecond even when nothing waits, and the walk asks twice an element: more than parsing
// the page. A call within kSlice of the last pass therefore returns at once; a click or a timer
// waits at most that long for its handler, far below what anyone can notice. Reading the clock
// costs a quarter of a microsecond on a virtual machine, as much as an element's step, so it is
// read at every kStride-th call only: a handler then waits at most a few elements longer.
class MessagePump {
public:
    void operator()() {
        if (m_last.isValid() &&
            (++m_calls % kStride != 0 || m_last.nsecsElapsed() < kSlice.count()))
            return;
        QCoreApplication::processEvents();
        m_last.start();
    }

private:
    static constexpr std::chrono::nanoseconds kSlice = std::chrono::milliseconds(1);
    static constexpr unsigned kStride = 8;
    QElapsedTimer m_last;
    unsigned m_calls = 0;
};

// A page that never came, failed, or holds no element is read as nothing, but the row still names
// the code it could not read.
void ReadAsNothing(const common::StockCode& code, QuoteRecord& record) {
    record = QuoteRecord{};
    record.Code = code;
}

} // namespace

void WalkQuoteDocument(const browser::Document& document, const common::StockCode& code,
                       QuoteRecord& record, QString& loginStatus, const PageMap& map) {
    const std::vector<browser::Element*>& elements = document.bodyAll();
    // A handler run by the message processing may quit the instance that shows the page; its
    // elements then read as unreadable instead of being read after they are gone.
    const QPointer<browser::Instance> owner(document.instance());
    const bool owned = document.instance() != nullptr;
    WalkQuotePage(
        qsizetype(elements.size()),
        [&](qsizetype i) -> ElementText {
            if (owned && !owner)
                return std::nullopt;
            return elements[size_t(i)]->innerText();
        },
        code, record, loginStatus, MessagePump(), map);
}

void FetchQuote(const BrokerContext& context, common::StockCode code, QuoteRecord& record,
                QString& loginStatus) {
    QString problem;
    FetchQuote(context, code, record, loginStatus, problem);
}

void FetchQuote(const BrokerContext& context, common::StockCode code, QuoteRecord& record,
                QString& loginStatus, QString& problem) {
    // Read once a fetch, so an edited setting applies from the next quote on.
    FetchQuote(context, code, LoadPageMap(context.folder), record, loginStatus, problem);
}

void FetchQuote(const BrokerContext& context, common::StockCode code, const PageMap& map,
                QuoteRecord& record, QString& loginStatus, QString& problem) {
    const GatewayConfig config = PrepareGateway(context.folder);
    // One deadline for both pages, so that a fetch ends within PageTimeout however slowly each
    // page comes.
    const QDeadlineTimer deadline(config.pageTimeout);
    // Guarded: a handler nested in a page wait may quit the instance, which then goes away.
    const QPointer<browser::Instance> instance = OpenInstance(context);

    const bool loaded = LoadPage(*instance, QuotePageAddress(config.host, code.text()), deadline) &&
                        instance && SubmitAndWait(*instance, map.quoteFormIndex, deadline) &&
                        instance;

    const browser::Document* document = loaded ? instance->document() : nullptr;
    if (document) {
        WalkQuoteDocument(*document, code, record, loginStatus, map);
        if (document->bodyAll().empty())
            ReadAsNothing(code, record);
        problem = record.Price.isEmpty() && record.Change.isEmpty() && record.Volume.isEmpty()
                      ? QStringLiteral("a page without the labels %1, %2 and %3")
                            .arg(map.priceLabel.trimmed(), map.changeLabel.trimmed(),
                                 map.volumeLabel.trimmed())
                      : QString();
    } else {
        problem = QuotePageAddress(config.host, code.text()).isEmpty()
                      ? BadHostProblem(config.host)
                      : LoadProblem(instance, config.pageTimeout);
        ReadAsNothing(code, record);
    }
    if (instance) {
        instance->quit();
        // The monitor cycle runs inside one handler and never returns to the event loop that
        // would carry out the deferred deletion: without this every instance, with its page,
        // stays until the cycle ends.
        QCoreApplication::sendPostedEvents(instance, QEvent::DeferredDelete);
    }
}

} // namespace tickwin::broker
