#pragma once
// Logging in at the broker in a parked browser window of its own, and closing it again.

#include "broker/page_map.h"

#include <QString>
#include <functional>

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

// Sets loginStatus to "OK" (session window left open) or "NG". On maintenance or a gateway page
// that did not load it shows the message and ends the program.
void LoginToBroker(QString& loginStatus, const LoginTexts& texts);

// Quits every browser window of this program that stands at the parking place with its size.
void CloseSessionWindows();

} // namespace tickwin::broker
