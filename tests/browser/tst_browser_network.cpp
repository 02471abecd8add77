// Browser instances against the simulated broker over real HTTPS: form submissions byte for
// byte, page charsets, cookies living as long as a window is open, redirects, size and nesting
// limits, certificate checks, and a page wait that times out without spending the processor.
#include "browser/document.h"
#include "browser/instance.h"
#include "browser/network.h"
#include "browser/page_wait.h"
#include "browser/window_registry.h"
#include "common/codec.h"
#include "common/stop_flag.h"

#include "broker_sim_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <ctime>

using namespace tickwin;
using namespace Qt::StringLiterals;
using tickwin::testing::BrokerSimProcess;

namespace {

// Bounds for loads that must end; the huge body comes slowly when the simulator compresses it.
constexpr std::chrono::milliseconds kGenerous{120000};

// QVERIFY returns from this helper alone, so initTestCase goes on to its next line. The recorded
// failure still counts against initTestCase, and Qt Test then runs none of the tests.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A page without a body gives an empty string, so a comparison in a test fails with a message
// instead of following a null pointer.
QString BodyText(const browser::Instance& instance) {
    const browser::Element* body = instance.document()->body();
    return body ? body->innerText().value() : QString();
}

// The url of a chain of that many same-host redirects ending at /echo.
QString RedirectChain(int redirects) {
    // Built from the last hop outwards. Each pass encodes the whole path so far, its percent signs
    // too, so the inner address stays a single query value and each redirect undoes one layer: 1
    // gives /redirect?to=%2Fecho, 2 gives /redirect?to=%2Fredirect%3Fto%3D%252Fecho.
    QString path = u"/echo"_s;
    for (int i = 0; i < redirects; ++i)
        path = u"/redirect?to="_s + QString::fromLatin1(QUrl::toPercentEncoding(path));
    return path;
}

// The page size cap, written out here so a changed constant in the program shows.
constexpr qsizetype kEightMiB = 8 * 1024 * 1024;

// A flat page of exactly `bytes` bytes: short lines of plain text in one <pre>, far below the
// element and nesting limits, so only its size can refuse it. The last line is "end".
QByteArray FlatPage(qsizetype bytes) {
    // Head and tail take 18 and 23 bytes and a line takes 58, so the loop leaves less than one
    // line to fill. The padding needs at least one byte of that for its line break. For 8 MiB it
    // is 144630 lines and 27 bytes left: 26 x's and the line break. One byte more gives 27 x's.
    const QByteArray head = "<html><body><pre>\n";
    const QByteArray tail = "end</pre></body></html>";
    const QByteArray line = "0123456789 quote page filler text, nothing to parse in it\n";
    QByteArray page = head;
    page.reserve(bytes);
    while (page.size() + line.size() + tail.size() <= bytes)
        page += line;
    page += QByteArray(bytes - page.size() - tail.size() - 1, 'x') + '\n';
    return page + tail;
}

// clock() counts the processor time this process has used, not the time that has passed, so a wait
// that sleeps adds next to nothing. Only the difference of two calls means anything.
double ProcessorSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

// The tests share one simulator, started once in initTestCase. Qt Test calls init and cleanup
// around every data row, so a test may switch the CA file or leave its windows open: init puts the
// shared simulator's file back and cleanup closes the windows.
class TestBrowserNetwork : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formReachesTheServerByteForByte_data();
    void formReachesTheServerByteForByte();
    void pageCharset_data();
    void pageCharset();
    void sessionCookiesLiveWhileAWindowIsOpen();
    void sameHostRedirectsFollowed_data();
    void sameHostRedirectsFollowed();
    void failedLoads_data();
    void failedLoads();
    void pageSizeCap_data();
    void pageSizeCap();
    void pageWaitTimesOutWithoutSpendingTheProcessor();
    void quitDuringAPageWait();
    void applicationQuitsDuringAPageWait();

private:
    QString url(const QString& path) const { return u"https://"_s + m_sim->host() + path; }

    // Declared before m_sim and so destroyed after it: the directory is removed only once the
    // simulator that was given its path is gone.
    QTemporaryDir m_fixtures;
    std::unique_ptr<BrokerSimProcess> m_sim;
};

