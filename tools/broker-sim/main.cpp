// broker-sim: the simulated broker gateway over HTTPS on loopback (see README.md).

#include <httplib.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <pthread.h>
#include <thread>
#include <unistd.h>

#include "certificates.h"
#include "cp932.h"
#include "options.h"
#include "pages.h"
#include "request_log.h"
#include "server.h"

using namespace tickwin::brokersim;

namespace {

// Reads one line from standard input byte by byte, so nothing after it is swallowed by a buffer
// (the end-of-input watch reads on from there).
bool ReadStdinLine(std::string& line) {
    char c;
    while (true) {
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return !line.empty();
        if (c == '\n')
            return true;
        line += c;
    }
}

bool ReadPassword(const std::string& file, std::string& password) {
    if (file == "-") {
        if (!ReadStdinLine(password))
            return false;
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in || !std::getline(in, password))
            return false;
    }
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& data) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(data.data(), static_cast<std::streamsize>(data.size())) || !out.flush())
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

int DumpPage(const Options& o) {
    const std::string& name = o.dumpPage;
    std::string page;
    if (name == "gateway")
        page = GatewayPage(o.gatewayElements);
    else if (name == "welcome")
        page = WelcomePage(o.welcomeElements);
    else if (name == "login-failed")
        page = LoginFailedPage();
    else if (name == "maintenance")
        page = MaintenancePage();
    else if (name.rfind("request-", 0) == 0)
        page = QuoteRequestPage(name.substr(8), o.loggedIn);
    else {
        Market market(o.seed, o.frozen, o.names);
        page = AnswerPage(name, market.peekQuote(name), o.loggedIn, o.drift);
    }
    const std::string bytes = Cp932(page);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed)
        return 2;
    const Options& options = *parsed;
    if (options.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (options.gatewayElements < MinimumGatewayElements() ||
        options.welcomeElements < MinimumWelcomeElements()) {
        std::fprintf(stderr,
                     "broker-sim: --gateway-elements needs at least %d, "
                     "--welcome-elements at least %d\n",
                     MinimumGatewayElements(), MinimumWelcomeElements());
        return 2;
    }
    for (const auto& [code, name] : options.names) {
        if (!ToCp932(name)) {
            std::fprintf(stderr, "broker-sim: the name of %s must be representable in CP932\n",
                         code.c_str());
            return 2;
        }
    }
    if (!options.dumpPage.empty())
        return DumpPage(options);

    // Deliberately never freed: the detached signal and input watchers may still touch it while
    // the process exits.
    Context& ctx = *new Context(options);
    if (!options.user.empty()) {
        std::string password;
        if (!ReadPassword(options.passwordFile, password)) {
            std::fprintf(stderr, "broker-sim: cannot read the password\n");
            return 2;
        }
        auto user = ToCp932(options.user);
        auto secret = ToCp932(password);
        if (!user || !secret) {
            std::fprintf(stderr, "broker-sim: the account must be representable in CP932\n");
            return 2;
        }
        ctx.userCp932 = *user;
        ctx.passwordCp932 = *secret;
    }

    if (!options.servedLog.empty() && !ctx.servedLog.open(options.servedLog)) {
        std::fprintf(stderr, "broker-sim: cannot write %s\n", options.servedLog.c_str());
        return 1;
    }

    // Signals are taken by one thread with sigwait; every other thread (the server's pool
    // included) inherits the mask set here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    const Credentials creds = MakeCredentials(options.certFault);
    if (!creds.caCert || !WriteFileAtomically(options.caOut, ToPem(creds.caCert.get()))) {
        std::fprintf(stderr, "broker-sim: cannot write the certificate authority to %s\n",
                     options.caOut.c_str());
        return 1;
    }

    httplib::SSLServer server(creds.serverCert.get(), creds.serverKey.get());
    if (!server.is_valid()) {
        std::fprintf(stderr, "broker-sim: cannot set up TLS\n");
        return 1;
    }
    // Answers leave as soon as they are written and connections are kept as a production server
    // keeps them: without TCP_NODELAY a delayed ACK held every answer back by some 40 ms, which
    // hid the client's own costs in every measurement.
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(100);
    // Hung requests hold a thread each until their client gives up.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    InstallRequestHook(server, ctx);
    InstallBrokerRoutes(server, ctx);
    InstallTestRoutes(server, ctx);
    server.set_error_handler([&ctx](const httplib::Request&, httplib::Response& res) {
        if (res.status == 404 && res.body.empty())
            SendPage(res, ctx, NotFoundPage(), 404);
    });

    int port = options.port;
    if (port == 0)
        port = server.bind_to_any_port("127.0.0.1");
    else if (!server.bind_to_port("127.0.0.1", port))
        port = -1;
    if (port <= 0) {
        std::fprintf(stderr, "broker-sim: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }

    std::thread([&ctx, stopSignals] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        ctx.stop.request();
    }).detach();
    // Standard input after the password line: a line "open" lets one held request through
    // (--hold-path), and its end stops the server (--exit-on-stdin-eof).
    if (options.exitOnStdinEof || !options.holdPath.empty()) {
        std::thread([&ctx] {
            std::string line;
            while (ReadStdinLine(line)) {
                if (line == "open")
                    ctx.gate.openOne();
                line.clear();
            }
            if (ctx.options.exitOnStdinEof)
                ctx.stop.request();
        }).detach();
    }
    // The server ignores stop() until it runs, so a stop asked for early is repeated until the
    // listening loop has really ended.
    std::atomic<bool> listenEnded{false};
    std::thread stopper([&] {
        ctx.stop.wait();
        ctx.gate.stop();
        while (!listenEnded) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    LogLine("listening 127.0.0.1:" + std::to_string(port));
    const bool ok = server.listen_after_bind() || ctx.stop.requested();
    listenEnded = true;
    ctx.stop.request();
    stopper.join();
    return ok ? 0 : 1;
}
