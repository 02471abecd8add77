#pragma once
// What the reader and the login share about driving a browser instance against the gateway.

#include "broker/gateway.h"
#include "common/clock.h"

#include <QDeadlineTimer>
#include <QString>
#include <QUrl>

namespace tickwin::browser {
class Instance;
}

namespace tickwin::broker {

// What the one who asks for pages decides for the reader and the login: the folder whose settings
// file gives the gateway and the page map (read anew at each read and login), and how long a host
// that asked for a pause with a Retry-After that does not read is left alone (the program's refresh
// interval), and the clock the browser layer times that pause by.
struct BrokerContext {
    QString folder;
    qint32 malformedWaitSeconds = 0;
    common::Clock clock;
};

// The gateway settings of this moment in the folder, with the browser layer told about the extra
// CA.
GatewayConfig PrepareGateway(const QString& folder);
// A browser instance of this program for the context's reads, its page waits going on while the
// window that was active stays so.
browser::Instance* OpenInstance(const BrokerContext& context);
// Navigate, then wait for the page until the deadline; false when it did not complete in time
// or failed to load.
bool LoadPage(browser::Instance& instance, const QUrl& address, QDeadlineTimer deadline);
// Submit the form with that index, then wait until the deadline; true without a wait when there
// is no such form, false when no page came.
bool SubmitAndWait(browser::Instance& instance, int formIndex, QDeadlineTimer deadline);
// Members of the page body's element collection (0 when there is no page).
qsizetype BodyElementCount(const browser::Instance& instance);
// Why the instance holds no page, in a few words for a user ("connection refused", "no answer
// within PageTimeout (30 s)", "HTTP status 500", ...); empty when its page loaded. A null instance
// was quit meanwhile.
QString LoadProblem(const browser::Instance* instance, std::chrono::milliseconds pageTimeout);

} // namespace tickwin::broker
