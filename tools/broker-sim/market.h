#pragma once
// The handful of stocks the simulated broker knows, with prices that take one random-walk step
// for every quote page served (reproducible for a given seed, per stock).

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>

namespace tickwin::brokersim {

struct Quote {
    std::string code;   // four digits, or with a letter 2nd or 4th
    std::string name;   // UTF-8
    std::string price;  // "3,150"
    std::string time;   // "09:05"
    std::string change; // "+15 (+0.48%)"
    std::string volume; // "1,234,500"
    std::string open, high, low, previousClose;
};

class Market {
public:
    // frozen: every quote is the opening one (no step, no volume growth).
    // names: listed codes whose pages show another name (UTF-8).
    Market(std::uint64_t seed, bool frozen, const std::map<std::string, std::string>& names = {});

    // The next quote of the stock, or nothing for a code the market does not list.
    std::optional<Quote> nextQuote(const std::string& code);
    // The current quote without taking a step (for --dump-page).
    std::optional<Quote> peekQuote(const std::string& code);

private:
    struct Stock {
        std::string name;
        long previousClose = 0;
        long price = 0, open = 0, high = 0, low = 0;
        long volume = 0;
        int steps = 0;
        std::mt19937_64 rng;
    };
    void step(Stock& stock);
    static Quote describe(const std::string& code, const Stock& stock);

    std::mutex m_mutex;
    std::map<std::string, Stock> m_stocks;
    bool m_frozen;
};

// "1234567" -> "1,234,567"
std::string Grouped(long value);

} // namespace tickwin::brokersim
