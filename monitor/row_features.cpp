#include "monitor/row_features.h"

#include "alerts/alert_dialog.h"
#include "common/own_window_place.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "holdings/holding_book.h"
#include "holdings/holding_dialog.h"
#include "holdings/holding_figures.h"
#include "holdings/holding_rows.h"
#include "holdings/holding_store.h"
#include "holdings/holding_text.h"
#include "holdings/holdings_window.h"
#include "market/calendar.h"
#include "monitor/row_dialogs.h"

#include <QMenu>
#include <QPointer>
#include <QTimeZone>
#include <memory>

namespace tickwin::monitor {
namespace {

// When the row was read and read well, with the market's state now under it (and whether the
// price is the closing one), why its last read failed, its last alert.
TipSection ReadSection(const QString& folder, const common::Clock& clock) {
    return [folder, clock](const RowContext& row) {
        const common::Settings settings(folder);
        return WatchedRowTipText(row.watched, market::CalendarFromSettings(settings, nullptr),
                                 clock.now(), QTimeZone::systemTimeZone());
    };
}

// What a held code is worth at the last read; nothing before the row's first read.
TipSection HoldingSection(const QString& folder) {
    return [folder](const RowContext& row) {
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
        QObject::connect(menu.addAction(alerts::kAlertMenuCaption), &QAction::triggered, row.window,
                         [folder, dialogs, window = row.window, code = *row.code] {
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
        QObject::connect(quiet, &QAction::toggled, [folder](bool on) {
            common::WriteSetting(common::keys::QuietOutsideHours,
                                 on ? QStringLiteral("1") : QStringLiteral("0"), folder);
        });
    };
}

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
        if (!m_window)
            return;
        if (m_book.follow()) {
            setRows(list);
            return;
        }
        if (std::optional<holdings::HoldingRow> row =
                holdings::ReadHoldingRow(ListedReads(list), size_t(n - 1), m_book))
            m_window->updateRow(std::move(*row));
    }

    void holdingSet(const RowInteraction& list) {
        m_book.reread();
        if (m_window)
            setRows(list);
    }

    void show(const RowContext& row) {
        if (!m_window)
            m_window = new holdings::HoldingsWindow(row.window);
        m_book.follow();
        setRows(*row.list);
        m_place.show(m_window, row.window, m_window->contentSize());
    }

private:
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
        QObject::connect(
            menu.addAction(holdings::kHoldingMenuCaption), &QAction::triggered, row.window,
            [view, dialogs, window = row.window, code = *row.code, list = row.list] {
                dialogs->open(QStringLiteral("HoldingDialog"), code, [&] {
                    auto* dialog = new holdings::HoldingDialog(view->folder(), code, window);
                    QObject::connect(dialog, &QDialog::accepted, window,
                                     [view, list] { view->holdingSet(*list); });
                    return dialog;
                });
            });
        QObject::connect(menu.addAction(holdings::kHoldingsMenuCaption), &QAction::triggered,
                         row.window,
                         [view, n = row.n, list = row.list] { view->show(list->context(n)); });
    };
}

} // namespace

RowFeatures ListRowFeatures(const QString& folder, const common::Clock& clock) {
    // Each list has its own holdings window and dialogs.
    const auto holdingsView = std::make_shared<HoldingsView>(folder);
    const auto dialogs = std::make_shared<RowDialogs>();
    return {
        {ReadSection(folder, clock), HoldingSection(folder)},
        {AlertEntry(folder, dialogs), HoldingEntries(holdingsView, dialogs), QuietEntry(folder)},
        {[holdingsView](const RowInteraction& list, int n) { holdingsView->read(list, n); }}};
}

} // namespace tickwin::monitor
