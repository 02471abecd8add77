#pragma once
// A day of reads of one code, as the chart tests draw it: 2027-01-04 in Tokyo, the sessions
// 9:00 to 11:30 and 12:30 to 15:30.

#include "chart/chart_series.h"
#include "market/calendar.h"

#include <QDateTime>
#include <initializer_list>
#include <utility>

namespace tickwin::testing {

inline const QDate kChartDay(2027, 1, 4);

inline QDateTime ChartTime(int hour, int minute) {
    return QDateTime(kChartDay, QTime(hour, minute), market::JapanZone());
}

inline quotes::Decimal Yen(long long whole) {
    return quotes::Decimal::FromWhole(whole);
}

struct TimedYen {
    int hour;
    int minute;
    long long yen;
};

inline chart::ChartSeries ChartOfDay(std::initializer_list<TimedYen> reads,
                                     long long previousClose) {
    chart::ChartSeries series;
    series.code = QStringLiteral("1301");
    series.name = QStringLiteral(u"極洋");
    series.day = kChartDay;
    series.sessions = {{QTime(9, 0), QTime(11, 30)}, {QTime(12, 30), QTime(15, 30)}};
    for (const TimedYen& read : reads)
        series.reads.push_back({ChartTime(read.hour, read.minute), Yen(read.yen)});
    series.previousClose = Yen(previousClose);
    return series;
}

} // namespace tickwin::testing
