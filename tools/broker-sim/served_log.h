#pragma once
// --served-log: one JSON line per answer page served, with the texts its quote elements carry, so
// a test can compare what the client shows with what it was given. Lines are flushed whole.

#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "market.h"
#include "options.h"

namespace tickwin::brokersim {

class ServedLog {
public:
    ServedLog() = default;
    ~ServedLog();
    ServedLog(const ServedLog&) = delete;
    ServedLog& operator=(const ServedLog&) = delete;

    // Creates (truncates) the file; false when it cannot be written.
    bool open(const std::string& path);
    // {"code":..,"loggedIn":..,"name":..,"price":..,"change":..,"volume":..}; an unknown code
    // has the not-found name and empty quote texts.
    void record(const std::string& code, const std::optional<Quote>& quote, bool loggedIn,
                const Drift& drift = {});

private:
    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
};

// The innerText of the answer page's price and change cells for a quote (each begins with its
// label, as the page drifted writes it).
std::string PriceCellText(const Quote& quote, const Drift& drift = {});
std::string ChangeCellText(const Quote& quote, const Drift& drift = {});

} // namespace tickwin::brokersim
