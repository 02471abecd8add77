#pragma once
// Where the reader and the login find things on the broker's pages: element numbers, label
// texts, form indices and element-count thresholds. Each value is a BROKER setting whose absence
// means the designed layout, so a broker that moves its pages needs new settings, not a new
// program.

#include <QString>

namespace tickwin::broker {

struct PageMap {
    qsizetype nameElement = 0;         // the name's element number, delayed layout
    qsizetype nameElementLoggedIn = 0; // and logged in
    QString priceLabel;                // the price is the element before this text
    QString changeLabel;               // the change, likewise
    QString volumeLabel;               // the volume is the element after this text
    QString delayNotice;               // shown only to pages served without a login
    int quoteFormIndex = 0;            // the form of the quote request page that is submitted
    int loginFormIndex = 0;            // the login page's form
    qsizetype maintenanceBelow = 0;    // a gateway page with fewer elements is maintenance
    qsizetype loggedInFrom = 0;        // an answer page with at least this many: logged in
    QString userIdField;               // named fields of the login page
    QString passwordField;

    friend bool operator==(const PageMap&, const PageMap&) = default;
};

// The layout the program was designed for (the key table's defaults).
const PageMap& DesignedPageMap();
// The map of this moment from the settings file: what the reader walks a page by, and what the
// rows are cut by. A value that is missing, does not convert or is out of range gives the designed
// one.
PageMap LoadPageMap(const QString& folder);

} // namespace tickwin::broker
