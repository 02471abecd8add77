// The doctor's checks in their order, fed kept pages instead of a gateway: the simulator's pages
// as served (the designed layout and its drifted ones) and the fuzz corpus's hostile pages.
#include "broker/page_diagnosis.h"

#include "broker/gateway.h"
#include "browser/document.h"
#include "child_process.h"
#include "common/profile_file.h"
#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "temp_settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <map>
#include <memory>

using namespace tickwin;
using namespace tickwin::broker;
using testing::TempSettings;

namespace {

const QString kHost = QStringLiteral("broker.test:8443");

// A finding as one line: "ok\ttext", "wrong\ttext" or "fix\ttext\tKey=value".
QString Line(const Finding& finding) {
    switch (finding.verdict) {
    case Verdict::Ok:
        return QStringLiteral("ok\t") + finding.text;
    case Verdict::Wrong:
        return QStringLiteral("wrong\t") + finding.text;
    case Verdict::Fix:
        break;
    }
    return QStringLiteral("fix\t%1\t%2=%3")
        .arg(finding.text, finding.key ? finding.key->name() : QStringLiteral("?"), finding.value);
}

QStringList Lines(const Diagnosis& diagnosis, bool okToo) {
    QStringList lines;
    for (const Finding& finding : diagnosis.findings) {
        if (okToo || finding.verdict != Verdict::Ok)
            lines << Line(finding);
    }
    return lines;
}

std::unique_ptr<browser::Document> Parsed(const QByteArray& bytes, const QString& name) {
    return browser::Document::Parse(bytes, {},
                                    QUrl(QStringLiteral("https://%1/%2").arg(kHost, name)));
}

// A page as the simulator serves it, drift and all.
QByteArray Dumped(const QStringList& args) {
    const testing::ChildRun run = testing::RunChild(qEnvironmentVariable("TICKWIN_BROKER_SIM"),
                                                    QStringList{"--dump-page"} + args);
    return run.exitCode == 0 ? run.out : QByteArray();
}

QByteArray CorpusPage(const QString& name) {
    QFile file(qEnvironmentVariable("TICKWIN_SOURCE_DIR") + QStringLiteral("/fuzz/corpus/page/") +
               name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The gateway's pages kept in memory: the login page at /ETGate, the request page at /ETGate/,
// and behind the request page's forms the answer page of the layout the session gives.
class KeptPages {
public:
    QByteArray login, request, answer, answerLoggedIn;
    QString loginProblem; // set: the login page does not come
    LoginOutcome outcome = LoginOutcome::LoggedIn;

    DoctorPages pages(bool withLogin) {
        DoctorPages pages{
            .load = [this](const QUrl& address) { return load(address); },
            .submit = [this](int form) { return submit(form); },
            .logIn = {},
        };
        if (withLogin)
            pages.logIn = [this] {
                m_loggedIn = outcome == LoginOutcome::LoggedIn;
                return outcome;
            };
        return pages;
    }
    QStringList loads; // the paths asked for, in order

private:
    LoadedPage load(const QUrl& address) {
        loads << address.path();
        if (address.path() == QLatin1String("/ETGate")) {
            if (!loginProblem.isEmpty())
                return {nullptr, loginProblem};
            return show(login);
        }
        return show(request);
    }
    LoadedPage submit(int form) {
        if (!m_page || !m_page->forms(form))
            return {m_page.get(), {}}; // no such form: the page stays
        return show(m_loggedIn ? answerLoggedIn : answer);
    }
    LoadedPage show(const QByteArray& bytes) {
        m_page = Parsed(bytes, QStringLiteral("page"));
        return {m_page.get(), {}};
    }

    std::unique_ptr<browser::Document> m_page;
    bool m_loggedIn = false;
};

DoctorRequest Request(const PageMap& map = DesignedPageMap(), const QString& code = "4755") {
    return {.config = {.host = kHost, .caFile = {}},
            .map = map,
            .code = code,
            .name = {},
            .loginId = QStringLiteral("demo01")};
}

// The simulator's pages of 4755, the answer pages drawn with the drift given.
KeptPages SimPages(const QStringList& drift = {}) {
    KeptPages kept;
    kept.login = Dumped({"gateway"});
    kept.request = Dumped({"request-4755"});
    kept.answer = Dumped(QStringList{"4755", "--frozen"} + drift);
    kept.answerLoggedIn = Dumped(QStringList{"4755", "--frozen", "--logged-in"} + drift);
    return kept;
}

// Each fix set as its printed command sets it (the value as the settings file stores it).
void SetFixes(const Diagnosis& diagnosis, const QString& folder) {
    for (const Finding& finding : diagnosis.findings) {
        if (finding.verdict == Verdict::Fix)
            common::WriteSettings(
                {common::Entry(*finding.key, common::ProfileStoredText(finding.value))}, folder);
    }
}

// The map of a settings file holding these Key=value lines of BROKER.
PageMap MapOf(const QStringList& settings, const QString& folder) {
    for (const QString& line : settings)
        common::WriteSetting(QStringLiteral("BROKER"), line.section(u'=', 0, 0),
                             line.section(u'=', 1), folder);
    return LoadPageMap(folder);
}

} // namespace

Q_DECLARE_METATYPE(tickwin::broker::LoginOutcome)

class TestPageDiagnosis : public QObject {
    Q_OBJECT
private slots:
    void designedPages();
    void drift_data();
    void drift();
    void gatewayStops_data();
    void gatewayStops();
    void loginOutcomes_data();
    void loginOutcomes();
    void corpusPages_data();
    void corpusPages();
};

// The pages as designed: every check ok, in its order, the logged-in layout after the login.
// Catches a check left out or moved, or the logged-in answer checked against the delayed map.
void TestPageDiagnosis::designedPages() {
    KeptPages kept = SimPages();
    const Diagnosis diagnosis = Diagnose(Request(), kept.pages(true));
    const QStringList expected = {
        "ok\tgateway: Host broker.test:8443",
        "ok\tconnection: https://broker.test:8443/ETGate answered, certificate trusted",
        "ok\tlogin page: 150 elements (MaintenanceBelow 60, LoggedInFrom 301)",
        "ok\tlogin page: field user_id",
        "ok\tlogin page: field user_password",
        "ok\tlogin page: form 1",
        "ok\tquote page: form 1",
        QStringLiteral(u"ok\tquote page: PriceLabel \"現在値\" at 272"),
        QStringLiteral(u"ok\tquote page: ChangeLabel \"前日比\" at 274"),
        QStringLiteral(u"ok\tquote page: VolumeLabel \" 出来高\" at 290"),
        QStringLiteral(u"ok\tquote page: DelayNotice \"株価：20分ディレイ   \" at 35"),
        QStringLiteral(u"ok\tname: NameElement 265 holds \"楽天グループ\" (beside code 4755)"),
        "ok\tlogin: logged in as demo01",
        "ok\tquote page: form 1",
        QStringLiteral(u"ok\tquote page: PriceLabel \"現在値\" at 289"),
        QStringLiteral(u"ok\tquote page: ChangeLabel \"前日比\" at 291"),
        QStringLiteral(u"ok\tquote page: VolumeLabel \" 出来高\" at 307"),
        QStringLiteral(
            u"ok\tname: NameElementLoggedIn 282 holds \"楽天グループ\" (beside code 4755)"),
    };
    QCOMPARE(Lines(diagnosis, true), expected);
    QVERIFY(!diagnosis.anyWrong());
    QVERIFY(!diagnosis.unreachable);
    QCOMPARE(diagnosis.loginEnded, std::nullopt);
    QCOMPARE(kept.loads, (QStringList{"/ETGate", "/ETGate/", "/ETGate/"}));
}

void TestPageDiagnosis::drift_data() {
    QTest::addColumn<QStringList>("drift");    // how the simulator draws the answer pages
    QTest::addColumn<QStringList>("settings"); // BROKER Key=value, as a user set them
    QTest::addColumn<QStringList>("expected"); // the findings that are not ok
    const QString price = QStringLiteral(u"fix\tquote page: PriceLabel \"現在値\" not found, "
                                         u"\"現在値(円)\" is near\tPriceLabel=現在値(円)");
    QTest::newRow("price label") << QStringList{"--label-variant", "price"} << QStringList()
                                 << QStringList{price, price};
    const QString change = QStringLiteral(u"fix\tquote page: ChangeLabel \"前日比\" not found, "
                                          u"\"前日比(円)\" is near\tChangeLabel=前日比(円)");
    QTest::newRow("change label") << QStringList{"--label-variant", "change"} << QStringList()
                                  << QStringList{change, change};
    const QString volume = QStringLiteral(u"fix\tquote page: VolumeLabel \" 出来高\" not found, "
                                          u"\" 出来高(株)\" is near\tVolumeLabel= 出来高(株)");
    QTest::newRow("volume label") << QStringList{"--label-variant", "volume"} << QStringList()
                                  << QStringList{volume, volume};
    QTest::newRow("name shifted")
        << QStringList{"--shift-name", "2"} << QStringList()
        << QStringList{QStringLiteral(u"fix\tname: NameElement 265 holds "
                                      u"\"楽天グループ\\t4755\\t東証プライム\", not the name "
                                      u"\"楽天グループ\" (beside code 4755), which stands at "
                                      u"267\tNameElement=267"),
                       QStringLiteral(u"fix\tname: NameElementLoggedIn 282 holds "
                                      u"\"楽天グループ\\t4755\\t東証プライム\", not the name "
                                      u"\"楽天グループ\" (beside code 4755), which stands at "
                                      u"284\tNameElementLoggedIn=284")};
    QTest::newRow("notice gone")
        << QStringList{"--no-notice"} << QStringList()
        << QStringList{
               QStringLiteral(u"wrong\tquote page: DelayNotice \"株価：20分ディレイ   \" not "
                              u"found, nor anything "
                              u"near it")};
    QTest::newRow("quote form set wrong")
        << QStringList() << QStringList{"QuoteFormIndex=3"}
        << QStringList{"fix\tquote page: no form 3 (the page has 2), form 1 carries the "
                       "code\tQuoteFormIndex=1",
                       "fix\tquote page: no form 3 (the page has 2), form 1 carries the "
                       "code\tQuoteFormIndex=1"};
    QTest::newRow("login form set wrong")
        << QStringList() << QStringList{"LoginFormIndex=0"}
        << QStringList{"fix\tlogin page: form 0 does not hold the password field, form 1 "
                       "does\tLoginFormIndex=1"};
    QTest::newRow("password field set wrong")
        << QStringList() << QStringList{"PasswordField=pass"}
        << QStringList{"fix\tlogin page: no field pass, the one password field is "
                       "user_password\tPasswordField=user_password"};
    QTest::newRow("maintenance threshold above the login page")
        << QStringList() << QStringList{"MaintenanceBelow=151"}
        << QStringList{"wrong\tlogin page: 150 elements (MaintenanceBelow 151, LoggedInFrom 301): "
                       "read as maintenance"};
}

// A page that moved, or a map set wrong: the finding names the setting and the value that puts
// it right; with every fix set, the same pages read as designed.
// Catches a fix that proposes a value the reader would still not take (the near text instead of
// the label as the page has it, the element before the name), or a drift found only logged out.
void TestPageDiagnosis::drift() {
    QFETCH(QStringList, drift);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, expected);
    TempSettings folder;
    KeptPages kept = SimPages(drift);
    const Diagnosis diagnosis =
        Diagnose(Request(MapOf(settings, folder.folder())), kept.pages(true));
    QCOMPARE(Lines(diagnosis, false), expected);
    QCOMPARE(diagnosis.anyWrong(), true);
    if (expected.filter(QRegularExpression("^wrong")).isEmpty()) {
        SetFixes(diagnosis, folder.folder());
        KeptPages again = SimPages(drift);
        const Diagnosis fixed = Diagnose(Request(LoadPageMap(folder.folder())), again.pages(true));
        QCOMPARE(Lines(fixed, false), QStringList());
    }
}

void TestPageDiagnosis::gatewayStops_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<QString>("loginProblem"); // the login page does not come
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("loads");
    QTest::newRow("host with a path")
        << "broker.test/x"
        << ""
        << "" << QStringList{"wrong\tgateway: BROKER Host \"broker.test/x\" is not a host[:port]"}
        << QStringList();
    QTest::newRow("certificate file missing")
        << kHost << "/nonexistent/ca.pem"
        << "" << QStringList{"wrong\tgateway: BROKER CaFile /nonexistent/ca.pem cannot be read"}
        << QStringList();
    QTest::newRow("login page does not come")
        << kHost << ""
        << "connection refused"
        << QStringList{"ok\tgateway: Host broker.test:8443",
                       "wrong\tconnection: https://broker.test:8443/ETGate: connection refused"}
        << QStringList{"/ETGate"};
}

