#pragma once
// Reads one stock's quote from the broker's quote page in a browser instance of its own.

#include "broker/browser_session.h"
#include "broker/page_map.h"
#include "broker/quote_record.h"

#include <QString>

namespace tickwin::browser {
class Document;
}

namespace tickwin::broker {

// Clears and fills the record; may turn loginStatus to "NG". Shows no message and reports no
// error: a page that could not be had within PageTimeout (both pages together), or one whose body
// holds no element, leaves the record cleared but for the code. The instance is always quit.
void FetchQuote(const BrokerContext& context, common::StockCode code, QuoteRecord& record,
                QString& loginStatus);
// The same, telling why the code could not be read, for tools that say so: the page that did
// not come (LoadProblem), or a page without any of the three labels. Empty when it was read.
void FetchQuote(const BrokerContext& context, common::StockCode code, QuoteRecord& record,
                QString& loginStatus, QString& problem);
// The same by a page map its caller read for this quote, which then cuts the row by the same map.
void FetchQuote(const BrokerContext& context, common::StockCode code, const PageMap& map,
                QuoteRecord& record, QString& loginStatus, QString& problem);

// The walk of FetchQuote over a loaded answer page: every body element's innerText, with the
// pending window messages processed at each element.
void WalkQuoteDocument(const browser::Document& document, const common::StockCode& code,
                       QuoteRecord& record, QString& loginStatus,
                       const PageMap& map = DesignedPageMap());

} // namespace tickwin::broker