void TestBrowserNetwork::initTestCase() {
    QVERIFY(m_fixtures.isValid());
    const QString dir = m_fixtures.path() + u'/';
    // The empty first form puts the tested one at index 1. The action has a query of its own,
    // which a GET replaces and a POST keeps. The value mixes kanji, a circled digit, half-width
    // kana, an entity and a full-width tilde, where close relatives of code page 932 differ or an
    // encoder may slip.
    const QString form =
        u"<html><head><title>f</title></head><body><form id=first></form>"
        "<form action='/echo?dropped=1' method=%1><input name=s_title value='株価照会① "
        "ｶﾌﾞ&amp;A～'>"
        "<input type=hidden name=code value=6758><input type=submit name=go value=x></form>"
        "</body></html>"_s;
    WriteFile(dir + u"form-get.html"_s, common::ToCp932(form.arg(u"get"_s)));
    // A .charset file beside a page names the charset for its response header. Pages without one
    // leave the choice to their meta tag or to the default.
    WriteFile(dir + u"form-get.html.charset"_s, "Shift_JIS");
    WriteFile(dir + u"form-post.html"_s, common::ToCp932(form.arg(u"post"_s)));
    WriteFile(dir + u"form-post.html.charset"_s, "Shift_JIS");
    WriteFile(dir + u"form-utf8.html"_s, form.arg(u"post"_s).toUtf8());
    WriteFile(dir + u"form-utf8.html.charset"_s, "utf-8");

    const QString label = u"<html><head>%1</head><body><span id=t>現在値</span></body></html>"_s;
    const QString metaSjis =
        u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"_s;
    WriteFile(dir + u"sjis-header.html"_s, common::ToCp932(label.arg(QString())));
    WriteFile(dir + u"sjis-header.html.charset"_s, "Shift_JIS");
    WriteFile(dir + u"sjis-meta.html"_s, common::ToCp932(label.arg(metaSjis)));
    WriteFile(dir + u"sjis-default.html"_s, common::ToCp932(label.arg(QString())));
    WriteFile(dir + u"utf8-meta.html"_s, label.arg(u"<meta charset=utf-8>"_s).toUtf8());
    // UTF-8 bytes under a meta tag that claims Shift_JIS: were the meta tag to win over the
    // header, the label would come out as other characters.
    WriteFile(dir + u"utf8-header-beats-meta.html"_s, label.arg(metaSjis).toUtf8());
    WriteFile(dir + u"utf8-header-beats-meta.html.charset"_s, "UTF-8");

    // Compressible text comes gzip-encoded and streamed; a picture type comes as it is, with its
    // Content-Length.
    WriteFile(dir + u"cap-over.html"_s, FlatPage(kEightMiB + 1));
    WriteFile(dir + u"cap-over.png"_s, FlatPage(kEightMiB + 1));
    WriteFile(dir + u"cap-at.html"_s, FlatPage(kEightMiB));
    // 410000 elements side by side in about 1.6 MB: neither the size nor the nesting can be what
    // refuses this page.
    WriteFile(dir + u"many.html"_s, "<html><body>" + QByteArray("<br>").repeated(410000));
    // The div elements are never closed, so each one nests in the one before. At about 100 KB and
    // a twentieth of the elements in many.html, the depth is what stands out.
    WriteFile(dir + u"deep.html"_s, "<html><body>" + QByteArray("<div>").repeated(20000) + "x");

    m_sim = std::make_unique<BrokerSimProcess>(QStringList{u"--fixtures"_s, m_fixtures.path()});
    QVERIFY(m_sim->start());
}

// Runs before every row, since failedLoads and the tests with a hanging simulator leave another CA
// file, or none, in place.
void TestBrowserNetwork::init() {
    browser::SetExtraCaFile(m_sim->caFile());
}

// Also closes what a test left open when a failed check made it return early. Session cookies end
// with the last window, so the next row starts without them.
void TestBrowserNetwork::cleanup() {
    for (const auto& window : browser::OpenWindows())
        if (window)
            window->quit();
    // Checked with no event loop in between: quit() has to take a window out of the registry at
    // once, even if the object itself goes later.
    QVERIFY(browser::OpenWindows().isEmpty());
}

