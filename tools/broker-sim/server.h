#pragma once
// The simulated broker's HTTPS server: its shared state and the pieces that install routes.

#include <httplib.h>

#include <string>

#include "market.h"
#include "options.h"
#include "request_gate.h"
#include "served_log.h"
#include "sessions.h"
#include "stop_signal.h"

namespace tickwin::brokersim {

struct Context {
    Context(const Options& o) : options(o), market(o.seed, o.frozen, o.names) {}
    const Options& options;
    Market market;
    Sessions sessions;
    StopSignal stop;
    RequestGate gate;
    ServedLog servedLog;
    // The account, in the bytes a form in the gateway's code page submits.
    std::string userCp932;
    std::string passwordCp932;
};

// Sends a page (UTF-8) in Shift_JIS, with or without the charset in the header.
void SendPage(httplib::Response& res, const Context& ctx, const std::string& utf8Page,
              int status = 200);
bool LoggedIn(const httplib::Request& req, const Context& ctx);

void InstallBrokerRoutes(httplib::Server& server, Context& ctx);
void InstallTestRoutes(httplib::Server& server, Context& ctx);
// Logs every request, then applies --hold-path, --delay-ms and --fault before any route sees it.
void InstallRequestHook(httplib::Server& server, Context& ctx);

} // namespace tickwin::brokersim
