#pragma once
// One page load: a GET or POST over HTTPS, redirects followed on the same host only, the body
// cut off (and the load failed) as soon as it grows past the limit.

#include "common/clock.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace tickwin::browser {

// What a page load asks for: the method, the address and, for a POST, the body and its type.
struct PageLoadRequest {
    QByteArray method = "GET";
    QUrl url;
    QByteArray body;
    QByteArray contentType;
    // Sent even while the host has asked to be left alone (the login the user asked for).
    bool despiteServerWait = false;
    // How long the host is left alone after a 429 or 503 whose Retry-After does not read.
    qint64 malformedWaitSeconds = 0;
};

struct PageResponse {
    bool ok = false;
    QString error; // why it failed, for tests and diagnostics
    QUrl url;      // the final address, after redirects
    int status = 0;
    int networkError = 0; // QNetworkReply::NetworkError of a transport or TLS failure
    QByteArray contentType;
    QByteArray body;
};

class PageLoad : public QObject {
    Q_OBJECT
public:
    // clock times a server's pause (Retry-After) and tells whether it is over.
    PageLoad(PageLoadRequest request, common::Clock clock, QObject* parent = nullptr);
    ~PageLoad() override;

    // Starts the transfer; finished() always comes later, never from inside start().
    void start();
    // Stops the transfer at once; finished() does not come any more.
    void cancel();
    const PageResponse& response() const { return m_response; }

signals:
    void finished();

private:
    void fail(const QString& error);
    void onMetaData();
    void onReadyRead();
    void send();
    bool followRedirect(int status);
    void onFinished();
    void release();

    PageLoadRequest m_request;
    common::Clock m_clock;
    PageResponse m_response;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_method; // of the request under way: a redirect may turn a POST into a GET
    QByteArray m_body;
    int m_redirects = 0;
    bool m_done = false;
};

} // namespace tickwin::browser