void TestBrowserNetwork::formReachesTheServerByteForByte_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("echo");
    // 株 is 8A 94 and ① is 87 40. A second byte that happens to be ASCII is escaped like any other,
    // so 40 becomes %40 and the 60 that ends ～ becomes %60. The submit button "go" is missing
    // because a submit by program presses no button.
    const QString cp932 = u"s_title=%8A%94%89%BF%8F%C6%89%EF%87%40+%B6%CC%DE%26A%81%60&code=6758"_s;
    // The fields take the place of dropped=1 in the action, and a GET has neither content type nor
    // body.
    QTest::newRow("a code page 932 form sent by GET")
        << "form-get.html" << u"method=GET\nquery="_s + cp932 + u"\ncontent-type=\nbody="_s;
    // A POST leaves the action's query alone and carries the fields in the body.
    QTest::newRow("a code page 932 form sent by POST")
        << "form-post.html"
        << u"method=POST\nquery=dropped=1\ncontent-type="
           "application/x-www-form-urlencoded\nbody="_s +
               cp932;
    QTest::newRow("a UTF-8 form sent by POST")
        << "form-utf8.html"
        << u"method=POST\nquery=dropped=1\ncontent-type=application/x-www-form-urlencoded\nbody="
           "s_title=%E6%A0%AA%E4%BE%A1%E7%85%A7%E4%BC%9A%E2%91%A0+%EF%BD%B6%EF%BE%8C%EF%BE%9E%26A"
           "%EF%BD%9E&code=6758"_s;
}

void TestBrowserNetwork::formReachesTheServerByteForByte() {
    QFETCH(QString, page);
    QFETCH(QString, echo);
    browser::Instance* instance = browser::Instance::create(common::ProgramClock());
    instance->navigate(url(u"/fixture/"_s + page));
    QVERIFY(browser::PageWait(*instance, kGenerous));
    QVERIFY2(!instance->loadFailed(), qPrintable(instance->loadError()));
    // The page has forms 0 and 1, so index 2 is refused, and the refusal must not disturb the
    // submit that follows.
    QVERIFY(!instance->submitForm(2));
    QVERIFY(instance->submitForm(1));
    // Busy before any event loop has run: without this, the PageWait below could take the form
    // page, already complete, for the answer.
    QVERIFY(instance->busy());
    QCOMPARE(instance->readyState(), 1);
    QVERIFY(browser::PageWait(*instance, kGenerous));
    QVERIFY2(!instance->loadFailed(), qPrintable(instance->loadError()));
    QCOMPARE(BodyText(*instance), echo);
}

void TestBrowserNetwork::pageCharset_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("charset");
    QTest::newRow("the charset from the header") << "sjis-header.html"
                                                 << "Shift_JIS";
    QTest::newRow("the charset from meta http-equiv") << "sjis-meta.html"
                                                      << "Shift_JIS";
    QTest::newRow("nothing: code page 932") << "sjis-default.html"
                                            << "Shift_JIS";
    // The page spells the name in lower case and the document reports "UTF-8", so the name is
    // normalised and not passed through.
    QTest::newRow("the charset from meta charset") << "utf8-meta.html"
                                                   << "UTF-8";
    QTest::newRow("header beats meta") << "utf8-header-beats-meta.html"
                                       << "UTF-8";
}

void TestBrowserNetwork::pageCharset() {
    QFETCH(QString, page);
    QFETCH(QString, charset);
    browser::Instance* instance = browser::Instance::create(common::ProgramClock());
    instance->navigate(url(u"/fixture/"_s + page));
    QVERIFY(browser::PageWait(*instance, kGenerous));
    QVERIFY2(!instance->loadFailed(), qPrintable(instance->loadError()));
    // The name shows which source of the charset won, and the text below shows that the bytes were
    // really decoded with it.
    QCOMPARE(instance->document()->charset(), charset);
    QCOMPARE(instance->document()->all(u"t"_s)->innerText().value(), u"現在値"_s);
}

