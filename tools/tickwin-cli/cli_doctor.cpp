// tickwin-cli doctor: reads the live pages and says, check by check, whether the page map still
// fits them, and which setting would make the reader right again. It never writes a setting.
#include "cli.h"
#include "cli_pages.h"

#include "broker/browser_session.h"
#include "broker/login_session.h"
#include "broker/page_doctor.h"
#include "broker/page_elements.h"
#include "broker/page_map.h"
#include "browser/document.h"
#include "browser/element.h"
#include "browser/form.h"
#include "browser/instance.h"
#include "common/setting_keys.h"
#include "common/settings.h"

#include <QFileInfo>

namespace tickwin::cli {
namespace {

constexpr int kExitUnreachable = 1;

// A page text in a report line: quoted, on one line, tabs kept out of the line's columns.
QString Quoted(const QString& text) {
    return u'"' + broker::OneLineText(text) + u'"';
}

class Report {
public:
    void ok(const QString& what) { PrintLine(QStringLiteral("ok\t") + what); }
    void wrong(const QString& what) {
        m_wrong = true;
        PrintLine(QStringLiteral("wrong\t") + what);
    }
    void fix(const QString& what, const common::SettingKey& key, const QString& value) {
        m_wrong = true;
        PrintLine(QStringLiteral("fix\t%1\t%2").arg(what, broker::ConfigSetCommand(key, value)));
    }
    int exitCode() const { return m_wrong ? kExitFixProposed : 0; }

private:
    bool m_wrong = false;
};

QString TextAt(const std::vector<broker::ElementText>& texts, qsizetype index) {
    return index < qsizetype(texts.size()) && texts[size_t(index)] ? *texts[size_t(index)]
                                                                   : QString();
}

// A named field of the login page; when it is gone, the one input of that type in the form.
void CheckField(Report& report, browser::Document& page, const common::SettingKey& key,
                const QString& name, const QString& type) {
    if (page.All(name)) {
        report.ok(QStringLiteral("login page: field %1").arg(name));
        return;
    }
    QStringList candidates;
    for (const browser::Element* element : page.BodyAll()) {
        if (element->tagName() == QLatin1String("INPUT") && element->inputType() == type &&
            !element->attribute(QStringLiteral("name")).isEmpty())
            candidates << element->attribute(QStringLiteral("name"));
    }
    const QString what = QStringLiteral("login page: no field %1").arg(name);
    if (candidates.size() == 1)
        report.fix(what + QStringLiteral(", the one %1 field is %2").arg(type, candidates[0]), key,
                   candidates[0]);
    else
        report.wrong(
            what +
            QStringLiteral(" and %1 %2 fields to choose from").arg(candidates.size()).arg(type));
}

void CheckLoginPage(Report& report, browser::Document& page, const broker::PageMap& map) {
    const qsizetype count = qsizetype(page.BodyAll().size());
    const QString counts = QStringLiteral("login page: %1 elements (%2 %3, %4 %5)")
                               .arg(count)
                               .arg(common::keys::MaintenanceBelow.name())
                               .arg(map.maintenanceBelow)
                               .arg(common::keys::LoggedInFrom.name())
                               .arg(map.loggedInFrom);
    if (broker::IsMaintenancePage(count, map))
        report.wrong(counts + QStringLiteral(": read as maintenance"));
    else if (broker::IsLoggedInPage(count, map))
        report.wrong(counts + QStringLiteral(": a failed login would read as logged in"));
    else
        report.ok(counts);

    CheckField(report, page, common::keys::UserIdField, map.userIdField, QStringLiteral("text"));
    CheckField(report, page, common::keys::PasswordField, map.passwordField,
               QStringLiteral("password"));

    const browser::Element* password = page.All(map.passwordField);
    const browser::Form* owner = password ? password->form() : nullptr;
    if (page.Forms(map.loginFormIndex) && (!owner || owner->index() == map.loginFormIndex))
        report.ok(QStringLiteral("login page: form %1").arg(map.loginFormIndex));
    else if (owner)
        report.fix(QStringLiteral("login page: form %1 does not hold the password field, form %2 "
                                  "does")
                       .arg(map.loginFormIndex)
                       .arg(owner->index()),
                   common::keys::LoginFormIndex, QString::number(owner->index()));
    else
        report.wrong(QStringLiteral("login page: no form %1").arg(map.loginFormIndex));
}

// The form of the quote request page: the one at QuoteFormIndex, else the one form that carries
// the code. Gives the index to submit.
int CheckQuoteForm(Report& report, browser::Document& page, const broker::PageMap& map,
                   const QString& code) {
    if (page.Forms(map.quoteFormIndex)) {
        report.ok(QStringLiteral("quote page: form %1").arg(map.quoteFormIndex));
        return map.quoteFormIndex;
    }
    QList<int> carrying;
    for (int i = 0; i < page.formCount(); ++i) {
        for (const browser::Element* control : page.Forms(i)->controls()) {
            if (control->Value() == code) {
                carrying << i;
                break;
            }
        }
    }
    const QString what = QStringLiteral("quote page: no form %1 (the page has %2)")
                             .arg(map.quoteFormIndex)
                             .arg(page.formCount());
    if (carrying.size() == 1) {
        report.fix(what + QStringLiteral(", form %1 carries the code").arg(carrying[0]),
                   common::keys::QuoteFormIndex, QString::number(carrying[0]));
        return carrying[0];
    }
    report.wrong(what);
    return map.quoteFormIndex;
}

void CheckLabel(Report& report, const std::vector<broker::ElementText>& texts,
                const common::SettingKey& key, const QString& label, bool notice) {
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] && *texts[i] == label) {
            report.ok(
                QStringLiteral("quote page: %1 %2 at %3").arg(key.name(), Quoted(label)).arg(i));
            return;
        }
    }
    const QStringList near = broker::NearTexts(label, texts, notice);
    const QString what =
        QStringLiteral("quote page: %1 %2 not found").arg(key.name(), Quoted(label));
    if (near.size() == 1)
        report.fix(what + QStringLiteral(", %1 is near").arg(Quoted(near[0])), key, near[0]);
    else if (near.size() > 1) {
        QStringList shown;
        for (const QString& text : std::as_const(near))
            shown << Quoted(text);
        report.wrong(what + QStringLiteral(", cannot decide between %1").arg(shown.join(u' ')));
    } else
        report.wrong(what + QStringLiteral(", nor anything near it"));
}

