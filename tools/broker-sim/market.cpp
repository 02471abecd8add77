#include "market.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tickwin::brokersim {

namespace {

struct Listing {
    const char* code;
    const char* name;
    long previousClose;
    long openOffset;
    long openVolume;
};

// Code 0123 is deliberately absent: it is the unknown code of the tests.
constexpr Listing kListings[] = {
    {"1301", "極洋", 4025, 5, 12300},
    {"4755", "楽天グループ", 812, -3, 2345600},
    {"6501", "日立製作所", 3586, 12, 987600},
    {"6758", "ソニーグループ", 3135, 15, 1234500},
    {"7203", "トヨタ自動車", 2745, -8, 5432100},
    {"7974", "任天堂", 8921, 30, 765400},
    {"8306", "三菱ＵＦＪ", 1718, 4, 8765400},
    {"9432", "ＮＴＴ", 152, 0, 45678900},
    {"9984", "ソフトバンクグループ", 9875, -40, 3456700},
    // Codes with a letter, as listings since 2024 get them: in the 4th place, then the 2nd.
    {"130A", "みらい創薬", 1520, 6, 456700},
    {"1A00", "あおば精工", 2318, -2, 98700},
};

// Each stock's random walk is seeded from its code: a digit code by its number, as always, so
// that its prices stay what they were; a letter code by its characters read in base 36, which
// lies beyond every four-digit number.
std::uint64_t CodeSeed(const std::string& code) {
    std::uint64_t value = 0;
    bool letter = false;
    for (char c : code) {
        const bool digit = c >= '0' && c <= '9';
        letter = letter || !digit;
        value = value * 36 + static_cast<std::uint64_t>(digit ? c - '0' : c - 'A' + 10);
    }
    return letter ? value : static_cast<std::uint64_t>(std::atoi(code.c_str()));
}

// Tokyo tick sizes for the price bands these stocks live in.
long TickSize(long price) {
    if (price <= 3000)
        return 1;
    if (price <= 5000)
        return 5;
    if (price <= 30000)
        return 10;
    return 50;
}

std::string Signed(long value) {
    if (value > 0)
        return "+" + Grouped(value);
    if (value < 0)
        return "-" + Grouped(-value);
    return "0";
}

} // namespace

std::string Grouped(long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[static_cast<size_t>(i)];
    }
    return value < 0 ? "-" + out : out;
}

Market::Market(std::uint64_t seed, bool frozen, const std::map<std::string, std::string>& names)
    : m_frozen(frozen) {
    const auto list = [&](const Listing& l, const std::string& name) {
        Stock s;
        s.name = name;
        s.previousClose = l.previousClose;
        s.price = s.open = s.high = s.low = l.previousClose + l.openOffset;
        s.volume = l.openVolume;
        // Each stock walks on its own stream, so the order of requests for other codes does not
        // change its prices.
        s.rng.seed(seed * 1000003u + CodeSeed(l.code));
        m_stocks.emplace(l.code, std::move(s));
    };
    for (const Listing& l : kListings) {
        const auto renamed = names.find(l.code);
        list(l, renamed == names.end() ? l.name : renamed->second);
    }
    // A named code the market does not list is listed for the run, at 1,000 yen.
    for (const auto& [code, name] : names) {
        if (!m_stocks.count(code))
            list({code.c_str(), "", 1000, 0, 10000}, name);
    }
}

void Market::step(Stock& s) {
    if (m_frozen)
        return;
    const long tick = TickSize(s.price);
    const long ticks = std::uniform_int_distribution<long>(-3, 3)(s.rng);
    s.price = std::max(tick, s.price + ticks * tick);
    s.high = std::max(s.high, s.price);
    s.low = std::min(s.low, s.price);
    s.volume += std::uniform_int_distribution<long>(1, 50)(s.rng) * 100;
    ++s.steps;
}

Quote Market::describe(const std::string& code, const Stock& s) {
    Quote q;
    q.code = code;
    q.name = s.name;
    q.price = Grouped(s.price);
    // One simulated minute per quote from the opening bell, resting at the close.
    const int minutes = std::min(9 * 60 + s.steps, 15 * 60);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", minutes / 60, minutes % 60);
    q.time = time;
    const long diff = s.price - s.previousClose;
    const double percent = 100.0 * static_cast<double>(diff) / static_cast<double>(s.previousClose);
    char pct[32];
    std::snprintf(pct, sizeof pct, "%+.2f%%", percent);
    q.change = Signed(diff) + " (" + (diff == 0 ? std::string("0.00%") : std::string(pct)) + ")";
    q.volume = Grouped(s.volume);
    q.open = Grouped(s.open);
    q.high = Grouped(s.high);
    q.low = Grouped(s.low);
    q.previousClose = Grouped(s.previousClose);
    return q;
}

std::optional<Quote> Market::nextQuote(const std::string& code) {
    std::lock_guard lock(m_mutex);
    auto it = m_stocks.find(code);
    if (it == m_stocks.end())
        return std::nullopt;
    // The first page shows the opening quote; every later one is a step further.
    Quote q = describe(code, it->second);
    step(it->second);
    return q;
}

std::optional<Quote> Market::peekQuote(const std::string& code) {
    std::lock_guard lock(m_mutex);
    auto it = m_stocks.find(code);
    if (it == m_stocks.end())
        return std::nullopt;
    return describe(code, it->second);
}

} // namespace tickwin::brokersim
