#include "market/one_off_days.h"

namespace tickwin::market {

std::span<const OneOffDay> OneOffDays() {
    // The days the rule would give in the Games' years are taken out, their stand-ins put in;
    // the sandwiched days around 1 May 2019 and the Sunday's substitute of 8 August 2021 follow
    // from the rule.
    static const OneOffDay table[] = {
        {QDate(2019, 5, 1), true, u"天皇の即位の日"},
        {QDate(2019, 10, 22), true, u"即位礼正殿の儀の行われる日"},
        {QDate(2020, 7, 20), false, u"海の日"},
        {QDate(2020, 7, 23), true, u"海の日"},
        {QDate(2020, 7, 24), true, u"スポーツの日"},
        {QDate(2020, 8, 10), true, u"山の日"},
        {QDate(2020, 8, 11), false, u"山の日"},
        {QDate(2020, 10, 12), false, u"スポーツの日"},
        {QDate(2021, 7, 19), false, u"海の日"},
        {QDate(2021, 7, 22), true, u"海の日"},
        {QDate(2021, 7, 23), true, u"スポーツの日"},
        {QDate(2021, 8, 8), true, u"山の日"},
        {QDate(2021, 8, 11), false, u"山の日"},
        {QDate(2021, 10, 11), false, u"スポーツの日"},
    };
    return table;
}

} // namespace tickwin::market
