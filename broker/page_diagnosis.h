#pragma once
// The doctor's checks in their order: the gateway setting, the login page, the quote pages with
// and without a session, against the page map. Pages come in through DoctorPages, findings go
// out as values; nothing is printed, written or ended here.

#include "broker/gateway.h"
#include "broker/login_session.h"
#include "broker/page_map.h"
#include "common/setting_keys.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

namespace tickwin::browser {
class Document;
}

namespace tickwin::broker {

enum class Verdict { Ok, Wrong, Fix };

struct Finding {
    Verdict verdict = Verdict::Ok;
    QString text;
    // A fix: the setting and the value that would make the reader right again.
    const common::SettingKey* key = nullptr;
    QString value;

    friend bool operator==(const Finding&, const Finding&) = default;
};

// A page as it came, or why none came.
struct LoadedPage {
    browser::Document* document = nullptr;
    QString problem;
};

// Where the pages come from. A page given stays valid until the next load.
struct DoctorPages {
    // A fresh page at that address.
    std::function<LoadedPage(const QUrl& address)> load;
    // That form of the page loaded last submitted; the page unchanged when there is no such
    // form.
    std::function<LoadedPage(int form)> submit;
    // Logs in; left empty when no login is asked for.
    std::function<LoginOutcome()> logIn;
};

struct DoctorRequest {
    GatewayConfig config;
    PageMap map;
    QString code;
    QString name;    // given where the page has none beside the code; empty: found on the page
    QString loginId; // as the login line names it
};

struct Diagnosis {
    std::vector<Finding> findings;
    // The gateway setting or the login page failed: nothing after that was checked.
    bool unreachable = false;
    // The login's outcome when it ended the checks (maintenance, a page that did not load).
    std::optional<LoginOutcome> loginEnded;

    // A check read wrong or proposed a fix.
    bool anyWrong() const;
};

// Every check in its order; each finding also goes to found as it is made, for a caller that
// shows them as they come.
Diagnosis Diagnose(const DoctorRequest& request, const DoctorPages& pages,
                   const std::function<void(const Finding&)>& found = {});

} // namespace tickwin::broker
