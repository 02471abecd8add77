/*
 * Builds the tooltip sections, menu entries and read hooks of one quote list as closures, which
 * ListRowFeatures bundles. A menu entry adds its actions to the menu it is given and connects
 * them, a tooltip section makes its text from the row's state, and a read hook passes a read on to
 * the windows already open. The holdings view, the chart views and the open dialogs are made once
 * per call and shared through shared_ptr, so they live as long as a closure that uses them.
 * Settings are opened from the folder at the point of use instead of being kept.
 */
#include "monitor/row_features.h"

#include "alerts/alert_dialog.h"
#include "chart/chart_history.h"
#include "chart/chart_window.h"
#include "common/list_colours.h"
#include "common/own_window_place.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "history/history_file.h"
#include "holdings/holding_book.h"
#include "holdings/holding_dialog.h"
#include "holdings/holding_figures.h"
#include "holdings/holding_rows.h"
#include "holdings/holding_store.h"
#include "holdings/holding_text.h"
#include "holdings/holdings_window.h"
#include "market/calendar.h"
#include "monitor/row_colours.h"
#include "monitor/row_dialogs.h"

#include <QActionGroup>
#include <QMenu>
#include <QPointer>
#include <QTimeZone>
#include <map>
#include <memory>

namespace tickwin::monitor {
namespace {

// When the row was read and read well, with the market's state now under it (and whether the
// price is the closing one), why its last read failed, its last alert.
TipSection ReadSection(const QString& folder, const common::Clock& clock) {
    // Folder and clock are captured by copy, because the closure is called long after ReadSection
    // has returned.
    return [folder, clock](const RowContext& row) {
        const common::Settings settings(folder);
        return WatchedRowTipText(row.watched, market::CalendarFromSettings(settings, nullptr),
                                 clock.now(), QTimeZone::systemTimeZone());
    };
}

// What a held code is worth at the last read; nothing before the row's first read.
TipSection HoldingSection(const QString& folder) {
    return [folder](const RowContext& row) {
        // A row without a code, one not read yet and a code without a holding all give an empty
        // section. After a failed read the row's numbers are empty, so the figures are worked out
        // without a price.
        if (!row.code || !HasBeenRead(row.watched))
            return QString();
        const std::optional<holdings::Holding> holding =
            holdings::ReadHolding(common::Settings(folder), *row.code);
        if (!holding)
            return QString();
        return holdings::HoldingTipLines(*holding,
                                         holdings::FiguresOf(*holding, row.watched.numbers))
            .join(u'\n');
    };
}

MenuEntry AlertEntry(const QString& folder, const std::shared_ptr<RowDialogs>& dialogs) {
    return [folder, dialogs](QMenu& menu, const RowContext& row) {
        // The row must have a code, since it is copied out as the menu is built. With row.window
        // as the context, the connection ends when that window is destroyed.
        QObject::connect(menu.addAction(alerts::kAlertMenuCaption), &QAction::triggered, row.window,
                         [folder, dialogs, window = row.window, code = *row.code] {
                             // The inner lambda may capture by reference: open() calls it, if at
                             // all, before it returns.
                             dialogs->open(QStringLiteral("AlertDialog"), code, [&] {
                                 return new alerts::AlertDialog(folder, code, window);
                             });
                         });
    };
}

// Read when the menu opens and written at once: the cycle takes it up at its next look at the
// clock (at most an interval away).
MenuEntry QuietEntry(const QString& folder) {
    return [folder](QMenu& menu, const RowContext&) {
        QAction* quiet = menu.addAction(kQuietMenuCaption);
        quiet->setObjectName(QStringLiteral("QuietOutsideHoursAction"));
        quiet->setCheckable(true);
        quiet->setChecked(common::Settings(folder).isOn(common::keys::QuietOutsideHours));
        // Connected after setChecked, so that showing the stored state does not write it back.
        QObject::connect(quiet, &QAction::toggled, [folder](bool on) {
            common::WriteSetting(common::keys::QuietOutsideHours,
                                 on ? QStringLiteral("1") : QStringLiteral("0"), folder);
        });
    };
}

// Written at once and shown at once on every row of the list.
MenuEntry RiseFallEntry(const QString& folder, RowColours* colours) {
    return [folder, colours](QMenu& menu, const RowContext&) {
        QMenu* sub = menu.addMenu(kRiseFallMenuCaption);
        sub->setObjectName(QStringLiteral("RiseFallMenu"));
        // An action group is exclusive by default, so checking one item unchecks the others. Its
        // parent is the submenu, and it goes when that does.
        auto* group = new QActionGroup(sub);
        // One number serves as the caption's index, the stored setting and the RiseFallMode value,
        // so these three orders must stay the same.
        for (int mode = 0; mode < int(std::size(kRiseFallItemCaptions)); ++mode) {
            QAction* item = sub->addAction(kRiseFallItemCaptions[mode]);
            item->setObjectName(QStringLiteral("RiseFallAction%1").arg(mode));
            item->setCheckable(true);
            item->setChecked(int(colours->mode()) == mode);
            group->addAction(item);
            // triggered and not toggled: toggled would also fire for the item losing its check
            // mark and write that item's mode.
            QObject::connect(item, &QAction::triggered, colours, [folder, colours, mode] {
                common::WriteSetting(common::keys::RiseFallColours, QString::number(mode), folder);
                colours->setMode(common::RiseFallMode(mode));
            });
        }
    };
}

// Every code box gets an entry, filled or not, so box n is at index n - 1. HoldingsView::read
// relies on this when it asks for a single row.
std::vector<holdings::ListedRead> ListedReads(const RowInteraction& list) {
    std::vector<holdings::ListedRead> reads;
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        const RowContext row = list.context(n);
        reads.push_back({row.code, row.watched.name, row.watched.numbers});
    }
    return reads;
}

// The holdings window of one list: opened from any row's menu, its rows set again when the
// holdings change (a holding set here, the file written by another program), and a row updated
// at each read of its code. The holdings are read at the Run's start, not at each read.
class HoldingsView {
public:
    explicit HoldingsView(const QString& folder) : m_folder(folder), m_book(folder) {}

