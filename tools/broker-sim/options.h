#pragma once
// The command line of broker-sim (every option is described in README.md).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "certificates.h"

namespace tickwin::brokersim {

// How the answer pages may have moved away from the layout the reader was built for.
struct Drift {
    int shiftName = 0;        // more elements before the stock name, in both layouts
    std::string labelVariant; // "price", "change" or "volume": that label written differently
    bool noNotice = false;    // the delayed layout without its notice
};

enum class FaultKind {
    None,
    Hang,
    Status500,
    Reset,
    Truncate,
    Garbage,
    NoElement,
    Huge,
    RedirectOtherHost,
    Busy429,
    Busy503,
};

struct Options {
    int port = 0;
    std::string caOut;
    std::uint64_t seed = 1;
    bool frozen = false;
    std::string user;
    std::string passwordFile; // "-" = first line of standard input
    bool maintenance = false;
    int gatewayElements = 150;
    int welcomeElements = 420;
    bool charsetHeader = true;
    bool exitOnStdinEof = false;
    int delayMs = 0;
    std::string holdPath; // requests under it wait for a line "open" on standard input
    FaultKind fault = FaultKind::None;
    CertFault certFault = CertFault::None;
    int faultEvery = 1;
    int faultCount = 0; // 0 = no limit
    std::string faultPath = "/";
    std::string retryAfter = "20"; // the Retry-After of the busy faults, sent as given
    std::string fixtures;
    std::string servedLog; // one JSON line per answer page served
    // --name CODE=TEXT: the stock's name as shown on its pages (UTF-8), instead of the listed one.
    std::map<std::string, std::string> names;
    Drift drift;
    // --dump-page NAME [--logged-in]: print a page and leave.
    std::string dumpPage;
    bool loggedIn = false;
    bool help = false;
};

// Parses the arguments after the program name; on a bad command line writes the reason to
// stderr and returns nothing.
std::optional<Options> ParseOptions(const std::vector<std::string>& args);
const char* Usage();

} // namespace tickwin::brokersim
