// Helpers for the browser layer's own tests: fixture files, a form echo, redirects and cookies.

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

#include "request_log.h"
#include "server.h"

namespace tickwin::brokersim {

namespace {

// Accepts 1 to 200 letters, digits, dots, underscores and hyphens, starting with a letter or
// digit. Names such as ".." or "a/b" fail, so the joined path names an entry directly in the
// fixture directory.
bool FixtureName(const std::string& name) {
    if (name.empty() || name.size() > 200 || !std::isalnum(static_cast<unsigned char>(name[0])))
        return false;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-')
            return false;
    }
    return true;
}

bool ReadFile(const std::string& path, std::string& out) {
    struct stat st {};
    // Only regular files are read: a directory has no bytes to serve, and opening a FIFO could
    // block the request.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    // An empty file sets the fail bit on s, not on in, so it counts as read, with empty text. A
    // file that could not be opened returns false.
    return static_cast<bool>(in) || in.eof();
}

std::string ContentType(const std::string& name) {
    static const std::map<std::string, std::string> kTypes = {
        {"html", "text/html"},     {"htm", "text/html"},
        {"txt", "text/plain"},     {"css", "text/css"},
        {"js", "text/javascript"}, {"json", "application/json"},
        {"png", "image/png"},      {"jpg", "image/jpeg"},
        {"gif", "image/gif"},      {"pem", "application/x-pem-file"},
    };
    const size_t dot = name.rfind('.');
    // Without the npos test, dot + 1 would wrap to 0 and a file named just "html" would be typed
    // by its whole name. Matching is case-sensitive, and unknown extensions fall back to a generic
    // binary type.
    auto it = dot == std::string::npos ? kTypes.end() : kTypes.find(name.substr(dot + 1));
    return it == kTypes.end() ? "application/octet-stream" : it->second;
}

// NAME.charset next to a fixture: its first line becomes the charset parameter.
std::string SidecarCharset(const std::string& path) {
    std::string text;
    if (!ReadFile(path + ".charset", text))
        return {};
    std::string charset;
    for (char c : text) {
        if (c == '\r' || c == '\n')
            break;
        // One unexpected character discards the whole charset instead of keeping the part before
        // it, so nothing like a semicolon reaches the Content-Type header.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return {};
        charset += c;
    }
    return charset;
}

// Checks a cookie name, or with value set a cookie value or path. A value may be empty, a name may
// not. Semicolons, spaces and control characters are refused, so a parameter cannot add attributes
// of its own.
bool CookieToken(const std::string& s, bool value) {
    if (s.empty() && !value)
        return false;
    for (unsigned char c : s) {
        const bool ok =
            value ? (c > 0x20 && c < 0x7f && c != '"' && c != ',' && c != ';' && c != '\\')
                  : (std::isalnum(c) || c == '_' || c == '-');
        if (!ok)
            return false;
    }
    return true;
}

// An optional minus sign and digits, at most 12 characters in all; a lone "-" fails. Negative
// numbers pass, so a test can expire a cookie with Max-Age=-1.
bool Integer(const std::string& s) {
    size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (i >= s.size() || s.size() > 12)
        return false;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    }
    return true;
}

void Plain(httplib::Response& res, const std::string& text, int status = 200) {
    res.status = status;
    res.set_content(text, "text/plain");
}

void Fixture(const httplib::Request& req, httplib::Response& res, const Context& ctx) {
    const std::string name = req.matches[1];
    const std::string path = ctx.options.fixtures + "/" + name;
    std::string body;
    // The order matters: the name is checked before ReadFile opens anything. Each failure gives
    // the same 404.
    if (ctx.options.fixtures.empty() || !FixtureName(name) || !ReadFile(path, body)) {
        Plain(res, "no such fixture\n", 404);
        return;
    }
    std::string type = ContentType(name);
    if (const std::string charset = SidecarCharset(path); !charset.empty())
        type += "; charset=" + charset;
    res.set_content(body, type.c_str());
}

// The query is cut from the raw target, so percent-encoding shows as the client sent it. The body
// comes last with nothing appended, so its end is exact.
void Echo(const httplib::Request& req, httplib::Response& res, const std::string& body) {
    const size_t q = req.target.find('?');
    std::string out = "method=" + req.method + "\n";
    out += "query=" + (q == std::string::npos ? std::string() : req.target.substr(q + 1)) + "\n";
    out += "content-type=" + req.get_header_value("Content-Type") + "\n";
    out += "body=" + body;
    Plain(res, out);
}

void Redirect(const httplib::Request& req, httplib::Response& res) {
    const std::string to = req.get_param_value("to");
    const std::string status = req.has_param("status") ? req.get_param_value("status") : "302";
    // Same host only: a path, never a scheme or a network-path reference.
    const bool pathOk = to.size() > 0 && to[0] == '/' && (to.size() == 1 || to[1] != '/') &&
                        PrintableTarget(to) == to;
    // Limiting the status to these five strings also means that stoi below cannot throw.
    const bool statusOk =
        status == "301" || status == "302" || status == "303" || status == "307" || status == "308";
    if (!pathOk || !statusOk) {
        Plain(res, "bad redirect\n", 400);
        return;
    }
    res.set_redirect(to, std::stoi(status));
}

void SetCookie(const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.get_param_value("name");
    const std::string value = req.get_param_value("value");
    const std::string path = req.has_param("path") ? req.get_param_value("path") : "/";
    const std::string maxAge = req.get_param_value("max-age");
    // An absent name arrives as an empty string and is refused, while an absent max-age leaves the
    // attribute out and makes a session cookie.
    if (!CookieToken(name, false) || !CookieToken(value, true) || path.empty() || path[0] != '/' ||
        !CookieToken(path, true) || (!maxAge.empty() && !Integer(maxAge))) {
        Plain(res, "bad cookie\n", 400);
        return;
    }
    std::string cookie = name + "=" + value + "; Path=" + path + "; Secure";
    if (!maxAge.empty())
        cookie += "; Max-Age=" + maxAge;
    res.set_header("Set-Cookie", cookie);
    Plain(res, "ok\n");
}

// Joins several Cookie headers with "; ", so the reply reads like a single header.
void Cookies(const httplib::Request& req, httplib::Response& res) {
    std::string all;
    for (size_t i = 0; i < req.get_header_value_count("Cookie"); ++i)
        all += (i ? "; " : "") + req.get_header_value("Cookie", i);
    Plain(res, all);
}

} // namespace

// The fixture handler keeps a reference to ctx, so ctx must outlive the server's request handling.
void InstallTestRoutes(httplib::Server& server, Context& ctx) {
    using httplib::Request;
    using httplib::Response;
    server.Get(R"(/fixture/([^/]+))",
               [&ctx](const Request& q, Response& r) { Fixture(q, r, ctx); });
    server.Get("/echo", [](const Request& q, Response& r) { Echo(q, r, q.body); });
    // The raw body, whatever its type, so form encodings can be compared byte for byte.
    server.Post("/echo", [](const Request& q, Response& r, const httplib::ContentReader& read) {
        std::string body;
        // The reader delivers the body in chunks, and returning true asks for the next one. With a
        // content reader q.body is not filled, so Echo gets the collected copy.
        read([&body](const char* data, size_t length) {
            body.append(data, length);
            return true;
        });
        Echo(q, r, body);
    });
    server.Get("/redirect", Redirect);
    server.Get("/set-cookie", SetCookie);
    server.Get("/cookies", Cookies);
}

} // namespace tickwin::brokersim
