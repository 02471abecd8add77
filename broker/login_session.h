#pragma once
// Logging in at the broker in a parked browser window of its own, and closing it again.

#include "broker/browser_session.h"
#include "broker/page_map.h"

#include <QString>
#include <functional>
#include <optional>

namespace tickwin::broker {

inline const QString kMaintenanceMessage =
    QStringLiteral(u"E-TRADEはメンテナンス中です。プログラムを終了します。");
inline const QString kLoadFailedMessage =
    QStringLiteral(u"ページを正しく読み込むことが出来ませんでした｡再度実行してみて下さい｡");

// The session window's parking place and size: off every screen, and the only key by which the
// window is found again.
inline constexpr int kParkedTop = 32767;
inline constexpr int kParkedLeft = 32767;
inline constexpr int kParkedHeight = 200;
inline constexpr int kParkedWidth = 200;

// The login texts are read when they are used, not before.
struct LoginTexts {
    std::function<QString()> id;
    std::function<QString()> password;
};

// A gateway page with fewer body elements than the map's MaintenanceBelow is the broker's
// maintenance notice.
bool IsMaintenancePage(qsizetype bodyElementCount, const PageMap& map = DesignedPageMap());
// An answer page with at least the map's LoggedInFrom body elements means the login succeeded.
bool IsLoggedInPage(qsizetype bodyElementCount, const PageMap& map = DesignedPageMap());

enum class LoginOutcome {
    LoggedIn,      // "OK": the session window stays open
    Failed,        // "NG": the window is closed again
    Maintenance,   // the gateway page is the maintenance notice
    PageNotLoaded, // the gateway page did not load
};

// Sets loginStatus to "OK" (session window left open) or "NG" and gives the outcome. On
// maintenance or a gateway page that did not load, loginStatus stays as it was and the window
// stays at its parking place: the caller shows the message, closes the session windows and
// ends, in that order.
[[nodiscard]] LoginOutcome LoginToBroker(const BrokerContext& context, QString& loginStatus,
                                         const LoginTexts& texts);

// The message a run ends with after that outcome; nothing when the run goes on.
std::optional<QString> EndingMessage(LoginOutcome outcome);
// For an outcome that ends the run: its message shown, then the session windows closed, the
// order the user sees them in. True when the caller is to end now.
bool ReportEndingLogin(LoginOutcome outcome);

// Quits the session window of the last login, and every other browser window of this program
// that stands at the parking place with its size.
void CloseSessionWindows();

} // namespace tickwin::broker
