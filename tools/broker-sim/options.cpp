/*
 * Turns the command line into an Options value, or prints a reason with the usage text to stderr
 * and gives back nothing. A single left-to-right pass compares each argument with the known option
 * names; options with a value take the next argument through small lambdas that advance the shared
 * index, and numbers go through a range-checked parser. Rules that span several options are tested
 * after the loop, since options may come in any order. No state outlives a call: the only shared
 * data are constant lookup tables for the fault names.
 */
#include "options.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <string_view>

namespace tickwin::brokersim {

namespace {

// Accepts the text only when the whole of it is one decimal number within min and max, both
// included. "12x" stops the parser before the end and is refused, as are "+5", " 5" and values too
// big for long long. A number outside the limits has already been written to out by then, so
// callers must look at the result before using it.
bool ToInt(const std::string& text, long long min, long long max, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && out >= min && out <= max;
}

// Faults of single answers, kept apart from the certificate faults below because ApplyFault
// handles these per request, while a certificate is made once before the server listens. The names
// are repeated by hand in Usage().
const std::map<std::string, FaultKind> kFaults = {
    {"hang", FaultKind::Hang},       {"status500", FaultKind::Status500},
    {"reset", FaultKind::Reset},     {"truncate", FaultKind::Truncate},
    {"garbage", FaultKind::Garbage}, {"no-element", FaultKind::NoElement},
    {"huge", FaultKind::Huge},       {"redirect-other-host", FaultKind::RedirectOtherHost},
    {"busy429", FaultKind::Busy429}, {"busy503", FaultKind::Busy503},
};

const std::map<std::string, CertFault> kCertFaults = {
    {"expired-cert", CertFault::Expired},
    {"untrusted-cert", CertFault::Untrusted},
    {"wrong-name-cert", CertFault::WrongName},
};

// Four digits, or a digit 1 to 9, a digit or code letter, a digit, a digit or code letter with
// at least one letter: the codes the exchange gives, letters upper case.
bool IsStockCode(const std::string& code) {
    // Plain comparisons rather than isdigit, so neither the locale nor a negative char from a
    // UTF-8 byte matters.
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto letter = [](char c) {
        return c >= 'A' && c <= 'Z' && std::string_view("BEIOQVZ").find(c) == std::string::npos;
    };
    // The length test comes first, which makes the fixed indexes below valid.
    if (code.size() != 4 || !digit(code[0]) || !digit(code[2]))
        return false;
    const bool letters = letter(code[1]) || letter(code[3]);
    // 130A passes: digits at the first and third place, a letter at the fourth, and no leading
    // zero. 013A fails on its leading zero, while 0123 passes because that rule holds only for
    // codes with a letter.
    return (digit(code[1]) || letter(code[1])) && (digit(code[3]) || letter(code[3])) &&
           !(letters && code[0] == '0');
}

} // namespace

const char* Usage() {
    return "usage: broker-sim --ca-out FILE [--port N] [--seed N] [--frozen]\n"
           "       [--user ID --password-file FILE|-] [--maintenance]\n"
           "       [--gateway-elements N] [--welcome-elements N] [--no-charset-header]\n"
           "       [--exit-on-stdin-eof] [--delay-ms N] [--hold-path PREFIX]\n"
           "       [--fault KIND [--fault-every N] [--fault-count N] [--fault-path PREFIX]\n"
           "        [--retry-after VALUE]]\n"
           "       [--fixtures DIR] [--served-log FILE] [--name CODE=TEXT]...\n"
           "       [--shift-name N] [--label-variant price|change|volume] [--no-notice]\n"
           "       broker-sim --dump-page "
           "CODE|gateway|welcome|login-failed|maintenance|request-CODE"
           " [--logged-in] [--seed N]\n"
           "KIND: hang status500 reset truncate garbage no-element huge redirect-other-host "
           "busy429 busy503\n"
           "      expired-cert untrusted-cert wrong-name-cert\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args) {
    Options o;
    // Has the return type of the whole function, so a branch can report and leave in one
    // statement. The partly filled Options is dropped, which is why branches may write into it
    // before checking.
    auto fail = [](const std::string& why) -> std::optional<Options> {
        std::fprintf(stderr, "broker-sim: %s\n%s", why.c_str(), Usage());
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advancing i here makes the loop skip the value. Whatever follows is taken, even if it
        // looks like an option: "--user --frozen" sets the user to "--frozen".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        auto number = [&](long long min, long long max, long long& out) {
            std::string text;
            return value(text) && ToInt(text, min, max, out);
        };
        long long n = 0;
        std::string text;
        if (a == "--port") {
            if (!number(0, 65535, n))
                return fail("--port needs 0..65535");
            o.port = static_cast<int>(n);
        } else if (a == "--ca-out") {
            if (!value(o.caOut))
                return fail("--ca-out needs a file");
        } else if (a == "--seed") {
            // The limit of 2^62 fits long long and the lower bound rules out negatives, so the
            // cast to unsigned keeps the value.
            if (!number(0, (1LL << 62), n))
                return fail("--seed needs a number");
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--frozen") {
            o.frozen = true;
        } else if (a == "--user") {
            if (!value(o.user) || o.user.empty())
                return fail("--user needs an ID");
        } else if (a == "--password") {
            // Fails without reading the next argument, so a password given there is not echoed in
            // the message.
            return fail("--password is not accepted; use --password-file FILE or -");
        } else if (a == "--password-file") {
            if (!value(o.passwordFile) || o.passwordFile.empty())
                return fail("--password-file needs a file or -");
        } else if (a == "--maintenance") {
            o.maintenance = true;
        } else if (a == "--gateway-elements") {
            // Only a coarse range; main compares the count with what the page needs at least, so 0
            // parses but does not start the server.
            if (!number(0, 100000, n))
                return fail("--gateway-elements needs a count");
            o.gatewayElements = static_cast<int>(n);
        } else if (a == "--welcome-elements") {
            if (!number(0, 100000, n))
                return fail("--welcome-elements needs a count");
            o.welcomeElements = static_cast<int>(n);
        } else if (a == "--no-charset-header") {
            o.charsetHeader = false;
        } else if (a == "--exit-on-stdin-eof") {
            o.exitOnStdinEof = true;
        } else if (a == "--delay-ms") {
            if (!number(0, 3600000, n))
                return fail("--delay-ms needs milliseconds");
            o.delayMs = static_cast<int>(n);
        } else if (a == "--hold-path") {
            if (!value(o.holdPath) || o.holdPath.empty() || o.holdPath[0] != '/')
                return fail("--hold-path needs a path beginning with /");
        } else if (a == "--fault") {
            if (!value(text))
                return fail("--fault needs a kind");
            // The two tables fill separate fields, so one --fault of each sort can be combined; a
            // second of the same sort replaces the first.
            if (auto f = kFaults.find(text); f != kFaults.end())
                o.fault = f->second;
            else if (auto c = kCertFaults.find(text); c != kCertFaults.end())
                o.certFault = c->second;
            else
                return fail("unknown fault kind " + text);
        } else if (a == "--fault-every") {
            if (!number(1, 1000000, n))
                return fail("--fault-every needs a count of at least 1");
            o.faultEvery = static_cast<int>(n);
        } else if (a == "--fault-count") {
            if (!number(0, 1000000, n))
                return fail("--fault-count needs a count");
            o.faultCount = static_cast<int>(n);
        } else if (a == "--fault-path") {
            if (!value(o.faultPath) || o.faultPath.empty() || o.faultPath[0] != '/')
                return fail("--fault-path needs a path beginning with /");
        } else if (a == "--retry-after") {
            // Sent as given, so a test can hand over a malformed value too.
            if (!value(o.retryAfter) || o.retryAfter.find_first_of("\r\n") != std::string::npos)
                return fail("--retry-after needs a value on one line");
        } else if (a == "--fixtures") {
            if (!value(o.fixtures))
                return fail("--fixtures needs a folder");
        } else if (a == "--served-log") {
            if (!value(o.servedLog) || o.servedLog.empty())
                return fail("--served-log needs a file");
        } else if (a == "--name") {
            // A missing value and a text without "=" both give npos, which the test for 4 refuses
            // before substr is reached. "1301=A=B" names the stock "A=B", since only the first "="
            // counts; "1301=" has size 5 and is refused as an empty name.
            const size_t equals = value(text) ? text.find('=') : std::string::npos;
            if (equals != 4 || !IsStockCode(text.substr(0, 4)) || text.size() == 5)
                return fail("--name needs CODE=TEXT with a stock code (1301, 130A)");
            // A code given twice keeps its last name.
            o.names[text.substr(0, 4)] = text.substr(5);
        } else if (a == "--shift-name") {
            if (!number(0, 10000, n))
                return fail("--shift-name needs a count");
            o.drift.shiftName = static_cast<int>(n);
        } else if (a == "--label-variant") {
            if (!value(o.drift.labelVariant) ||
                (o.drift.labelVariant != "price" && o.drift.labelVariant != "change" &&
                 o.drift.labelVariant != "volume"))
                return fail("--label-variant needs price, change or volume");
        } else if (a == "--no-notice") {
            o.drift.noNotice = true;
        } else if (a == "--dump-page") {
            if (!value(o.dumpPage))
                return fail("--dump-page needs a page name");
        } else if (a == "--logged-in") {
            o.loggedIn = true;
        } else if (a == "--help" || a == "-h") {
            // Leaves at once, so help works without --ca-out and later arguments are not looked
            // at; a mistake before it still fails.
            o.help = true;
            return o;
        } else {
            return fail("unknown option " + a);
        }
    }
    // Dumping a page starts no server and writes no certificate, so it needs no output file.
    if (o.dumpPage.empty() && o.caOut.empty())
        return fail("--ca-out is required");
    // True when exactly one of the two is set; both or neither is fine.
    if (o.user.empty() != o.passwordFile.empty())
        return fail("--user and --password-file go together");
    return o;
}

} // namespace tickwin::brokersim