// The gateway setting or its login page failing stops the checks there, unreachable.
// Catches the checks going on to ask for a quote page after the gateway failed.
void TestPageDiagnosis::gatewayStops() {
    QFETCH(QString, host);
    QFETCH(QString, caFile);
    QFETCH(QString, loginProblem);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, loads);
    KeptPages kept = SimPages();
    kept.loginProblem = loginProblem;
    DoctorRequest request = Request();
    request.config.host = host;
    request.config.caFile = caFile;
    const Diagnosis diagnosis = Diagnose(request, kept.pages(true));
    QCOMPARE(Lines(diagnosis, true), expected);
    QVERIFY(diagnosis.unreachable);
    QCOMPARE(kept.loads, loads);
}

void TestPageDiagnosis::loginOutcomes_data() {
    QTest::addColumn<bool>("withLogin");
    QTest::addColumn<LoginOutcome>("outcome");
    QTest::addColumn<QString>("last"); // the last finding
    QTest::addColumn<bool>("ended");
    const QString name =
        QStringLiteral(u"ok\tname: NameElement 265 holds \"楽天グループ\" (beside code 4755)");
    QTest::newRow("no login") << false << LoginOutcome::LoggedIn << name << false;
    QTest::newRow("wrong password")
        << true << LoginOutcome::Failed
        << "wrong\tlogin: not logged in (a wrong ID or password, or the answer page has fewer "
           "than LoggedInFrom 301 elements)"
        << false;
    QTest::newRow("maintenance") << true << LoginOutcome::Maintenance << name << true;
    QTest::newRow("gateway page does not load")
        << true << LoginOutcome::PageNotLoaded << name << true;
}

