#pragma once
// The process's cookie store, in memory only. Session cookies can be dropped at once, which
// ends a logged-in session when its last browser window closes.

#include <QNetworkCookieJar>

namespace tickwin::browser {

class CookieJar : public QNetworkCookieJar {
    Q_OBJECT
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    void dropSessionCookies();
};

} // namespace tickwin::browser
