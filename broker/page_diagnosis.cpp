#include "broker/page_diagnosis.h"

#include "broker/page_doctor.h"
#include "broker/page_elements.h"
#include "browser/document.h"
#include "browser/element.h"
#include "browser/form.h"

#include <QFileInfo>

namespace tickwin::broker {
namespace {

// A page text in a finding: quoted, on one line, tabs kept out of the report's columns.
QString Quoted(const QString& text) {
    return u'"' + OneLineText(text) + u'"';
}

// Gathers findings into the Diagnosis and passes each on as it is made. It keeps references to
// both constructor arguments, so it must not outlive the Diagnose call that owns the one and was
// handed the other.
class Findings {
public:
    Findings(Diagnosis& diagnosis, const std::function<void(const Finding&)>& found)
        : m_diagnosis(diagnosis), m_found(found) {}

    void ok(const QString& what) { add({Verdict::Ok, what, nullptr, {}}); }
    void wrong(const QString& what) { add({Verdict::Wrong, what, nullptr, {}}); }
    // Only a fix carries a key. The key's address is stored, not a copy, so the key has to outlive
    // the Diagnosis; the checks pass the objects in common::keys.
    void fix(const QString& what, const common::SettingKey& key, const QString& value) {
        add({Verdict::Fix, what, &key, value});
    }

private:
    void add(const Finding& finding) {
        m_diagnosis.findings.push_back(finding);
        if (m_found)
            m_found(finding);
    }

