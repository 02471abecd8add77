#pragma once
// Japan's national holidays by the holiday law, as a rule: the fixed dates, the Monday holidays,
// the equinox days, the substitute holiday after a Sunday holiday and the weekday between two
// holidays, with the one-off days of one_off_days.h. Made for the years 2000 to 2099 (the
// equinox formula's range and the Monday holidays' era).

#include <QDate>
#include <QList>
#include <QString>

namespace tickwin::market {

struct Holiday {
    QDate date;
    QString name;
    bool operator==(const Holiday&) const = default;
};

// The day of the spring (3) or autumn (9) equinox of the year, as the almanac's formula gives it.
int EquinoxDay(int year, int month);
// Every national holiday of the year, in date order, substitute and sandwiched days included.
QList<Holiday> HolidaysOf(int year);
// The holiday's name, or the empty text on any other day.
QString HolidayName(const QDate& date);

} // namespace tickwin::market
