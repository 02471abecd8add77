/*
 * Builds a quote list window from fixed texts, sent through the same showQuoteRow path as real
 * reads, so that the page map of the settings in folder cuts them too.
 */
#include "monitor/sample_sub_form.h"

#include "broker/quote_walk.h"
#include "common/stock_code.h"
#include "monitor/login_indicator.h"

namespace tickwin::monitor {

std::unique_ptr<SubForm> MakeSampleSubForm(const QString& folder, const common::Clock& clock) {
    using common::operator""_code;
    // The place in this list decides the row: 7203 stands at index 2, so its quote goes to row 3
    // below, and 9999 at index 7 to row 8.
    const common::RunCodes codes{"4755"_code, {}, "7203"_code, "6758"_code,
                                 {},          {}, {},          "9999"_code};
    auto form = std::make_unique<SubForm>(folder, clock, codes);
    form->showQuoteRow({"4755"_code, QStringLiteral(u"楽天グループ"),
                        QStringLiteral(u"現在値 1,024 (15:00)"),
                        QStringLiteral(u"前日比+15 (+1.49%)"), QStringLiteral("12,345,600")},
                       1);
    form->showQuoteRow({"7203"_code, QStringLiteral(u"トヨタ自動車"),
                        QStringLiteral(u"現在値 2,871.5 (15:00)"),
                        QStringLiteral(u"前日比-32.5 (-1.12%)"), QStringLiteral("23,456,700")},
                       3);
    form->showQuoteRow({"6758"_code, QStringLiteral(u"ソニーグループ"),
                        QStringLiteral(u"現在値 13,250 (14:59)"),
                        QStringLiteral(u"前日比0 (0.00%)"), QStringLiteral("3,210,000")},
                       4);
    // A record with a code but no texts: the row keeps the captions it was built with.
    form->showQuoteRow({"9999"_code, {}, {}, {}, {}}, 8);
    ShowLoginStatus(*form, broker::kLoggedIn);
    return form;
}

} // namespace tickwin::monitor
