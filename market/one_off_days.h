#pragma once
// The national holidays set by laws of their own rather than by the holiday rule: the
// enthronement days of 2019 and the days moved for the Olympic Games of 2020 and 2021.

#include <QDate>
#include <span>

namespace tickwin::market {

struct OneOffDay {
    QDate date;
    // A holiday the rule does not give (added), or a day the rule gives that is not one that year.
    bool holiday;
    const char16_t* name;
};

std::span<const OneOffDay> OneOffDays();

} // namespace tickwin::market
