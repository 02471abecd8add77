// tickwin-cli doctor: reads the live pages and prints, check by check, whether the page map still
// fits them, and which setting would make the reader right again. It never writes a setting.
#include "cli.h"

#include "cli_pages.h"
#include "config_set_command.h"
#include "quotes/pass_setup.h"

#include "broker/browser_session.h"
#include "broker/login_session.h"
#include "broker/page_diagnosis.h"
#include "broker/page_doctor.h"
#include "broker/page_map.h"
#include "browser/instance.h"
#include "common/clock.h"
#include "common/settings.h"

#include <memory>

namespace tickwin::cli {
namespace {

constexpr int kExitUnreachable = 1;

// One line a finding: the verdict, the text and, for a fix, the command that sets the value.
QString ReportLine(const broker::Finding& finding) {
    switch (finding.verdict) {
    case broker::Verdict::Ok:
        return QStringLiteral("ok\t") + finding.text;
    case broker::Verdict::Wrong:
        return QStringLiteral("wrong\t") + finding.text;
    case broker::Verdict::Fix:
        break;
    }
    return QStringLiteral("fix\t%1\t%2")
        .arg(finding.text, ConfigSetCommand(*finding.key, finding.value));
}

// The live gateway's pages, each load in a fresh browser instance, as the reader loads them.
class LivePages {
public:
    LivePages(const broker::GatewayConfig& config, const broker::BrokerContext& context)
        : m_config(config), m_context(context) {}

    broker::LoadedPage load(const QUrl& address) {
        m_window.reset(); // one instance at a time
        m_window = std::make_unique<PageWindow>(m_config, m_context);
        return page(m_window->load(address));
    }
    broker::LoadedPage submit(int form) { return page(m_window && m_window->submit(form)); }
    // Quits the instance, which is not kept open beside the session window.
    void release() { m_window.reset(); }

private:
    broker::LoadedPage page(bool came) const {
        if (!came)
            return {nullptr, m_window ? m_window->problem() : QString()};
        return {m_window->document(), {}};
    }

    broker::GatewayConfig m_config;
    broker::BrokerContext m_context;
    std::unique_ptr<PageWindow> m_window;
};

} // namespace

int Doctor(const QStringList& args) {
    CommandLine line(
        QStringLiteral("doctor"),
        QStringLiteral("Checks the gateway, the connection, the login page, the quote page and "
                       "the\nname of CODE (4755 when none is given) against the page map: one line "
                       "a check,\nok, wrong or fix, a fix ending with the command that sets the "
                       "value. It never\nwrites a setting itself."));
    line.addOption(QStringLiteral("name"),
                   QStringLiteral("the stock's name where the page has none beside the code"),
                   QStringLiteral("NAME"));
    line.addLoginOption();
    if (const std::optional<int> end = line.open(args, CommandLine::Codes::AtMostOne))
        return *end;
    const QString name = line.value(QStringLiteral("name"));
    const QString loginId = line.loginId();
    const QString code = line.codes().isEmpty() ? QStringLiteral("4755") : line.codes()[0].text();

    const QString folder = common::GetWindowsFolder();

    const common::Clock clock = common::ProgramClock();
    const broker::BrokerContext context = quotes::ReadContext(folder, clock, {});
    broker::DoctorRequest request{
        .config = broker::PrepareGateway(folder),
        .map = broker::LoadPageMap(folder),
        .code = code,
        .name = name,
        .loginId = loginId,
    };
    LivePages live(request.config, context);
    broker::DoctorPages pages{
        .load = [&](const QUrl& address) { return live.load(address); },
        .submit = [&](int form) { return live.submit(form); },
        .logIn = {},
    };
    if (!loginId.isEmpty()) {
        pages.logIn = [&] {
            live.release();
            QString loginStatus;
            return LoginWithPasswordFromInput(context, loginId, loginStatus);
        };
    }
    const broker::Diagnosis diagnosis = broker::Diagnose(
        request, pages, [](const broker::Finding& finding) { PrintLine(ReportLine(finding)); });
    if (diagnosis.unreachable)
        return kExitUnreachable;
    if (diagnosis.loginEnded && broker::ReportEndingLogin(*diagnosis.loginEnded))
        return kExitLoginEnded;
    if (!loginId.isEmpty())
        broker::CloseSessionWindows();
    return diagnosis.anyWrong() ? kExitFixProposed : 0;
}

} // namespace tickwin::cli
