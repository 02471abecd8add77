#pragma once
// One browser window of this program: it loads pages into a document, submits their forms and
// reports busy / ready state like the automation object the program was designed around. It
// has no surface on screen, and so no menu, address, tool or status bar to hide: place, size and
// visibility are kept as set, so that the program can find a window again by them.
//
// Life: create() registers the window (window_registry.h); quit() aborts any load, unregisters
// it and deletes it later. Keep a QPointer across anything that runs the event loop (a page
// wait, a message box): a nested handler may quit the instance meanwhile.

#include "browser/document.h"
#include "common/clock.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace tickwin::browser {

class PageLoad;
struct PageLoadRequest;

class Instance : public QObject {
    Q_OBJECT
public:
    // clock gives the time a server's pause is measured by.
    static Instance* create(common::Clock clock);
    ~Instance() override;

    // Starts loading that address; anything but https:// fails the load (reported later, as
    // every load is).
    void navigate(const QString& url);
    // Submits document()->forms(formIndex) as the HTML standard does for form.submit(); the
    // answer page replaces the page. False (and nothing starts) when there is no such form or
    // it leads nowhere.
    bool submitForm(int formIndex);
    void quit(); // safe to call twice and from a handler nested in a page wait

    // Busy and a ready state other than 4 from Navigate or SubmitForm until the page is
    // complete. ReadyState: 0 before the first load, 1 while loading, 4 when complete.
    bool busy() const { return m_busy; }
    int readyState() const { return m_readyState; }
    // True when the last load gave no page: transport or certificate failure, a redirect to
    // another host or too many, an HTTP error status, a body over 8 MiB, a non-https address.
    // Then document() is an empty page (no elements, no forms) at the address asked for.
    bool loadFailed() const { return m_loadFailed; }
    QString loadError() const { return m_loadError; }
    // The QNetworkReply::NetworkError of a transport or TLS failure, 0 for any other.
    int loadNetworkError() const { return m_loadNetworkError; }
    // The bytes of the last page as served, kept only once asked for (tools save them).
    void setKeepSource(bool keep) { m_keepSource = keep; }
    // Loads even while the host has asked to be left alone (browser/server_wait.h).
    void setLoadDespiteServerWait(bool on) { m_despiteServerWait = on; }
    // How long a host is left alone after asking for a pause with a Retry-After that does not
    // read; the one who opens the window decides (the program: its refresh interval).
    void setMalformedWaitSeconds(qint64 seconds) { m_malformedWaitSeconds = seconds; }
    QByteArray source() const { return m_source; }
    int httpStatus() const { return m_httpStatus; }
    // The page shown; never null (an empty page before the first load). It stays the same
    // object until the next load completes, which replaces it and its elements.
    Document* document() const { return m_document.get(); }
    QUrl url() const { return m_document->url(); }
    bool isClosed() const { return m_closed; }

    int top() const { return m_top; }
    int left() const { return m_left; }
    int height() const { return m_height; }
    int width() const { return m_width; }
    bool visible() const { return m_visible; }
    void setTop(int top) { m_top = top; }
    void setLeft(int left) { m_left = left; }
    void setHeight(int height) { m_height = height; }
    void setWidth(int width) { m_width = width; }
    void setVisible(bool on) { m_visible = on; }

signals:
    void loadFinished(); // the page is complete (or the load failed): readyState() is 4
    void closed();       // quit() was called

private:
    explicit Instance(common::Clock clock);
    void startLoad(PageLoadRequest request);
    void onLoadFinished();

    common::Clock m_clock;
    std::unique_ptr<Document> m_document;
    std::unique_ptr<PageLoad, void (*)(PageLoad*)> m_load;
    bool m_busy = false;
    int m_readyState = 0;
    bool m_loadFailed = false;
    QString m_loadError;
    int m_loadNetworkError = 0;
    bool m_keepSource = false;
    bool m_despiteServerWait = false;
    qint64 m_malformedWaitSeconds = 0;
    QByteArray m_source;
    int m_httpStatus = 0;
    bool m_closed = false;

    int m_top = 0;
    int m_left = 0;
    int m_height = 600;
    int m_width = 800;
    bool m_visible = false;
};

} // namespace tickwin::browser
