#include "market/holidays.h"

#include "market/one_off_days.h"

#include <QMap>

namespace tickwin::market {

namespace {

// The n-th Monday of the month (n from 1).
QDate NthMonday(int year, int month, int n) {
    const QDate first(year, month, 1);
    const int toMonday = (Qt::Monday - first.dayOfWeek() + 7) % 7;
    return first.addDays(toMonday + 7 * (n - 1));
}

// The holidays the law names by date or rule, before the substitute and sandwiched days.
QMap<QDate, QString> NamedHolidays(int year) {
    QMap<QDate, QString> days;
    auto add = [&](const QDate& date, const char16_t* name) {
        days.insert(date, QString::fromUtf16(name));
    };
    add(QDate(year, 1, 1), u"元日");
    add(NthMonday(year, 1, 2), u"成人の日");
    add(QDate(year, 2, 11), u"建国記念の日");
    if (year >= 2020)
        add(QDate(year, 2, 23), u"天皇誕生日");
    add(QDate(year, 3, EquinoxDay(year, 3)), u"春分の日");
    add(QDate(year, 4, 29), year >= 2007 ? u"昭和の日" : u"みどりの日");
    add(QDate(year, 5, 3), u"憲法記念日");
    if (year >= 2007)
        add(QDate(year, 5, 4), u"みどりの日");
    add(QDate(year, 5, 5), u"こどもの日");
    add(year >= 2003 ? NthMonday(year, 7, 3) : QDate(year, 7, 20), u"海の日");
    if (year >= 2016)
        add(QDate(year, 8, 11), u"山の日");
    add(year >= 2003 ? NthMonday(year, 9, 3) : QDate(year, 9, 15), u"敬老の日");
    add(QDate(year, 9, EquinoxDay(year, 9)), u"秋分の日");
    add(NthMonday(year, 10, 2), year >= 2020 ? u"スポーツの日" : u"体育の日");
    add(QDate(year, 11, 3), u"文化の日");
    add(QDate(year, 11, 23), u"勤労感謝の日");
    if (year <= 2018)
        add(QDate(year, 12, 23), u"天皇誕生日");
    for (const OneOffDay& day : OneOffDays()) {
        if (day.date.year() != year)
            continue;
        if (day.holiday)
            days.insert(day.date, QString::fromUtf16(day.name));
        else
            days.remove(day.date);
    }
    return days;
}

} // namespace

int EquinoxDay(int year, int month) {
    // floor(base + 0.242194 (Y - 1980) - floor((Y - 1980) / 4)), in millionths so that no
    // rounding of binary fractions can move a day.
    const int since = year - 1980;
    const qint64 base = month == 3 ? 20843100 : 23248800;
    return int((base + qint64(242194) * since) / 1000000) - since / 4;
}

QList<Holiday> HolidaysOf(int year) {
    QMap<QDate, QString> days = NamedHolidays(year);
    const QMap<QDate, QString> named = days;
    // A day between two named holidays is a holiday itself (the days around 4 May before 2007,
    // the September days when Respect for the Aged Day and the equinox are one day apart).
    for (auto it = named.begin(); it != named.end(); ++it) {
        const QDate between = it.key().addDays(1);
        if (!named.contains(between) && named.contains(between.addDays(1)) &&
            between.dayOfWeek() != Qt::Sunday)
            days.insert(between, QStringLiteral(u"国民の休日"));
    }
    // A named holiday on a Sunday moves to the next day that is no holiday.
    for (auto it = named.begin(); it != named.end(); ++it) {
        if (it.key().dayOfWeek() != Qt::Sunday)
            continue;
        QDate substitute = it.key().addDays(1);
        while (days.contains(substitute))
            substitute = substitute.addDays(1);
        days.insert(substitute, QStringLiteral(u"振替休日"));
    }
    QList<Holiday> list;
    for (auto it = days.begin(); it != days.end(); ++it) {
        if (it.key().year() == year)
            list.append({it.key(), it.value()});
    }
    return list;
}

QString HolidayName(const QDate& date) {
    if (!date.isValid())
        return {};
    for (const Holiday& holiday : HolidaysOf(date.year())) {
        if (holiday.date == date)
            return holiday.name;
    }
    return {};
}

} // namespace tickwin::market