    Diagnosis& m_diagnosis;
    const std::function<void(const Finding&)>& m_found;
};

// An index past the end and an element without a text both read as empty, so a NameElement too
// large for the page ends in a finding and not in a bad access.
QString TextAt(const std::vector<ElementText>& texts, qsizetype index) {
    return index < qsizetype(texts.size()) && texts[size_t(index)] ? *texts[size_t(index)]
                                                                   : QString();
}

// A named field of the login page; when it is gone, the one input of that type in the page.
void CheckField(Findings& report, browser::Document& page, const common::SettingKey& key,
                const QString& name, const QString& type) {
    if (page.all(name)) {
        report.ok(QStringLiteral("login page: field %1").arg(name));
        return;
    }
    QStringList candidates;
    for (const browser::Element* element : page.bodyAll()) {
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

void CheckLoginPage(Findings& report, browser::Document& page, const PageMap& map) {
    const qsizetype count = qsizetype(page.bodyAll().size());
    const QString counts = QStringLiteral("login page: %1 elements (%2 %3, %4 %5)")
                               .arg(count)
                               .arg(common::keys::MaintenanceBelow.name())
                               .arg(map.maintenanceBelow)
                               .arg(common::keys::LoggedInFrom.name())
                               .arg(map.loggedInFrom);
    if (IsMaintenancePage(count, map))
        report.wrong(counts + QStringLiteral(": read as maintenance"));
    else if (IsLoggedInPage(count, map))
        report.wrong(counts + QStringLiteral(": a failed login would read as logged in"));
    else
        report.ok(counts);

    CheckField(report, page, common::keys::UserIdField, map.userIdField, QStringLiteral("text"));
    CheckField(report, page, common::keys::PasswordField, map.passwordField,
               QStringLiteral("password"));

    const browser::Element* password = page.all(map.passwordField);
    const browser::Form* owner = password ? password->form() : nullptr;
    if (page.forms(map.loginFormIndex) && (!owner || owner->index() == map.loginFormIndex))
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
int CheckQuoteForm(Findings& report, browser::Document& page, const PageMap& map,
                   const QString& code) {
    if (page.forms(map.quoteFormIndex)) {
        report.ok(QStringLiteral("quote page: form %1").arg(map.quoteFormIndex));
        return map.quoteFormIndex;
    }
    QList<int> carrying;
    for (int i = 0; i < page.formCount(); ++i) {
        for (const browser::Element* control : page.forms(i)->controls()) {
            if (control->value() == code) {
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

void CheckLabel(Findings& report, const std::vector<ElementText>& texts,
                const common::SettingKey& key, const QString& label, bool notice) {
    for (size_t i = 0; i < texts.size(); ++i) {
        // The whole text has to equal the label; an element that merely contains it, such as the
        // row around a label cell, does not count. The first match gives the index in the report.
        if (texts[i] && *texts[i] == label) {
            report.ok(
                QStringLiteral("quote page: %1 %2 at %3").arg(key.name(), Quoted(label)).arg(i));
            return;
        }
    }
    const QStringList near = NearTexts(label, texts, notice);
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

void CheckName(Findings& report, const std::vector<ElementText>& texts, const QString& givenName,
               const QString& title, const QString& code, const common::SettingKey& key,
               qsizetype current) {
    const QString name = givenName.isEmpty() ? FindStockName(title, texts, code) : givenName;
    if (name.isEmpty()) {
        report.wrong(QStringLiteral("name: no name beside code %1 in the title or a heading; give "
                                    "it with --name")
                         .arg(code));
        return;
    }
    const QString source =
        givenName.isEmpty() ? QStringLiteral("beside code %1").arg(code) : QStringLiteral("given");
    // Trimmed on both sides, so padding in the cell does not make a right index look wrong.
    if (TextAt(texts, current).trimmed() == name.trimmed()) {
        // The two texts go in last, with one arg() call: a percent sign followed by a digit in the
        // name is then not taken for a place marker.
        report.ok(QStringLiteral("name: %1 %2 holds %3 (%4)")
                      .arg(key.name())
                      .arg(current)
                      .arg(Quoted(name), source));
        return;
    }
    const std::vector<qsizetype> places = NameElements(texts, name);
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

// The code's answer page from a fresh request page: the form check, the labels and the name.
void CheckAnswerPage(Findings& report, const DoctorRequest& request, const DoctorPages& pages,
                     bool loggedIn) {
    const PageMap& map = request.map;
    const QString layout = loggedIn ? QStringLiteral(" (logged in)") : QString();
    const LoadedPage asked = pages.load(QuotePageAddress(request.config.host, request.code));
    if (!asked.document) {
        report.wrong(QStringLiteral("quote page%1: %2").arg(layout, asked.problem));
        return;
    }
    // Has to run before the submit, as it reads the controls of the request page. That document is
    // not used again once the form is submitted.
    const int form = CheckQuoteForm(report, *asked.document, map, request.code);
    const LoadedPage answer = pages.submit(form);
    if (!answer.document) {
        report.wrong(QStringLiteral("answer page%1: %2").arg(layout, answer.problem));
        return;
    }
    const browser::Document& page = *answer.document;
    // Read once for the labels and the name, so the indexes in the findings all count the same
    // list.
    const std::vector<ElementText> texts = BodyTexts(page);
    CheckLabel(report, texts, common::keys::PriceLabel, map.priceLabel, false);
    CheckLabel(report, texts, common::keys::ChangeLabel, map.changeLabel, false);
    CheckLabel(report, texts, common::keys::VolumeLabel, map.volumeLabel, false);
    // Only a page served without a session shows the notice.
    if (!loggedIn)
        CheckLabel(report, texts, common::keys::DelayNotice, map.delayNotice, true);
    // The name's position is set apart for each layout: without a session a fix goes to
    // NameElement, with one to NameElementLoggedIn, so neither pass proposes a value for the
    // other's key.
    if (loggedIn)
        CheckName(report, texts, request.name, page.title(), request.code,
                  common::keys::NameElementLoggedIn, map.nameElementLoggedIn);
    else
        CheckName(report, texts, request.name, page.title(), request.code,
                  common::keys::NameElement, map.nameElement);
}

// The host setting, the certificate file and the login page; false when the checks stop there.
bool CheckGateway(Findings& report, const DoctorRequest& request, const DoctorPages& pages) {
    const GatewayConfig& config = request.config;
    const QUrl login = LoginPageAddress(config.host);
    if (login.isEmpty()) {
        report.wrong(QStringLiteral("gateway: %1 %2 is not a host[:port]")
                         .arg(common::keys::Host.label(), Quoted(config.host)));
        return false;
    }
    // isReadable() is also false for a file that does not exist. An empty setting means no extra
    // file and passes.
    if (!config.caFile.isEmpty() && !QFileInfo(config.caFile).isReadable()) {
        report.wrong(QStringLiteral("gateway: %1 %2 cannot be read")
                         .arg(common::keys::CaFile.label(), config.caFile));
        return false;
    }
    report.ok(QStringLiteral("gateway: %1 %2%3")
                  .arg(common::keys::Host.name(), config.host,
                       config.caFile.isEmpty() ? QString()
                                               : QStringLiteral(", %1 %2").arg(
                                                     common::keys::CaFile.name(), config.caFile)));
    const LoadedPage page = pages.load(login);
    if (!page.document) {
        report.wrong(QStringLiteral("connection: %1: %2").arg(login.toString(), page.problem));
        return false;
    }
    report.ok(QStringLiteral("connection: %1 answered, certificate trusted").arg(login.toString()));
    // Wrong findings on the login page do not stop the checks; false is kept for unusable gateway
    // settings or a login page that did not come.
    CheckLoginPage(report, *page.document, request.map);
    return true;
}

} // namespace

// A Fix counts as wrong too, as the setting does not yet fit the page. No findings at all give
// false.
bool Diagnosis::anyWrong() const {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& finding) { return finding.verdict != Verdict::Ok; });
}

Diagnosis Diagnose(const DoctorRequest& request, const DoctorPages& pages,
                   const std::function<void(const Finding&)>& found) {
    Diagnosis diagnosis;
    Findings report(diagnosis, found);
    if (!CheckGateway(report, request, pages)) {
        diagnosis.unreachable = true;
        return diagnosis;
    }
    // The pass without a session has to come before the login: DelayNotice and NameElement are
    // checked only against the page served without one.
    CheckAnswerPage(report, request, pages, false);
    if (!pages.logIn)
        return diagnosis;
    const LoginOutcome outcome = pages.logIn();
    switch (outcome) {
    case LoginOutcome::LoggedIn:
        report.ok(QStringLiteral("login: logged in as %1").arg(request.loginId));
        CheckAnswerPage(report, request, pages, true);
        break;
    case LoginOutcome::Failed:
        report.wrong(QStringLiteral("login: not logged in (a wrong ID or password, or the answer "
                                    "page has fewer than %1 %2 elements)")
                         .arg(common::keys::LoggedInFrom.name())
                         .arg(request.map.loggedInFrom));
        break;
    case LoginOutcome::Maintenance:
    case LoginOutcome::PageNotLoaded:
        // These two endings add no finding, so anyWrong() does not show them; the caller has to
        // look at loginEnded.
        diagnosis.loginEnded = outcome;
        break;
    }
    return diagnosis;
}

} // namespace tickwin::broker
