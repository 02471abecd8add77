#pragma once
// What the rows of the quote list do besides showing captions: each read is remembered (times,
// the day's prices, alert limits crossed, with a desktop notification for each crossing), and a
// row shows its tooltip on hover and its menu on a right click, on every label of the row.
//
// A row feature plugs in at one place, ListRowFeatures() in monitor/row_features.cpp:
// - a tooltip section is a TipSection (lines of text from a RowContext, "" for none); the tip
//   shows the sections in their order, then the day's prices as a picture;
// - a menu entry is a MenuEntry (adds its actions to the row's menu for a RowContext, or
//   nothing); the menu shows them in their order;
// - a read hook is a ReadHook, told after each read of a row which row it was, with the whole
//   list, for a window of its own that shows every row.
// The menu and what an entry opens are not modal: the monitor cycle goes on meanwhile.

#include "alerts/alert_book.h"
#include "broker/quote_record.h"
#include "common/code_boxes.h"
#include "monitor/quote_watch.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QDateTime;
class QLabel;
class QMenu;
class QWidget;

namespace tickwin::alerts {
class DesktopNotifier;
}

namespace tickwin::monitor {

class RowInteraction;
class RowTip;

// The row a tooltip section or a menu entry is asked about.
struct RowContext {
    int n = 0;                             // the row, 1 to kCodeBoxes
    std::optional<common::StockCode> code; // its code box's code of this Run; none: empty
    const WatchedRow& watched;             // what this Run remembers of it
    QWidget* window = nullptr;             // the list window, parent of any dialog an entry opens
    const RowInteraction* list = nullptr;  // every row, for an entry that shows them all
};

using TipSection = std::function<QString(const RowContext& row)>;
using MenuEntry = std::function<void(QMenu& menu, const RowContext& row)>;
using ReadHook = std::function<void(const RowInteraction& list, int n)>;

struct RowFeatures {
    std::vector<TipSection> tipSections;
    std::vector<MenuEntry> menuEntries;
    std::vector<ReadHook> readHooks;
};

// The tooltip's text: the non-empty sections, one after another.
QString RowTipText(const std::vector<TipSection>& sections, const RowContext& row);

class RowInteraction : public QObject {
public:
    // Owned by window; rows: the labels of each row (1 to kCodeBoxes), watched from now on; the
    // alerts are read from the settings file in folder.
    RowInteraction(QWidget* window, const QString& folder, const common::RunCodes& codes,
                   const std::array<std::vector<QLabel*>, common::kCodeBoxes>& rows,
                   RowFeatures features);
    ~RowInteraction() override;

    // One read of row n; problem: why it failed, as the reader tells it.
    void noteRead(int n, const broker::QuoteRecord& record, const broker::PageMap& map,
                  const QDateTime& now, const QString& problem);

    alerts::DesktopNotifier* notifier() const { return m_notifier; }
    // Row n (1 to kCodeBoxes) as this Run has read it.
    RowContext context(int n) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTip(int n, const QPoint& globalPos);
    void showMenu(int n, const QPoint& globalPos);

    QWidget* m_window;
    common::RunCodes m_codes;
    RowFeatures m_features;
    alerts::DesktopNotifier* m_notifier;
    alerts::AlertBook m_alerts; // asked at every read
    std::unique_ptr<QuoteWatch> m_watch;
    RowTip* m_tip = nullptr;
};

} // namespace tickwin::monitor
