/*
 * Keeps open sessions as a mutex-guarded set of tokens, each 48 hex digits made from 24 random
 * bytes. open() adds one, valid() looks it up and close() removes it; the empty string that open()
 * returns on failure is not valid.
 */
#include "sessions.h"

#include <openssl/rand.h>

namespace tickwin::brokersim {

std::string Sessions::open() {
    unsigned char bytes[24];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return {};
    static const char kHex[] = "0123456789abcdef";
    std::string token;
    for (unsigned char c : bytes) {
        token += kHex[c >> 4];
        token += kHex[c & 15];
    }
    std::lock_guard lock(m_mutex);
    m_tokens.insert(token);
    return token;
}

bool Sessions::valid(const std::string& token) const {
    std::lock_guard lock(m_mutex);
    return !token.empty() && m_tokens.count(token) > 0;
}

void Sessions::close(const std::string& token) {
    std::lock_guard lock(m_mutex);
    m_tokens.erase(token);
}

std::string CookieValue(const std::string& header, const std::string& name) {
    size_t pos = 0;
    while (pos < header.size()) {
        size_t end = header.find(';', pos);
        if (end == std::string::npos)
            end = header.size();
        size_t start = header.find_first_not_of(' ', pos);
        if (start < end) {
            const size_t eq = header.find('=', start);
            // A piece without "=" is skipped, because eq then lies beyond end. The name must match
            // in full, and the first match wins.
            if (eq < end && header.compare(start, eq - start, name) == 0)
                return header.substr(eq + 1, end - eq - 1);
        }
        pos = end + 1;
    }
    return {};
}

} // namespace tickwin::brokersim
