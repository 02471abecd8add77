/*
 * Keeps the text of each code already asked for, an empty one too, and drops them all as soon as
 * follow() reports a change.
 */
#include "alerts/alert_book.h"

#include "alerts/alert_store.h"

namespace tickwin::alerts {

AlertBook::AlertBook(QString folder) : m_file(std::move(folder)) {}

QString AlertBook::text(const common::StockCode& code) {
    if (m_file.follow())
        m_texts.clear();
    const auto it = m_texts.find(code);
    if (it != m_texts.end())
        return it->second;
    return m_texts.emplace(code, ReadAlertText(code, m_file.settings())).first->second;
}

} // namespace tickwin::alerts