void TestBrowserNetwork::sessionCookiesLiveWhileAWindowIsOpen() {
    // PageWait returns true for a load that failed as well, so loadFailed() has to be asked too.
    const auto load = [this](browser::Instance* instance, const QString& path) {
        instance->navigate(url(path));
        return browser::PageWait(*instance, kGenerous) && !instance->loadFailed();
    };
    browser::Instance* first = browser::Instance::create(common::ProgramClock());
    // Opened before the first window quits, so the registry is never empty in between and the
    // session goes on.
    browser::Instance* second = browser::Instance::create(common::ProgramClock());
    // Without a max-age this is a session cookie. The next one, with 600 seconds, may outlive the
    // session.
    QVERIFY(load(first, u"/set-cookie?name=session&value=s1"_s));
    QVERIFY(load(first, u"/set-cookie?name=kept&value=k1&max-age=600"_s));
    first->quit();
    first->quit(); // twice is harmless
    // The second window sends cookies that the first one received: the jar belongs to all windows
    // and not to one instance.
    QVERIFY(load(second, u"/cookies"_s));
    // The count catches a cookie left over from elsewhere, which the two contains() checks would
    // let pass.
    QCOMPARE(BodyText(*second).split(u"; "_s).size(), 2);
    QVERIFY(BodyText(*second).contains(u"session=s1"_s));
    QVERIFY(BodyText(*second).contains(u"kept=k1"_s));

    second->quit(); // the last window: the session ends
    QVERIFY(browser::OpenWindows().isEmpty());
    browser::Instance* third = browser::Instance::create(common::ProgramClock());
    QVERIFY(load(third, u"/cookies"_s));
    QCOMPARE(BodyText(*third), u"kept=k1"_s);
    // A max-age of 0 expires the lasting cookie. Closing the window would not remove it, and later
    // tests would send it.
    QVERIFY(load(third, u"/set-cookie?name=kept&value=gone&max-age=0"_s));
}

void TestBrowserNetwork::sameHostRedirectsFollowed_data() {
    QTest::addColumn<int>("redirects");
    QTest::addColumn<bool>("loads");
    QTest::newRow("one redirect is followed") << 1 << true;
    QTest::newRow("five redirects are followed") << 5 << true;
    // One step past the limit, so together with the row for five it pins the limit from both
    // sides.
    QTest::newRow("six: too many") << 6 << false;
}

void TestBrowserNetwork::sameHostRedirectsFollowed() {
    QFETCH(int, redirects);
    QFETCH(bool, loads);
    browser::Instance* instance = browser::Instance::create(common::ProgramClock());
    instance->navigate(url(RedirectChain(redirects)));
    // True even for the chain that is refused: PageWait tells that the load ended, loadFailed()
    // how.
    QVERIFY(browser::PageWait(*instance, kGenerous));
    QCOMPARE(instance->loadFailed(), !loads);
    if (loads) {
        // The address is the one the chain ended at, not the one asked for.
        QCOMPARE(instance->url(), QUrl(url(u"/echo"_s)));
        QVERIFY(BodyText(*instance).startsWith(u"method=GET\nquery=\n"_s));
    } else {
        QVERIFY(instance->document()->bodyAll().empty());
    }
}

void TestBrowserNetwork::failedLoads_data() {
    QTest::addColumn<QStringList>("simArgs"); // empty: the shared simulator
    QTest::addColumn<bool>("trustSimCa");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("scheme");

    // An empty argument list makes failedLoads use m_sim. The other rows need a fault switched on
    // at start and so get a simulator of their own.
    const QStringList shared;
    QTest::newRow("untrusted: no extra CA") << shared << false << "/echo"
                                            << "https";
    QTest::newRow("plain http") << shared << true << "/echo"
                                << "http";
    QTest::newRow("other scheme") << shared << true << "/echo"
                                  << "ftp";
    QTest::newRow("nested too deep") << shared << true << "/fixture/deep.html"
                                     << "https";
    QTest::newRow("too many elements") << shared << true << "/fixture/many.html"
                                       << "https";
    // An answer with an error status counts as a failed load, even though the exchange itself
    // worked. The status500 row below is the same case.
    QTest::newRow("not found") << shared << true << "/fixture/none.html"
                               << "https";
    QTest::newRow("redirect to another host")
        << QStringList{"--fault", "redirect-other-host"} << true << "/echo"
        << "https";
    QTest::newRow("over 8 MiB") << QStringList{"--fault", "huge"} << true << "/echo"
                                << "https";
    QTest::newRow("server error") << QStringList{"--fault", "status500"} << true << "/echo"
                                  << "https";
    // In the three certificate rows the simulator's CA file is installed as for a good load, so a
    // missing authority file cannot be the reason for the failure.
    QTest::newRow("certificate of another authority")
        << QStringList{"--fault", "untrusted-cert"} << true << "/echo"
        << "https";
    QTest::newRow("certificate for another name")
        << QStringList{"--fault", "wrong-name-cert"} << true << "/echo"
        << "https";
    QTest::newRow("expired certificate")
        << QStringList{"--fault", "expired-cert"} << true << "/echo"
        << "https";
}

