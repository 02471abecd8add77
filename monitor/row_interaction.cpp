/*
 * Ties the labels of the quote list to what is remembered of their rows. The constructor tags the
 * labels with their row number and filters their events; eventFilter reads the number back and
 * passes a hover to showTip and a right click to showMenu. Both take a RowContext from context()
 * and let the plugged-in features supply the text or the actions. Reads come in through noteRead,
 * which updates the watch that context() draws on.
 */
#include "monitor/row_interaction.h"

#include "alerts/desktop_notifier.h"
#include "common/settings.h"
#include "monitor/row_tip.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>

namespace tickwin::monitor {
namespace {
const char* const kRowProperty = "tickwinRow";
}

QString RowTipText(const std::vector<TipSection>& sections, const RowContext& row) {
    QStringList parts;
    // Empty sections are dropped before the join, so "a", "" and "b" give two lines with no blank
    // one between.
    for (const TipSection& section : sections)
        if (const QString lines = section(row); !lines.isEmpty())
            parts << lines;
    return parts.join(u'\n');
}

RowInteraction::RowInteraction(QWidget* window, const QString& folder,
                               const common::RunCodes& codes,
                               const std::array<std::vector<QLabel*>, common::kCodeBoxes>& rows,
                               RowFeatures features)
    : QObject(window), m_window(window), m_codes(codes), m_features(std::move(features)),
      m_notifier(new alerts::DesktopNotifier(window)), m_alerts(folder),
      m_watch(std::make_unique<QuoteWatch>(
          [this](const QString& summary, const QString& body) {
              m_notifier->notify(summary, body);
          },
          [this](int n) {
              const std::optional<common::StockCode>& code = m_codes[size_t(n - 1)];
              return code ? m_alerts.text(*code) : QString();
          })) {
    for (int n = 1; n <= common::kCodeBoxes; ++n)
        for (QLabel* label : rows[size_t(n - 1)]) {
            label->setProperty(kRowProperty, n);
            label->installEventFilter(this);
        }
}

RowInteraction::~RowInteraction() = default;

void RowInteraction::noteRead(int n, const broker::QuoteRecord& record, const broker::PageMap& map,
                              const QDateTime& now, const QString& problem) {
    m_watch->noteRead(n, record, map, now, problem);
    // The hooks run after the watch has taken the read in, so a hook that asks context(n) gets
    // this read included.
    for (const ReadHook& hook : m_features.readHooks)
        hook(*this, n);
}

RowContext RowInteraction::context(int n) const {
    return {n, m_codes[size_t(n - 1)], m_watch->row(n), m_window, this};
}

bool RowInteraction::eventFilter(QObject* watched, QEvent* event) {
    const int n = watched->property(kRowProperty).toInt();
    // A widget without the property gives 0 here and is left alone.
    if (n < 1 || n > common::kCodeBoxes)
        return false;
    switch (event->type()) {
    case QEvent::ToolTip:
        showTip(n, static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    case QEvent::Leave:
        if (m_tip)
            m_tip->hide();
        // The label still gets its own Leave event; the two cases that return true end the event
        // here.
        return false;
    case QEvent::ContextMenu:
        showMenu(n, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

void RowInteraction::showTip(int n, const QPoint& globalPos) {
    const RowContext row = context(n);
    const QString text = RowTipText(m_features.tipSections, row);
    if (text.isEmpty())
        return;
    // Made at the first hover that has text, then reused.
    if (!m_tip)
        m_tip = new RowTip(m_window);
    m_tip->showTip(text, row.watched.prices, globalPos);
}

void RowInteraction::showMenu(int n, const QPoint& globalPos) {
    const RowContext row = context(n);
    if (!row.code)
        return;
    // On the heap because popup() returns at once, while the menu is still open.
    auto* menu = new QMenu(m_window);
    menu->setObjectName(QStringLiteral("RowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuEntry& entry : m_features.menuEntries)
        entry(*menu, row);
    if (menu->isEmpty()) {
        // A menu that is never shown never closes, so WA_DeleteOnClose would not free it.
        delete menu;
        return;
    }
    // The tip would stand under the menu until its own time ran out.
    if (m_tip)
        m_tip->hide();
    menu->popup(globalPos);
}

} // namespace tickwin::monitor
