#pragma once
// The alert texts of the settings file as the quote list asks for them at each read of a code:
// the file read again only when it changed (common/settings_follower.h), so that a limit set in
// the dialog or in the file applies from the next read without a read of the file at each one.

#include "common/settings_follower.h"
#include "common/stock_code.h"

#include <QString>
#include <map>

namespace tickwin::alerts {

class AlertBook {
public:
    // Reads the settings file in folder.
    explicit AlertBook(QString folder);

    // The stored alert text of code as ReadAlertText gives it, from the file as it is now.
    QString text(const common::StockCode& code);

private:
    common::SettingsFollower m_file;
    std::map<common::StockCode, QString> m_texts; // of the file as last read
};

} // namespace tickwin::alerts