    const QString& folder() const { return m_folder; }

    void read(const RowInteraction& list, int n) {
        // The pointer is null before the first opening and after the window is destroyed. Reads
        // then leave the book alone, and show() catches up.
        if (!m_window)
            return;
        // When the holdings have changed, every row is set again, row n included, so no single
        // update is left to do.
        if (m_book.follow()) {
            setRows(list);
            return;
        }
        if (std::optional<holdings::HoldingRow> row =
                holdings::ReadHoldingRow(ListedReads(list), size_t(n - 1), m_book))
            m_window->updateRow(std::move(*row));
    }

    void holdingSet(const RowInteraction& list) {
        // Reread even with no window open, so that the book already holds the new holding when one
        // is opened.
        m_book.reread();
        if (m_window)
            setRows(list);
    }

    void show(const RowContext& row) {
        if (!m_window) {
            m_window = new holdings::HoldingsWindow(row.window);
            // The mode comes from the settings, where RiseFallEntry writes it, at the time the
            // window is made.
            m_window->setRiseFall(common::RiseFallModeOf(common::Settings(m_folder)));
        }
        // The result does not matter here, as the rows are set in either case. They are set before
        // contentSize() is asked for.
        m_book.follow();
        setRows(*row.list);
        m_place.show(m_window, row.window, m_window->contentSize());
    }

private:
    // Needs a window: the callers have either checked m_window or just made it.
    void setRows(const RowInteraction& list) {
        m_window->setRows(holdings::HoldingRowsOf(ListedReads(list), m_book));
    }

    const QString m_folder;
    holdings::HoldingBook m_book;
    QPointer<holdings::HoldingsWindow> m_window;
    common::OwnWindowPlace m_place;
};

MenuEntry HoldingEntries(const std::shared_ptr<HoldingsView>& view,
                         const std::shared_ptr<RowDialogs>& dialogs) {
    return [view, dialogs](QMenu& menu, const RowContext& row) {
        // list is used when the action fires or the dialog is accepted, after the menu was built,
        // so it must still exist then.
        QObject::connect(
            menu.addAction(holdings::kHoldingMenuCaption), &QAction::triggered, row.window,
            [view, dialogs, window = row.window, code = *row.code, list = row.list] {
                dialogs->open(QStringLiteral("HoldingDialog"), code, [&] {
                    auto* dialog = new holdings::HoldingDialog(view->folder(), code, window);
                    // Only an accepted dialog leads to a reread; a cancelled one leaves the book
                    // and the window as they are.
                    QObject::connect(dialog, &QDialog::accepted, window,
                                     [view, list] { view->holdingSet(*list); });
                    return dialog;
                });
            });
        // The row's number is captured and its context asked for at the click, so a read that came
        // while the menu was open counts.
        QObject::connect(menu.addAction(holdings::kHoldingsMenuCaption), &QAction::triggered,
                         row.window,
                         [view, n = row.n, list = row.list] { view->show(list->context(n)); });
    };
}

// The chart windows of one list, one a code: opened from a row's menu (raised when already
// open) and given every read of their row.
class ChartViews {
public:
    ChartViews(const QString& folder, const common::Clock& clock, RowColours* colours)
        : m_folder(folder), m_clock(clock), m_colours(colours) {}

    void show(const RowContext& row) {
        if (!row.code)
            return;
        // A code without an entry gets an empty View here, whose null window leads to open(). The
        // same happens after a chart was destroyed: the whole View is replaced and the history
        // read afresh.
        View& view = m_views[*row.code];
        if (!view.window)
            view = open(row, *row.code);
        view.window->setSeries(seriesOf(view, row));
        // Beside the list, wholly on screen, where the user left the last chart of this Run.
        m_place.show(view.window, row.window, chart::kChartSize);
    }

