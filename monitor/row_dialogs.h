#pragma once
// The dialogs the rows of one quote list open, one per code and kind: chosen again, the open one
// comes to the front instead of a second whose fields would go stale against the first's.

#include "common/stock_code.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <utility>

class QDialog;

namespace tickwin::monitor {

class RowDialogs {
public:
    // The shown dialog of that kind (its object name) for the code, raised and activated; when
    // there is none, the one make gives, shown.
    QDialog* open(const QString& kind, const common::StockCode& code,
                  const std::function<QDialog*()>& make);

private:
    std::map<std::pair<QString, common::StockCode>, QPointer<QDialog>> m_open;
};

} // namespace tickwin::monitor
