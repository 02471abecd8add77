#pragma once
// The one network access manager and cookie store of the process, shared by every browser
// instance so that connections are reused. HTTPS only, certificates always verified against
// the system's authorities and an optional extra file of them; there is no way to turn the
// verification off.

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <chrono>

class QNetworkAccessManager;

namespace tickwin::browser {

inline constexpr qint64 kMaxBodyBytes = 8 * 1024 * 1024; // larger pages fail to load
inline constexpr int kMaxRedirects = 5;

// Certificate authorities (PEM) trusted besides the system ones; an empty path trusts the
// system ones only. Setting the same unchanged file again costs nothing. False when the file
// holds no certificate (then only the system authorities are trusted).
bool SetExtraCaFile(const QString& pemPath);
// A handshake failed under the extra file's authorities alone: the system's join them, until the
// file changes. False when they were trusted already, so the failure stands.
bool WidenTrust();
// Whether the system's authorities are part of the trust at this moment.
bool SystemAuthoritiesTrusted();
// Aborts a transfer that stays silent that long; zero (the default) leaves it to the page wait.
void SetRequestTimeout(std::chrono::milliseconds timeout);

QNetworkAccessManager& NetworkManager();
// A request for a page with the trust, redirect and timeout rules above. Made as each request is
// sent: the connections of the past may be dropped here (see network.cpp).
QNetworkRequest PageRequest(const QUrl& url);
// Forgets every cookie without an expiry (the last browser window closed).
void DropSessionCookies();

} // namespace tickwin::browser
