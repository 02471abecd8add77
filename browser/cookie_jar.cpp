/*
 * Copies the jar's cookies, removes those without an expiry date and stores the rest again.
 */
#include "browser/cookie_jar.h"

#include <QNetworkCookie>

namespace tickwin::browser {

void CookieJar::dropSessionCookies() {
    QList<QNetworkCookie> kept = allCookies();
    kept.removeIf([](const QNetworkCookie& cookie) { return cookie.isSessionCookie(); });
    setAllCookies(kept);
}

} // namespace tickwin::browser
