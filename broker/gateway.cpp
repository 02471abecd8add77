#include "broker/gateway.h"

#include "common/conversions.h"
#include "common/settings.h"

#ifndef TICKWIN_GATEWAY_HOST
#define TICKWIN_GATEWAY_HOST "127.0.0.1:8443"
#endif

namespace tickwin::broker {
namespace {

const QString kSection = QStringLiteral("BROKER");

// The value, or fallback when the key is missing.
QString Or(const QString& value, const QString& fallback) {
    return value == common::kNotFound ? fallback : value;
}

// "https://" + host must parse to exactly that host and port: no path, user, query or fragment.
QUrl GatewayBase(const QString& host) {
    const QString trimmed = host.trimmed();
    if (trimmed.isEmpty())
        return {};
    for (const QChar c : trimmed) {
        if (c.isSpace() || c == u'/' || c == u'\\' || c == u'@' || c == u'?' || c == u'#')
            return {};
    }
    QUrl url(QStringLiteral("https://") + trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty())
        return {};
    return url;
}

} // namespace

GatewayConfig LoadGatewayConfig(const QString& folder) {
    // One reading of the file for the three: it is read again before every quote.
    const QStringList values = common::ReadSettings(
        kSection, {QStringLiteral("Host"), QStringLiteral("CaFile"), QStringLiteral("PageTimeout")},
        folder);
    GatewayConfig config;
    config.host = Or(values[0], QStringLiteral(TICKWIN_GATEWAY_HOST));
    config.caFile = Or(values[1], QString());
    const QString timeout = Or(values[2], QStringLiteral("30"));
    const std::optional<float> seconds = common::ToSingle(timeout);
    // A timeout that does not convert, or is not positive, keeps the default.
    if (seconds && *seconds > 0 && *seconds < 24 * 3600)
        config.pageTimeout = std::chrono::milliseconds(qRound64(double(*seconds) * 1000));
    return config;
}

QUrl QuotePageAddress(const QString& host, const QString& codeText) {
    QUrl url = GatewayBase(host);
    if (url.isEmpty())
        return {};
    // The code goes in percent-encoded so that no text in a code box can add or change a key.
    const QString code = QString::fromLatin1(codeText.toUtf8().toPercentEncoding());
    url.setPath(QStringLiteral("/ETGate/"));
    url.setQuery(QStringLiteral("_ControlID=WPLETsiR001Control&_PageID=WPLETsiR001Idtl10"
                                "&_DataStoreID=DSWPLETsiR001Control&_ActionID=DefaultAID"
                                "&s_rkbn=2&s_btype=&i_stock_sec=") +
                     code +
                     QStringLiteral("&i_dom_flg=1&i_exchange_code=JPN&i_output_type=0"
                                    "&exchange_code=OTC&stock_sec_code_mul=") +
                     code + QStringLiteral("&ref_from=1&ref_to=20"),
                 QUrl::StrictMode);
    return url;
}

QUrl LoginPageAddress(const QString& host) {
    QUrl url = GatewayBase(host);
    if (!url.isEmpty())
        url.setPath(QStringLiteral("/ETGate"));
    return url;
}

} // namespace tickwin::broker
