/*
 * Converts UTF-8 to code page 932 with iconv, where ToCp932 reports a failure as an empty optional
 * and Cp932 ends the program on it.
 */
#include "cp932.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>

namespace tickwin::brokersim {

std::optional<std::string> ToCp932(std::string_view utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Large enough for any input: a code page 932 character takes at most two bytes and comes from
    // at least one byte of UTF-8.
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1) || inLeft != 0)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

std::string Cp932(std::string_view utf8) {
    auto bytes = ToCp932(utf8);
    if (!bytes) {
        std::fprintf(stderr, "broker-sim: text not representable in CP932: %.*s\n",
                     static_cast<int>(utf8.size()), utf8.data());
        std::abort();
    }
    return *bytes;
}

} // namespace tickwin::brokersim
