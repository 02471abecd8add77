// tickwin-cli chart: the chart of one code as a PNG file, drawn as the chart window draws it,
// from the history files, without a display.
#include "cli.h"

#include "chart/chart_history.h"
#include "chart/chart_painter.h"
#include "common/clock.h"
#include "common/colours.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "market/calendar.h"

namespace tickwin::cli {
namespace {

// Sizes a picture may have: as small as still holds the axes, as large as a wall of screens.
constexpr int kLeastSide = 200;
constexpr int kMostSide = 8000;
constexpr int kMostDays = 250;

std::optional<int> WholeIn(const QString& text, int least, int most) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= least && value <= most ? std::optional(value) : std::nullopt;
}

// The list's colours as the settings file keeps them.
chart::ChartLook LookOf(const common::Settings& settings) {
    const auto colour = [&](const auto& key) {
        return common::ColourFromSetting(settings.text(key), key.firstStartValue());
    };
    return {colour(common::keys::BackColor), colour(common::keys::GLabelColor),
            colour(common::keys::FontColor), common::RiseFallModeOf(settings)};
}

} // namespace

int Chart(const QStringList& args) {
    CommandLine line(
        QStringLiteral("chart"),
        QStringLiteral("Draws the chart of CODE into a PNG file as the chart window shows it: "
                       "today's reads\nin the history files over the day's sessions with the "
                       "previous close, and the\nclosing prices of the last N trading days "
                       "(default 20; 0 leaves the panel out).\nThe colours are the list's, the "
                       "rise and fall's as USER RiseFallColours says."));
    line.addOption(QStringLiteral("png"), QStringLiteral("the file to write"),
                   QStringLiteral("FILE"));
    line.addOption(QStringLiteral("days"),
                   QStringLiteral("trading days of closing prices (0 to %1)").arg(kMostDays),
                   QStringLiteral("N"));
    line.addOption(QStringLiteral("width"),
                   QStringLiteral("pixels, %1 to %2 (default %3)")
                       .arg(kLeastSide)
                       .arg(kMostSide)
                       .arg(chart::kChartSize.width()),
                   QStringLiteral("W"));
    line.addOption(QStringLiteral("height"),
                   QStringLiteral("pixels, %1 to %2 (default %3)")
                       .arg(kLeastSide)
                       .arg(kMostSide)
                       .arg(chart::kChartSize.height()),
                   QStringLiteral("H"));
    if (const std::optional<int> end = line.open(args, CommandLine::Codes::AtLeastOne))
        return *end;
    if (line.codes().size() != 1)
        return line.refuse(QStringLiteral("one CODE only"));
    if (!line.isSet(QStringLiteral("png")))
        return line.refuse(QStringLiteral("--png FILE is needed"));

    int days = chart::kWeeksDays;
    if (line.isSet(QStringLiteral("days"))) {
        const std::optional<int> given = WholeIn(line.value(QStringLiteral("days")), 0, kMostDays);
        if (!given)
            return line.refuse(QStringLiteral("--days takes a whole number from 0 to %1, not '%2'")
                                   .arg(kMostDays)
                                   .arg(line.value(QStringLiteral("days"))));
        days = *given;
    }
    QSize size = chart::kChartSize;
    for (const char* side : {"width", "height"}) {
        const QString name = QLatin1String(side);
        if (!line.isSet(name))
            continue;
        const std::optional<int> given = WholeIn(line.value(name), kLeastSide, kMostSide);
        if (!given)
            return line.refuse(QStringLiteral("--%1 takes a whole number from %2 to %3, not '%4'")
                                   .arg(name)
                                   .arg(kLeastSide)
                                   .arg(kMostSide)
                                   .arg(line.value(name)));
        (name == QLatin1String("width") ? size.rwidth() : size.rheight()) = *given;
    }

    const common::Settings settings(common::GetWindowsFolder());
    const chart::ChartSeries series = chart::SeriesFromHistory(
        line.codes().first(), common::Now(), days, market::CalendarFromSettings(settings, nullptr));
    const QString path = line.value(QStringLiteral("png"));
    if (!chart::DrawChart(series, size, LookOf(settings)).save(path, "PNG"))
        return Fail(1, QStringLiteral("could not write ") + path);
    return 0;
}

} // namespace tickwin::cli