// Only a login that succeeded checks the logged-in layout; one that ends the run is handed back
// to the caller, with nothing after it checked.
// Catches a failed login taken as logged in, or an ending login reported as a wrong check.
void TestPageDiagnosis::loginOutcomes() {
    QFETCH(bool, withLogin);
    QFETCH(LoginOutcome, outcome);
    QFETCH(QString, last);
    QFETCH(bool, ended);
    KeptPages kept = SimPages();
    kept.outcome = outcome;
    const Diagnosis diagnosis = Diagnose(Request(), kept.pages(withLogin));
    QCOMPARE(Lines(diagnosis, true).constLast(), last);
    QCOMPARE(diagnosis.loginEnded, ended ? std::optional(outcome) : std::nullopt);
    QCOMPARE(kept.loads, (QStringList{"/ETGate", "/ETGate/"}));
    QVERIFY(!diagnosis.unreachable);
}

void TestPageDiagnosis::corpusPages_data() {
    QTest::addColumn<QString>("name");
    const QDir corpus(qEnvironmentVariable("TICKWIN_SOURCE_DIR") +
                      QStringLiteral("/fuzz/corpus/page"));
    const QStringList names = corpus.entryList(QDir::Files);
    QVERIFY(names.size() >= 20);
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Every kept hostile page, as the login page, the request page and both answer pages at once:
// the checks run through it, a fix names a value, and once the fixes are set no check proposes
// another (each value proposed is one the next reading takes).
// Catches a check that trips on markup the designed pages never have (a form without controls,
// an input without a name), or a fix that sends the user round in circles.
void TestPageDiagnosis::corpusPages() {
    QFETCH(QString, name);
    const QByteArray page = CorpusPage(name);
    KeptPages kept;
    kept.login = kept.request = kept.answer = kept.answerLoggedIn = page;
    const Diagnosis diagnosis = Diagnose(Request(), kept.pages(true));
    QCOMPARE(diagnosis.findings.at(0).text, QStringLiteral("gateway: Host broker.test:8443"));
    for (const Finding& finding : diagnosis.findings) {
        if (finding.verdict == Verdict::Fix)
            QVERIFY2(finding.key && !finding.value.isEmpty(), qPrintable(finding.text));
    }
    TempSettings folder;
    SetFixes(diagnosis, folder.folder());
    KeptPages again;
    again.login = again.request = again.answer = again.answerLoggedIn = page;
    const Diagnosis fixed = Diagnose(Request(LoadPageMap(folder.folder())), again.pages(true));
    for (const Finding& finding : fixed.findings)
        QVERIFY2(finding.verdict != Verdict::Fix, qPrintable(Line(finding)));
}

QTEST_GUILESS_MAIN(TestPageDiagnosis)
#include "tst_page_diagnosis.moc"
