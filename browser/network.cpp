#include "browser/network.h"

#include "browser/cookie_jar.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <algorithm>

namespace tickwin::browser {
namespace {

struct NetworkState {
    QPointer<QNetworkAccessManager> manager;
    QPointer<CookieJar> cookies;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> extra; // the authorities of the extra file
    bool systemTrusted = true;    // tls holds the system's authorities (or loads them on demand)
    QString caPath;
    QDateTime caModified;
    qint64 caSize = -1;
    std::chrono::milliseconds timeout{0};
    int handshakes = 0; // since the connections were last dropped
};

// Qt gives all connections to a host one TLS context, and OpenSSL keeps every TLS 1.3 session a
// server hands out in that context's cache for hours, never to use it again: kilobytes a
// connection, so a server that closes its connections every few requests grows the program
// steadily. Fresh connections after this many handshakes drop the context with its sessions, for
// the price of one handshake.
constexpr int kHandshakesPerContext = 16;

bool AnyReplyRunning(const QNetworkAccessManager& manager) {
    const auto replies = manager.findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly);
    return std::any_of(replies.begin(), replies.end(),
                       [](const QNetworkReply* reply) { return reply->isRunning(); });
}

NetworkState& State() {
    static NetworkState state;
    return state;
}

} // namespace

QNetworkAccessManager& NetworkManager() {
    NetworkState& state = State();
    if (!state.manager) {
        state.manager = new QNetworkAccessManager;
        // Gone while the application object still stands: its connection thread, ended any
        // later, would close its sockets after the TLS backend has gone.
        qAddPostRoutine([] { delete State().manager.data(); });
        state.cookies = new CookieJar(state.manager);
        state.manager->setCookieJar(state.cookies);
        // Redirects are followed by the page load itself, which keeps them on the same host.
        state.manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        QObject::connect(state.manager, &QNetworkAccessManager::encrypted, state.manager,
                         [] { ++State().handshakes; });
    }
    return *state.manager;
}

bool SetExtraCaFile(const QString& pemPath) {
    NetworkState& state = State();
    const QFileInfo file(pemPath);
    const QDateTime modified = pemPath.isEmpty() ? QDateTime() : file.lastModified();
    const qint64 size = pemPath.isEmpty() ? -1 : file.size();
    if (pemPath == state.caPath && modified == state.caModified && size == state.caSize)
        return pemPath.isEmpty() || !state.extra.isEmpty();

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> extra = pemPath.isEmpty()
                                             ? QList<QSslCertificate>()
                                             : QSslCertificate::fromPath(pemPath, QSsl::Pem);
    // Qt loads the system's authorities on demand only when no others are given; given with
    // others, all of them are read first, a fifth of a second here. A gateway with an authority
    // of its own needs none of them, so the file's authorities come alone first, and the system's
    // join only when a handshake fails without them (WidenTrust). What is accepted stays what
    // both together accept.
    if (!extra.isEmpty())
        tls.setCaCertificates(extra);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    state.tls = tls;
    state.extra = extra;
    state.systemTrusted = extra.isEmpty();
    state.caPath = pemPath;
    state.caModified = modified;
    state.caSize = size;
    // Connections made under the old trust must not be reused under the new one.
    if (state.manager)
        state.manager->clearConnectionCache();
    return pemPath.isEmpty() || !extra.isEmpty();
}

bool WidenTrust() {
    NetworkState& state = State();
    if (state.systemTrusted)
        return false;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + state.extra);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    state.tls = tls;
    state.systemTrusted = true;
    return true;
}

bool SystemAuthoritiesTrusted() {
    return State().systemTrusted;
}

void SetRequestTimeout(std::chrono::milliseconds timeout) {
    State().timeout = timeout;
}

QNetworkRequest PageRequest(const QUrl& url) {
    NetworkState& state = State();
    // Dropping connections stops the transfers on them: only between requests.
    if (state.manager && state.handshakes >= kHandshakesPerContext &&
        !AnyReplyRunning(*state.manager)) {
        state.manager->clearConnectionCache();
        state.handshakes = 0;
    }
    QNetworkRequest request(url);
    QSslConfiguration tls = state.tls;
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(int(std::min<std::chrono::milliseconds::rep>(
        std::max<std::chrono::milliseconds::rep>(state.timeout.count(), 0), INT_MAX)));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("tickwin/0.1"));
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,*/*;q=0.8");
    request.setRawHeader("Accept-Language", "ja,en;q=0.5");
    return request;
}

void DropSessionCookies() {
    if (CookieJar* cookies = State().cookies)
        cookies->dropSessionCookies();
}

} // namespace tickwin::browser
