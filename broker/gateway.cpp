#include "broker/gateway.h"

#include "common/conversions.h"
#include "common/setting_checks.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"

namespace tickwin::broker {
namespace {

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
    using namespace common::keys;
    // One reading of the file for the three: it is read again before every quote.
    const common::Settings settings(folder);
    GatewayConfig config;
    config.host = settings.text(Host);
    config.caFile = settings.text(CaFile);
    // In fractions of a second, unlike the refresh interval.
    const std::optional<float> seconds = common::ToSingle(settings.text(PageTimeout));
    // A timeout that does not convert, or is not positive, keeps the default.
    if (seconds && *seconds > float(PageTimeout.min) && *seconds < float(PageTimeout.max))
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

QString BadHostProblem(const QString& host) {
    return QStringLiteral("%1 is not a host[:port]: %2").arg(common::keys::Host.label(), host);
}

QString HostForm(const common::SettingKey&, const QString& value) {
    return GatewayBase(value).isEmpty() ? QStringLiteral("a host with an optional :port, such as "
                                                         "127.0.0.1:8443")
                                        : QString();
}

namespace {
[[maybe_unused]] const bool kHostChecked =
    common::RegisterKindCheck(common::SettingKind::Host, HostForm);
} // namespace

QUrl LoginPageAddress(const QString& host) {
    QUrl url = GatewayBase(host);
    if (!url.isEmpty())
        url.setPath(QStringLiteral("/ETGate"));
    return url;
}

} // namespace tickwin::broker
