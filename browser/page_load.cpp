/*
 * Runs one HTTPS page request from start to a single finished signal, with the outcome gathered in
 * a response object. Each attempt goes through send(), whether it is the first, a redirect hop or
 * a retry under wider trust, and the reply's signals bring control back to the handlers here. The
 * response's address is the one currently being fetched, so it moves with each hop, while the
 * original request stays as given. Once the done flag is set by success, failure or cancel, no
 * further outcome is reported.
 */
#include "browser/page_load.h"

#include "browser/network.h"
#include "browser/server_wait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace tickwin::browser {

namespace {

// The key a server's request to wait is kept under.
QString HostKey(const QUrl& url) {
    // The default port is filled in, so an address without a port and one with :443 share the same
    // wait.
    return url.host() + u':' + QString::number(url.port(443));
}

bool SameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(443) == b.port(443);
}

} // namespace

PageLoad::PageLoad(PageLoadRequest request, common::Clock clock, QObject* parent)
    : QObject(parent), m_request(std::move(request)), m_clock(std::move(clock)) {
    m_response.url = m_request.url;
}

PageLoad::~PageLoad() {
    release();
}

// Disconnects before abort(), because abort() emits finished at once and would re-enter
// onFinished(). Deletion is deferred since this often runs inside one of the reply's own signals.
void PageLoad::release() {
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void PageLoad::cancel() {
    m_done = true;
    release();
}

void PageLoad::start() {
    const QUrl& url = m_request.url;
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) {
        // Only HTTPS pages are loaded; anything else fails as a load, reported later.
        QTimer::singleShot(0, this, [this] { fail(QStringLiteral("not an https address")); });
        return;
    }
    m_method = m_request.method;
    m_body = m_request.body;
    send();
}

void PageLoad::send() {
    // Every request leaves here, so none reaches a host that asked for a pause.
    const QDateTime waitUntil = ServerWaitUntil(HostKey(m_response.url), m_clock.now());
    if (waitUntil.isValid() && !m_request.despiteServerWait) {
        // Deferred, so that finished() cannot come from inside start(), which calls this directly.
        QTimer::singleShot(0, this, [this, waitUntil] { fail(ServerWaitProblem(waitUntil)); });
        return;
    }
    QNetworkRequest request = PageRequest(m_response.url);
    QNetworkAccessManager& manager = NetworkManager();
    if (m_method == "POST") {
        request.setHeader(QNetworkRequest::ContentTypeHeader, m_request.contentType);
        m_reply = manager.post(request, m_body);
    } else {
        m_reply = manager.get(request);
    }
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &PageLoad::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &PageLoad::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &PageLoad::onFinished);
}

void PageLoad::fail(const QString& error) {
    if (m_done)
        return;
    m_done = true;
    release();
    m_response.ok = false;
    m_response.error = error;
    m_response.body.clear();
    emit finished();
}

void PageLoad::onMetaData() {
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > kMaxBodyBytes)
        fail(QStringLiteral("page larger than 8 MiB"));
}

void PageLoad::onReadyRead() {
    m_response.body += m_reply->readAll();
    // Content-Length may be absent, so the bytes received are counted as well.
    if (m_response.body.size() > kMaxBodyBytes)
        fail(QStringLiteral("page larger than 8 MiB"));
}

// Follows a redirect answer on the same host, as a browser does: 303, and 301 or 302 after a
// POST, continue as a GET without the body; 307 and 308 repeat the request as it was.
bool PageLoad::followRedirect(int status) {
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
        return false;
    const QByteArray location = m_reply->rawHeader("Location");
    if (location.isEmpty())
        return false; // nothing to follow: the answer is the page
    // A relative Location is resolved against the current hop, but the origin check below compares
    // with the first address, scheme and port included.
    const QUrl target = m_response.url.resolved(QUrl::fromEncoded(location.trimmed()));
    if (!SameOrigin(target, m_request.url)) {
        fail(QStringLiteral("redirect to another host refused: %1").arg(target.host()));
        // True means the answer has been dealt with, even by failing, so onFinished() must stop
        // there.
        return true;
    }
    // Counted before the comparison: with a limit of 5, the fifth redirect is followed and the
    // sixth fails.
    if (++m_redirects > kMaxRedirects) {
        fail(QStringLiteral("more than %1 redirects").arg(kMaxRedirects));
        return true;
    }
    if (status == 303 || ((status == 301 || status == 302) && m_method == "POST")) {
        m_method = "GET";
        m_body.clear();
    }
    release();
    m_response.url = target;
    m_response.body.clear();
    send();
    return true;
}

void PageLoad::onFinished() {
    if (m_done)
        return;
    QNetworkReply* reply = m_reply;
    m_response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (reply->hasRawHeader("Retry-After")) {
        NoteServerAnswer(HostKey(m_response.url), m_response.status,
                         reply->rawHeader("Retry-After"), m_clock.now(),
                         m_request.malformedWaitSeconds);
    }
    if (reply->error() == QNetworkReply::NoError && followRedirect(m_response.status))
        return;
    // WidenTrust() returns false once the system's authorities are included, so a repeated
    // handshake failure falls through to the error below instead of looping.
    if (reply->error() == QNetworkReply::SslHandshakeFailedError && WidenTrust()) {
        // Nothing was sent before the handshake: the same request again, under the wider trust.
        release();
        send();
        return;
    }
    // Qt also reports 4xx and 5xx answers as errors. Those continue below and keep their body,
    // with ok false and networkError still 0; a failure without any answer has status 0 and ends
    // here.
    if (reply->error() != QNetworkReply::NoError && m_response.status < 400) {
        m_response.networkError = reply->error();
        fail(reply->errorString());
        return;
    }
    m_response.body += reply->readAll();
    if (m_response.body.size() > kMaxBodyBytes) {
        fail(QStringLiteral("page larger than 8 MiB"));
        return;
    }
    m_done = true;
    m_response.ok = m_response.status < 400;
    if (!m_response.ok)
        m_response.error = QStringLiteral("HTTP status %1").arg(m_response.status);
    release();
    emit finished();
}

} // namespace tickwin::browser