void TestBrowserNetwork::failedLoads() {
    QFETCH(QStringList, simArgs);
    QFETCH(bool, trustSimCa);
    QFETCH(QString, path);
    QFETCH(QString, scheme);
    std::unique_ptr<BrokerSimProcess> own;
    BrokerSimProcess* sim = m_sim.get();
    // A simulator with a fault belongs to this row and ends with it, while the shared one keeps
    // running for the second load below.
    if (!simArgs.isEmpty()) {
        own = std::make_unique<BrokerSimProcess>(simArgs);
        QVERIFY(own->start());
        sim = own.get();
    }
    // Set only after the simulator is chosen, because each one is asked for its own CA file. This
    // replaces what init() installed.
    browser::SetExtraCaFile(trustSimCa ? sim->caFile() : QString());

    browser::Instance* instance = browser::Instance::create(common::ProgramClock());
    // The states seen here are 0 before any load, 1 while one runs and 4 once it has ended,
    // whether it succeeded or not.
    QCOMPARE(instance->readyState(), 0);
    instance->navigate(scheme + u"://"_s + sim->host() + path);
    QVERIFY(instance->busy()); // even a load refused at once completes later, as every load
    QVERIFY(browser::PageWait(*instance, kGenerous));
    QVERIFY(instance->loadFailed());
    QVERIFY(!instance->busy());
    QCOMPARE(instance->readyState(), 4);
    // A failed load still leaves a document to ask, only an empty one, so callers need no null
    // check on document() itself.
    QVERIFY(instance->document()->bodyAll().empty());
    QVERIFY(!instance->document()->forms(0));
    QVERIFY(!instance->loadError().isEmpty());

    // The same instance loads again once the cause is gone.
    browser::SetExtraCaFile(m_sim->caFile());
    // The query marks this answer as the new one. The load goes to the shared simulator, whose CA
    // file has just been put back.
    instance->navigate(url(u"/echo?again=1"_s));
    QVERIFY(browser::PageWait(*instance, kGenerous));
    QVERIFY2(!instance->loadFailed(), qPrintable(instance->loadError()));
    QVERIFY(BodyText(*instance).startsWith(u"method=GET\nquery=again=1\n"_s));
}

void TestBrowserNetwork::pageSizeCap_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("loads");
    QTest::newRow("one byte over, streamed") << "cap-over.html" << false;
    QTest::newRow("one byte over, with its length") << "cap-over.png" << false;
    QTest::newRow("exactly 8 MiB") << "cap-at.html" << true;
}

// 8 MiB loads and is read to its last line; one byte more fails for its size.
void TestBrowserNetwork::pageSizeCap() {
    QFETCH(QString, fixture);
    QFETCH(bool, loads);
    browser::Instance* instance = browser::Instance::create(common::ProgramClock());
    instance->navigate(url(u"/fixture/"_s + fixture));
    QVERIFY(browser::PageWait(*instance, kGenerous));
    if (!loads) {
        QVERIFY(instance->loadFailed());
        // The exact message is compared, so a load that failed for another reason, such as its
        // certificate, does not pass for the size check.
        QCOMPARE(instance->loadError(), u"page larger than 8 MiB"_s);
        QVERIFY(instance->document()->bodyAll().empty());
        return;
    }
    QVERIFY2(!instance->loadFailed(), qPrintable(instance->loadError()));
    QCOMPARE(instance->document()->bodyAll().size(), size_t(1)); // the <pre>
    const QString text = BodyText(*instance);
    QVERIFY(text.startsWith(u"0123456789 quote page filler text"_s));
    QVERIFY(text.endsWith(u"x\nend"_s));
    // The tags and the line break after <pre> make up 38 bytes, so the full text has 8388570
    // characters. Together with the checks of both ends this catches text lost in the middle.
    QCOMPARE_GT(text.size(), kEightMiB - 100);
}

