#include "server.h"

#include <mutex>

#include "faults.h"
#include "request_log.h"

namespace tickwin::brokersim {

namespace {

// Counts the requests the fault applies to and says whether this one gets it.
class FaultSchedule {
public:
    explicit FaultSchedule(const Options& o) : m_options(o) {}
    bool hits(const std::string& path) {
        if (m_options.fault == FaultKind::None || path.rfind(m_options.faultPath, 0) != 0)
            return false;
        std::lock_guard lock(m_mutex);
        ++m_seen;
        if (m_seen % m_options.faultEvery != 0)
            return false;
        if (m_options.faultCount > 0 && m_applied >= m_options.faultCount)
            return false;
        ++m_applied;
        return true;
    }

private:
    const Options& m_options;
    std::mutex m_mutex;
    long m_seen = 0;
    long m_applied = 0;
};

} // namespace

void InstallRequestHook(httplib::Server& server, Context& ctx) {
    auto schedule = std::make_shared<FaultSchedule>(ctx.options);
    server.set_pre_routing_handler(
        [&ctx, schedule](const httplib::Request& req, httplib::Response& res) {
            const std::string path = LoggablePath(req.target);
            LogLine("request " + PrintableTarget(req.method) + " " + path);
            // Held after its line is printed: a test that has seen the line knows it waits.
            if (!ctx.options.holdPath.empty() && path.rfind(ctx.options.holdPath, 0) == 0 &&
                !ctx.gate.pass()) {
                res.status = 503;
                return httplib::Server::HandlerResponse::Handled;
            }
            if (ctx.options.delayMs > 0 &&
                ctx.stop.waitFor(std::chrono::milliseconds(ctx.options.delayMs))) {
                res.status = 503;
                return httplib::Server::HandlerResponse::Handled;
            }
            if (!schedule->hits(path))
                return httplib::Server::HandlerResponse::Unhandled;
            // Answered before a posted body was read: the rest of that body would be taken for
            // the next request on a kept connection, so the connection ends with this answer.
            res.set_header("Connection", "close");
            ApplyFault(ctx.options.fault, req, res, ctx);
            return httplib::Server::HandlerResponse::Handled;
        });
}

} // namespace tickwin::brokersim
