/*
 * Turns a page's element texts into a quote in a single forward pass that remembers only the last
 * readable text and one flag. Price and change are the text before their label, volume the text
 * after it. A label met again can overwrite the earlier value.
 */
#include "broker/quote_walk.h"

namespace tickwin::broker {

void WalkQuotePage(qsizetype count, const std::function<ElementText(qsizetype)>& textAt,
                   const common::StockCode& code, QuoteRecord& record, QString& loginStatus,
                   const std::function<void()>& processMessages, const PageMap& map) {
    record = QuoteRecord{};
    bool volumeFlag = false;
    QString previous;

    for (qsizetype i = 0; i < count; ++i) {
        if (processMessages)
            processMessages();
        const ElementText text = textAt(i);
        if (text && *text == map.delayNotice)
            loginStatus = kLoginFailed;
        record.Code = code;
        // The notice test above may just have turned the status, so the name rule reads it now.
        const bool loggedIn = loginStatus == kLoggedIn;
        if (text &&
            ((loggedIn && i == map.nameElementLoggedIn) || (!loggedIn && i == map.nameElement)))
            record.Name = *text;
        if (text && *text == map.priceLabel)
            record.Price = previous;
        if (processMessages)
            processMessages();
        if (text && *text == map.changeLabel)
            record.Change = previous;
        // Tested before the volume label below, since the flag must wait for the next element; an
        // unreadable one uses it up and leaves Volume as it was.
        if (volumeFlag) {
            if (text)
                record.Volume = *text;
            volumeFlag = false;
        }
        if (text && *text == map.volumeLabel)
            volumeFlag = true;
        if (text)
            previous = *text;
    }
}

} // namespace tickwin::broker
