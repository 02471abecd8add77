#include "faults.h"

#include <memory>
#include <poll.h>
#include <random>
#include <sys/socket.h>

#include <openssl/ssl.h>

#include "cp932.h"
#include "pages.h"
#include "request_log.h"

namespace tickwin::brokersim {

namespace {

constexpr size_t kHugeBytes = 12u * 1024 * 1024;
constexpr const char* kHtml = "text/html; charset=Shift_JIS";

// Without TLS the result is -1, which PeerGone takes as a lost client and ResetConnection ignores.
int SocketOf(const httplib::Request& req) {
    return req.ssl ? SSL_get_fd(req.ssl) : -1;
}

// Drops the TCP connection with a reset; the descriptor stays valid for the server to close.
void ResetConnection(int fd) {
    if (fd < 0)
        return;
    // On Linux, connecting a TCP socket to AF_UNSPEC disconnects it with a reset. Closing the
    // descriptor here instead would let its number be reused while the server still holds it.
    sockaddr unspec{};
    unspec.sa_family = AF_UNSPEC;
    ::connect(fd, &unspec, sizeof unspec);
}

// A timeout of 0 makes poll return at once. POLLRDHUP also reports a peer that has only closed its
// sending side.
bool PeerGone(int fd) {
    pollfd p{fd, POLLRDHUP, 0};
    return fd < 0 || (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)));
}

// A page-sized body for the faults that break off in the middle of one.
std::shared_ptr<const std::string> FillerBody() {
    std::string html = "<!DOCTYPE html><html><head><title>filler</title></head><body>\n";
    while (html.size() < 64 * 1024)
        html += "<div class=\"row\"><span>filler</span> <a href=\"/ETGate\">link</a></div>\n";
    html += "</body></html>\n";
    return std::make_shared<const std::string>(std::move(html));
}

void Hang(const httplib::Request& req, httplib::Response& res, Context& ctx) {
    const int fd = SocketOf(req);
    // Holds the request without a byte of answer until the client gives up or the server stops.
    while (!ctx.stop.waitFor(std::chrono::milliseconds(100))) {
        // Checked about every 100 ms, so a request whose client has left does not hold its thread
        // until the server stops.
        if (PeerGone(fd))
            break;
    }
    // The reset comes before the status is set, so a TLS client sees a broken connection and not
    // the 503.
    ResetConnection(fd);
    res.status = 503;
}

void Reset(const httplib::Request& req, httplib::Response& res) {
    auto body = FillerBody();
    const int fd = SocketOf(req);
    // The full length is announced, but only half is written before the reset. Returning false
    // tells httplib to give up on the response.
    res.set_content_provider(body->size(), kHtml,
                             [body, fd](size_t, size_t, httplib::DataSink& sink) {
                                 sink.write(body->data(), body->size() / 2);
                                 ResetConnection(fd);
                                 return false;
                             });
}

void Truncate(const httplib::Request& req, httplib::Response& res) {
    auto body = FillerBody();
    SSL* ssl = const_cast<SSL*>(req.ssl);
    // Promises more than it sends, then closes the TLS session cleanly.
    res.set_content_provider(body->size() + 4096, kHtml,
                             [body, ssl](size_t, size_t, httplib::DataSink& sink) {
                                 // The whole body goes out and the 4096 further bytes never
                                 // follow. SSL_shutdown sends a regular close notice, so only the
                                 // announced length tells the client that something is absent.
                                 sink.write(body->data(), body->size());
                                 if (ssl)
                                     SSL_shutdown(ssl);
                                 return false;
                             });
}

void Garbage(httplib::Response& res, Context& ctx) {
    // One generator, seeded at the first call, serves all requests, so later answers continue its
    // sequence. The mutex is needed because the server may handle requests on several threads.
    static std::mt19937_64 rng(ctx.options.seed);
    static std::mutex mutex;
    std::string bytes(64 * 1024, '\0');
    {
        std::lock_guard lock(mutex);
        for (char& c : bytes)
            c = static_cast<char>(rng() & 0xff);
    }
    res.set_content(bytes, kHtml);
}

// What a body read as nothing looks like: text without a single tag, in a charset no client
// knows.
void NoElement(httplib::Response& res) {
    res.set_content("the answer broke off before its markup\n",
                    "text/html; charset=x-no-such-charset");
}

void Huge(httplib::Response& res, Context& ctx) {
    // Random printable bytes, sent as a type the server does not compress, so the transfer is
    // quick and stays far above the client's limit.
    auto rng = std::make_shared<std::mt19937_64>(ctx.options.seed);
    // Each request has its own generator, so the same seed gives the same body again. The shared
    // pointer lets the provider advance it from call to call. A chunked answer announces no total
    // length.
    res.set_chunked_content_provider(
        "application/octet-stream", [rng, &ctx](size_t offset, httplib::DataSink& sink) {
            if (ctx.stop.requested())
                return false;
            // offset counts the bytes sent so far. Each chunk is exactly 65,536 bytes, the opening
            // tags included, so done() comes after 192 chunks, at 12,582,912.
            if (offset >= kHugeBytes) {
                sink.done();
                return true;
            }
            std::string chunk = offset == 0 ? "<!DOCTYPE html><html><body><p>" : "";
            while (chunk.size() < 64 * 1024) {
                // The range includes '<' and '>', so the parser may meet chance tags.
                const char c = static_cast<char>('0' + (*rng)() % 75); // '0'..'z'
                chunk += (chunk.size() % 100 == 99) ? '\n' : c;
            }
            return sink.write(chunk.data(), chunk.size());
        });
}

} // namespace

void ApplyFault(FaultKind kind, const httplib::Request& req, httplib::Response& res, Context& ctx) {
    switch (kind) {
    case FaultKind::Hang:
        Hang(req, res, ctx);
        break;
    case FaultKind::Status500:
        SendPage(res, ctx, ErrorPage("システムエラーが発生しました。"), 500);
        break;
    case FaultKind::Reset:
        Reset(req, res);
        break;
    case FaultKind::Truncate:
        Truncate(req, res);
        break;
    case FaultKind::Garbage:
        Garbage(res, ctx);
        break;
    case FaultKind::NoElement:
        NoElement(res);
        break;
    case FaultKind::Huge:
        Huge(res, ctx);
        break;
    case FaultKind::RedirectOtherHost:
        res.set_redirect("https://other.invalid" + PrintableTarget(req.target), 302);
        break;
    case FaultKind::Busy429:
    case FaultKind::Busy503:
        res.set_header("Retry-After", ctx.options.retryAfter);
        SendPage(res, ctx, ErrorPage("アクセスが集中しています。しばらくお待ちください。"),
                 kind == FaultKind::Busy429 ? 429 : 503);
        break;
    case FaultKind::None:
        break;
    }
}

} // namespace tickwin::brokersim