void CheckName(Report& report, const std::vector<broker::ElementText>& texts,
               const QString& givenName, const QString& title, const QString& code,
               const common::SettingKey& key, qsizetype current) {
    const QString name =
        givenName.isEmpty() ? broker::FindStockName(title, texts, code) : givenName;
    if (name.isEmpty()) {
        report.wrong(QStringLiteral("name: no name beside code %1 in the title or a heading; give "
                                    "it with --name")
                         .arg(code));
        return;
    }
    const QString source =
        givenName.isEmpty() ? QStringLiteral("beside code %1").arg(code) : QStringLiteral("given");
    if (TextAt(texts, current).trimmed() == name.trimmed()) {
        report.ok(QStringLiteral("name: %1 %2 holds %3 (%4)")
                      .arg(key.name())
                      .arg(current)
                      .arg(Quoted(name), source));
        return;
    }
    const std::vector<qsizetype> places = broker::NameElements(texts, name);
    const QString what = QStringLiteral("name: %1 %2 holds %3, not the name %4 (%5)")
                             .arg(key.name())
                             .arg(current)
                             .arg(Quoted(TextAt(texts, current).left(40)), Quoted(name), source);
    if (places.size() == 1) {
        report.fix(what + QStringLiteral(", which stands at %1").arg(places[0]), key,
                   QString::number(places[0]));
        return;
    }
    QStringList at;
    for (const qsizetype place : places)
        at << QString::number(place);
    report.wrong(places.empty()
                     ? what + QStringLiteral(", no element holds just the name")
                     : what + QStringLiteral(", cannot decide between %1").arg(at.join(u' ')));
}

