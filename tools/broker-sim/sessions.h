#pragma once
// Logged-in sessions: random tokens handed out in a session cookie.

#include <mutex>
#include <set>
#include <string>

namespace tickwin::brokersim {

inline constexpr const char* kSessionCookie = "SESSIONID";

class Sessions {
public:
    // A fresh token from the system's random source; empty when that fails.
    std::string open();
    bool valid(const std::string& token) const;
    void close(const std::string& token);

private:
    mutable std::mutex m_mutex;
    std::set<std::string> m_tokens;
};

// The value of the named cookie in a Cookie request header, or empty.
std::string CookieValue(const std::string& header, const std::string& name);

} // namespace tickwin::brokersim
