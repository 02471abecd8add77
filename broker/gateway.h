#pragma once
// Where the broker's web gateway is and how long its pages may take, from the BROKER section.

#include "common/setting_keys.h"

#include <QString>
#include <QUrl>
#include <chrono>

namespace tickwin::broker {

struct GatewayConfig {
    QString host;   // host with an optional :port
    QString caFile; // extra trusted certificate authorities (PEM), may be empty
    std::chrono::milliseconds pageTimeout{30000};
};

GatewayConfig LoadGatewayConfig(const QString& folder);

// Both addresses are invalid (empty QUrl) when the host setting is not a plain host[:port], so a
// setting can never point the program at another scheme, path or user.
QUrl QuotePageAddress(const QString& host, const QString& codeText);
QUrl LoginPageAddress(const QString& host);
// The problem of a read when the Host setting gives no address.
QString BadHostProblem(const QString& host);
// The settings' check of a Host value (common::FormCheck, registered here): nothing when the
// addresses above can be made from it, else the form it needs.
QString HostForm(const common::SettingKey& key, const QString& value);

} // namespace tickwin::broker