// The answer page of the code in a fresh instance: the form check, the labels and the name.
void CheckAnswerPage(Report& report, const broker::GatewayConfig& config,
                     const broker::PageMap& map, const QString& code, const QString& name,
                     bool loggedIn) {
    const QString layout = loggedIn ? QStringLiteral(" (logged in)") : QString();
    PageWindow window(config);
    if (!window.load(broker::QuotePageAddress(config.host, code))) {
        report.wrong(QStringLiteral("quote page%1: %2").arg(layout, window.problem()));
        return;
    }
    const int form = CheckQuoteForm(report, *window.document(), map, code);
    if (!window.submit(form)) {
        report.wrong(QStringLiteral("answer page%1: %2").arg(layout, window.problem()));
        return;
    }
    const browser::Document& page = *window.document();
    const std::vector<broker::ElementText> texts = BodyTexts(page);
    CheckLabel(report, texts, common::keys::PriceLabel, map.priceLabel, false);
    CheckLabel(report, texts, common::keys::ChangeLabel, map.changeLabel, false);
    CheckLabel(report, texts, common::keys::VolumeLabel, map.volumeLabel, false);
    // Only a page served without a session shows the notice.
    if (!loggedIn)
        CheckLabel(report, texts, common::keys::DelayNotice, map.delayNotice, true);
    if (loggedIn)
        CheckName(report, texts, name, page.title(), code, common::keys::NameElementLoggedIn,
                  map.nameElementLoggedIn);
    else
        CheckName(report, texts, name, page.title(), code, common::keys::NameElement,
                  map.nameElement);
}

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
    const QString code = line.codes().value(0, QStringLiteral("4755"));

    Report report;
    const QString folder = common::GetWindowsFolder();
    const broker::PageMap map = broker::LoadPageMap(folder);
    const broker::GatewayConfig config = broker::PrepareGateway();
    const QUrl login = broker::LoginPageAddress(config.host);
    if (login.isEmpty()) {
        report.wrong(QStringLiteral("gateway: %1 %2 is not a host[:port]")
                         .arg(common::keys::Host.label(), Quoted(config.host)));
        return kExitUnreachable;
    }
    if (!config.caFile.isEmpty() && !QFileInfo(config.caFile).isReadable()) {
        report.wrong(QStringLiteral("gateway: %1 %2 cannot be read")
                         .arg(common::keys::CaFile.label(), config.caFile));
        return kExitUnreachable;
    }
    report.ok(QStringLiteral("gateway: %1 %2%3")
                  .arg(common::keys::Host.name(), config.host,
                       config.caFile.isEmpty() ? QString()
                                               : QStringLiteral(", %1 %2").arg(
                                                     common::keys::CaFile.name(), config.caFile)));
    {
        PageWindow window(config);
        if (!window.load(login)) {
            report.wrong(
                QStringLiteral("connection: %1: %2").arg(login.toString(), window.problem()));
            return kExitUnreachable;
        }
        report.ok(
            QStringLiteral("connection: %1 answered, certificate trusted").arg(login.toString()));
        CheckLoginPage(report, *window.document(), map);
    }
    CheckAnswerPage(report, config, map, code, name, false);

    if (!loginId.isEmpty()) {
        if (LoginWithPasswordFromInput(loginId) == broker::kLoggedIn) {
            report.ok(QStringLiteral("login: logged in as %1").arg(loginId));
            CheckAnswerPage(report, config, map, code, name, true);
        } else {
            report.wrong(QStringLiteral("login: not logged in (a wrong ID or password, or the "
                                        "answer page has fewer than %1 %2 elements)")
                             .arg(common::keys::LoggedInFrom.name())
                             .arg(map.loggedInFrom));
        }
        broker::CloseSessionWindows();
    }
    return report.exitCode();
}

} // namespace tickwin::cli