void TestBrowserNetwork::pageWaitTimesOutWithoutSpendingTheProcessor() {
    BrokerSimProcess hanging({u"--fault"_s, u"hang"_s});
    QVERIFY(hanging.start());
    browser::SetExtraCaFile(hanging.caFile());
    browser::Instance* instance = browser::Instance::create(common::ProgramClock());
    instance->navigate(u"https://"_s + hanging.host() + u"/echo"_s);

    QElapsedTimer elapsed;
    elapsed.start();
    const double processorBefore = ProcessorSeconds();
    // False means that the time ran out before the load ended.
    QVERIFY(!browser::PageWait(*instance, std::chrono::milliseconds(2000)));
    const double processor = ProcessorSeconds() - processorBefore;
    // The lower bound allows 100 ms, the 5% by which a coarse Qt timer may fire early. The upper
    // one is wide for the sake of a slow machine.
    QCOMPARE_GE(elapsed.elapsed(), 1900);
    QCOMPARE_LT(elapsed.elapsed(), 20000);
    // A wait that polled without sleeping would use close to 2 seconds here.
    QCOMPARE_LT(processor, 0.5);
    // Running out of time does not cancel the load: the page is still loading, and cleanup()
    // closes the window.
    QVERIFY(instance->busy());
    QCOMPARE(instance->readyState(), 1);
}

void TestBrowserNetwork::quitDuringAPageWait() {
    BrokerSimProcess hanging({u"--fault"_s, u"hang"_s});
    QVERIFY(hanging.start());
    browser::SetExtraCaFile(hanging.caFile());
    // A QPointer, because the window is closed inside the wait and the last check has to see the
    // object deleted.
    const QPointer<browser::Instance> instance = browser::Instance::create(common::ProgramClock());
    instance->navigate(u"https://"_s + hanging.host() + u"/echo"_s);
    // A handler nested in the wait closes the window, as Back does with the session window.
    QTimer::singleShot(200, instance, [instance] { instance->quit(); });
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(!browser::PageWait(*instance, kGenerous));
    // Ending well under half of the two minutes shows that quit() ended the wait and not its
    // timeout.
    QCOMPARE_LT(elapsed.elapsed(), kGenerous.count() / 2);
    QVERIFY(browser::OpenWindows().isEmpty());
    // QTRY_VERIFY runs the event loop while it checks, which gives a deferred deletion the chance
    // to happen.
    QTRY_VERIFY(instance.isNull());
}

void TestBrowserNetwork::applicationQuitsDuringAPageWait() {
    // QCoreApplication::exit() makes every nested loop return at once, and keeps doing so until
    // the application's own loop has returned: the wait returns and counts it as a stop.
    // Catches a wait that enters its loop again after it returned unasked: it spins the
    // processor until its timeout, and the stop is never requested.
    BrokerSimProcess hanging({u"--fault"_s, u"hang"_s});
    QVERIFY(hanging.start());
    browser::SetExtraCaFile(hanging.caFile());
    const QPointer<browser::Instance> instance = browser::Instance::create(common::ProgramClock());
    instance->navigate(u"https://"_s + hanging.host() + u"/echo"_s);
    // Both start at the value that fails the checks, so a lambda that never ran cannot pass.
    bool complete = true;
    qint16 stop = 0;
    QElapsedTimer elapsed;
    // The wait has to start from inside exec(), nested in the application's own loop, or exit()
    // would have no outer loop to end. The inner timer then fires while PageWait is running.
    QTimer::singleShot(0, this, [&] {
        QTimer::singleShot(200, this, [] { QCoreApplication::exit(0); });
        elapsed.start();
        complete = browser::PageWait(*instance, kGenerous);
        stop = common::StopRequested;
    });
    QCoreApplication::exec();
    // The flag is global, so it is cleared before the checks: a failed one returns at once and
    // would leave the stop set for whatever runs next. The lambda has already copied it.
    common::SetStopRequested(0);
    QVERIFY(!complete);
    QCOMPARE(stop, qint16(1));
    QCOMPARE_LT(elapsed.elapsed(), kGenerous.count() / 2);
    if (instance)
        instance->quit();
}

QTEST_GUILESS_MAIN(TestBrowserNetwork)
#include "tst_browser_network.moc"