    // A read of row n: the charts of its code follow it.
    void read(const RowInteraction& list, int n) {
        for (auto& [code, view] : m_views) {
            // A chart follows the row it was opened from. With one code in rows 2 and 5 and the
            // chart opened from row 2, a read of row 5 does not touch it.
            if (!view.window || view.n != n)
                continue;
            // Only the mode is followed, so a switch in the menu reaches an open chart at its
            // row's next read. The other colours stay as they were at the opening.
            if (view.look.riseFall != m_colours->mode()) {
                view.look.riseFall = m_colours->mode();
                view.window->setLook(view.look);
            }
            view.window->setSeries(seriesOf(view, list.context(view.n)));
        }
    }

private:
    struct View {
        QPointer<chart::ChartWindow> window;
        int n = 0;
        // What the history files held when the window opened: this Run's reads come from the row.
        std::vector<chart::ChartPoint> earlier;
        // Used when the row's own numbers give no previous close.
        std::optional<quotes::Decimal> earlierClose;
        std::vector<chart::DayClose> closes;
        // Whether the history was on at the opening; closes is filled only then.
        bool weeksShown = false;
        chart::ChartLook look;
        market::Calendar calendar;
    };

    chart::ChartLook look() const {
        const common::ListColours list = common::CurrentListColours();
        // Filled by position, so this order must match the members of ChartLook.
        return {list.back, list.dataBack, list.text, m_colours->mode()};
    }

    View open(const RowContext& row, const common::StockCode& code) {
        View view;
        view.n = row.n;
        view.look = look();
        view.window = new chart::ChartWindow(view.look, row.window);
        const common::Settings settings(m_folder);
        view.calendar = market::CalendarFromSettings(settings, nullptr);
        view.weeksShown = settings.isOn(common::keys::HistoryOn);
        // With the history off, earlier, earlierClose and closes stay empty, and the chart has
        // only the row's own reads to show.
        if (view.weeksShown) {
            const QDateTime now = m_clock.now();
            const std::vector<history::HistoryEntry> today =
                history::ReadHistoryFile(history::HistoryFilePath(now.date()));
            view.earlier = chart::PointsOfEntries(today, code);
            view.earlierClose = chart::PreviousCloseOfEntries(today, code);
            view.closes =
                chart::ClosesFromHistory(code, now.date(), chart::kWeeksDays, view.calendar);
        }
        return view;
    }

    chart::ChartSeries seriesOf(const View& view, const RowContext& row) const {
        const QDateTime now = m_clock.now();
        chart::ChartSeries series;
        series.code = (row.code ? row.code->text() : QString());
        series.name = row.watched.name;
        // The day is Japan's and not the machine's: 20:00 UTC on 1 March is already 05:00 on 2
        // March there. The row's dayReads are kept by the machine's local day, so DayPoints is
        // given this day along with them.
        series.day = market::InJapan(now).date();
        series.sessions = chart::ChartSessions(series.day, view.calendar);
        // A copy, because the view needs its own points again at the next read.
        std::vector<chart::ChartPoint> reads = view.earlier;
        reads.insert(reads.end(), row.watched.dayReads.begin(), row.watched.dayReads.end());
        series.reads = chart::DayPoints(std::move(reads), series.day);
        // The row's last read comes first. After a failed one its numbers are empty, and the close
        // found in the history at the opening stands in, if there is one.
        series.previousClose = chart::PreviousCloseOf(row.watched.numbers);
        if (!series.previousClose)
            series.previousClose = view.earlierClose;
        series.closes = view.closes;
        series.weeksShown = view.weeksShown;
        return series;
    }

    QString m_folder;
    const common::Clock m_clock;
    // Not owned, and asked for its mode at each read of a charted row, so it must outlive these
    // views.
    RowColours* m_colours;
    // Entries are not removed: one whose window is gone is skipped by read() and filled again by
    // show().
    std::map<common::StockCode, View> m_views;
    common::OwnWindowPlace m_place;
};

MenuEntry ChartEntry(const std::shared_ptr<ChartViews>& views) {
    return [views](QMenu& menu, const RowContext& row) {
        QAction* action = menu.addAction(chart::kChartMenuCaption);
        action->setObjectName(QStringLiteral("ChartAction"));
        QObject::connect(action, &QAction::triggered, row.window,
                         [views, n = row.n, list = row.list] { views->show(list->context(n)); });
    };
}

} // namespace

RowFeatures ListRowFeatures(const QString& folder, const common::Clock& clock,
                            RowColours* colours) {
    // Each list has its own holdings window, dialogs and charts.
    const auto holdingsView = std::make_shared<HoldingsView>(folder);
    // Alert and holding dialogs share this one; the kind in its key keeps them apart, so both can
    // be open for the same code.
    const auto dialogs = std::make_shared<RowDialogs>();
    const auto chartViews = std::make_shared<ChartViews>(folder, clock, colours);
    // The menu entry and the read hook get the same view, so that a window opened from the menu is
    // the one the reads update.
    return {{ReadSection(folder, clock), HoldingSection(folder)},
            {AlertEntry(folder, dialogs), HoldingEntries(holdingsView, dialogs),
             ChartEntry(chartViews), QuietEntry(folder), RiseFallEntry(folder, colours)},
            {[holdingsView](const RowInteraction& list, int n) { holdingsView->read(list, n); },
             [chartViews](const RowInteraction& list, int n) { chartViews->read(list, n); }}};
}

} // namespace tickwin::monitor
