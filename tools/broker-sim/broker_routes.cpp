// The gateway itself: login page, login, quote request page, answer page, logout.

#include <array>
#include <utility>

#include <openssl/crypto.h>

#include "cp932.h"
#include "pages.h"
#include "server.h"

namespace tickwin::brokersim {

namespace {

// Key and value of the quote page address; i_stock_sec and stock_sec_code_mul carry the code.
constexpr std::array<std::pair<const char*, const char*>, 12> kQuoteQuery = {{
    {"_ControlID", "WPLETsiR001Control"},
    {"_PageID", "WPLETsiR001Idtl10"},
    {"_DataStoreID", "DSWPLETsiR001Control"},
    {"_ActionID", "DefaultAID"},
    {"s_rkbn", "2"},
    {"s_btype", ""},
    {"i_dom_flg", "1"},
    {"i_exchange_code", "JPN"},
    {"i_output_type", "0"},
    {"exchange_code", "OTC"},
    {"ref_from", "1"},
    {"ref_to", "20"},
}};

// Accepts a parameter only when it occurs exactly once; a missing or repeated one returns false
// and leaves value as it was. httplib puts the address query and the form body in one map, so a
// key given in both counts twice.
bool OneParam(const httplib::Request& req, const char* key, std::string& value) {
    if (req.get_param_value_count(key) != 1)
        return false;
    value = req.get_param_value(key);
    return true;
}

// The sizes must agree before the bytes are compared, because CRYPTO_memcmp reads the same number
// of bytes from both buffers. Its running time does not tell where the first difference lies.
bool SameSecret(const std::string& given, const std::string& expected) {
    return given.size() == expected.size() &&
           CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

// The maintenance option matters here and in Login; the quote and logout handlers answer the same
// way whether or not it is set.
void Gateway(const httplib::Request&, httplib::Response& res, Context& ctx) {
    if (ctx.options.maintenance)
        SendPage(res, ctx, MaintenancePage());
    else
        SendPage(res, ctx, GatewayPage(ctx.options.gatewayElements));
}

void Login(const httplib::Request& req, httplib::Response& res, Context& ctx) {
    if (ctx.options.maintenance) {
        SendPage(res, ctx, MaintenancePage());
        return;
    }
    std::string user, password;
    // The chain stops at the first failure, so an empty configured user refuses every login before
    // anything is compared. Both fields are compared as received, against expected values already
    // held in code page 932.
    const bool good = !ctx.userCp932.empty() && OneParam(req, "user_id", user) &&
                      OneParam(req, "user_password", password) && SameSecret(user, ctx.userCp932) &&
                      SameSecret(password, ctx.passwordCp932);
    // A session is opened only for good credentials. An empty token from open() leads to the same
    // page as a wrong password, so no cookie is set without a session.
    const std::string token = good ? ctx.sessions.open() : std::string();
    if (token.empty()) {
        SendPage(res, ctx, LoginFailedPage());
        return;
    }
    // No Expires or Max-Age: the cookie lives as long as the browser session.
    res.set_header("Set-Cookie",
                   std::string(kSessionCookie) + "=" + token + "; Path=/; Secure; HttpOnly");
    SendPage(res, ctx, WelcomePage(ctx.options.welcomeElements));
}

void QuoteRequest(const httplib::Request& req, httplib::Response& res, Context& ctx) {
    std::string value;
    // Each fixed pair must occur once with exactly this value; their order and additional
    // parameters make no difference. The first mismatch ends the request.
    for (const auto& [key, expected] : kQuoteQuery) {
        if (!OneParam(req, key, value) || value != expected) {
            SendPage(res, ctx, ErrorPage("リクエストが正しくありません。"));
            return;
        }
    }
    std::string code, codeAgain;
    // The code arrives under two keys, and both copies must be equal and not empty.
    if (!OneParam(req, "i_stock_sec", code) || !OneParam(req, "stock_sec_code_mul", codeAgain) ||
        code.empty() || code != codeAgain) {
        SendPage(res, ctx, ErrorPage("銘柄コードが正しくありません。"));
        return;
    }
    // A visitor without a session still gets the page; the login state only goes into building it.
    SendPage(res, ctx, QuoteRequestPage(code, LoggedIn(req, ctx)));
}

void Answer(const httplib::Request& req, httplib::Response& res, Context& ctx) {
    // Converted once, at the first call. The form's value is compared byte by byte, so a form sent
    // in an encoding that gives the probe other bytes is refused before its remaining fields are
    // read.
    static const std::string probe = Cp932(kEncodingProbeValue);
    std::string value, code;
    if (!OneParam(req, kEncodingProbeField, value) || value != probe) {
        SendPage(res, ctx, ErrorPage("文字コードが正しくありません。"));
        return;
    }
    if (!OneParam(req, "_ControlID", value) || value != "WPLETsiR001Control" ||
        !OneParam(req, "i_stock_sec", code) || code.empty()) {
        SendPage(res, ctx, ErrorPage("リクエストが正しくありません。"));
        return;
    }
    // The next quote is drawn only after all checks, so a refused request does not use one up. Log
    // and page get the same quote, login state and drift, which keeps the log in step with what
    // was served.
    const auto quote = ctx.market.nextQuote(code);
    const bool loggedIn = LoggedIn(req, ctx);
    ctx.servedLog.record(code, quote, loggedIn, ctx.options.drift);
    SendPage(res, ctx, AnswerPage(code, quote, loggedIn, ctx.options.drift));
}

void Logout(const httplib::Request& req, httplib::Response& res, Context& ctx) {
    // The session ends on the server first; Max-Age=0 then makes the browser drop its copy. Name
    // and Path must stay the same as in Login, or the browser would treat this as a different
    // cookie.
    ctx.sessions.close(CookieValue(req.get_header_value("Cookie"), kSessionCookie));
    res.set_header("Set-Cookie",
                   std::string(kSessionCookie) + "=; Path=/; Secure; HttpOnly; Max-Age=0");
    SendPage(res, ctx, LogoutPage());
}

} // namespace

void SendPage(httplib::Response& res, const Context& ctx, const std::string& utf8Page, int status) {
    res.status = status;
    // Pages echo the code they were asked for; one the code page cannot carry gets an error.
    auto bytes = ToCp932(utf8Page);
    // The replacement page keeps the status set above. Its own text has to fit code page 932,
    // since Cp932 aborts otherwise.
    if (!bytes)
        bytes = Cp932(ErrorPage("銘柄コードが正しくありません。"));
    // The option changes only the declared type; the bytes are code page 932 either way.
    res.set_content(*bytes,
                    ctx.options.charsetHeader ? "text/html; charset=Shift_JIS" : "text/html");
}

// Goes through every Cookie header of the request; one valid session among them is enough.
bool LoggedIn(const httplib::Request& req, const Context& ctx) {
    for (size_t i = 0; i < req.get_header_value_count("Cookie"); ++i) {
        if (ctx.sessions.valid(CookieValue(req.get_header_value("Cookie", i), kSessionCookie)))
            return true;
    }
    return false;
}

// The handlers hold ctx by reference, so it must outlive the server's use of them. The trailing
// slash matters: /ETGate is the gateway and login, /ETGate/ the quote request.
void InstallBrokerRoutes(httplib::Server& server, Context& ctx) {
    using httplib::Request;
    using httplib::Response;
    server.Get("/ETGate", [&ctx](const Request& q, Response& r) { Gateway(q, r, ctx); });
    server.Post("/ETGate", [&ctx](const Request& q, Response& r) { Login(q, r, ctx); });
    server.Get("/ETGate/", [&ctx](const Request& q, Response& r) { QuoteRequest(q, r, ctx); });
    server.Post("/ETGate/quote", [&ctx](const Request& q, Response& r) { Answer(q, r, ctx); });
    // A quote address opened without the form gets the broker's error page instead of httplib's
    // plain 404.
    server.Get("/ETGate/quote", [&ctx](const Request&, Response& r) {
        SendPage(r, ctx, ErrorPage("リクエストが正しくありません。"));
    });
    server.Get("/ETGate/logout", [&ctx](const Request& q, Response& r) { Logout(q, r, ctx); });
}

} // namespace tickwin::brokersim
