// The trust for a gateway with an authority of its own: the extra file's authorities alone until
// a handshake needs more, then the system's as well; a certificate neither vouches for is still
// refused, and a new file starts narrow again.
#include "broker_sim_process.h"
#include "browser/instance.h"
#include "browser/network.h"
#include "browser/page_wait.h"

#include <QTest>

using namespace tickwin;
using testing::BrokerSimProcess;

namespace {

constexpr std::chrono::seconds kGenerous(60);

// Loads /echo from that simulator in a window of its own; true when the page came.
bool Loads(const BrokerSimProcess& sim) {
    browser::Instance* instance = browser::Instance::create(common::ProgramClock());
    instance->navigate(QStringLiteral("https://%1/echo").arg(sim.host()));
    const bool complete = browser::PageWait(*instance, kGenerous);
    const bool loaded = complete && !instance->loadFailed();
    instance->quit();
    return loaded;
}

} // namespace

class TestTrustWidening : public QObject {
    Q_OBJECT
private slots:
    void systemAuthoritiesOnlyWhenNeeded();
};

void TestTrustWidening::systemAuthoritiesOnlyWhenNeeded() {
    BrokerSimProcess own;
    BrokerSimProcess foreign({QStringLiteral("--fault"), QStringLiteral("untrusted-cert")});
    QVERIFY(own.start());
    QVERIFY(foreign.start());

    browser::SetExtraCaFile(QString());
    QVERIFY(browser::SystemAuthoritiesTrusted());
    QVERIFY(!Loads(own)); // the simulator's authority is no system one

    QVERIFY(browser::SetExtraCaFile(own.caFile()));
    QVERIFY(!browser::SystemAuthoritiesTrusted());
    QVERIFY(Loads(own));
    QVERIFY(Loads(own));
    QVERIFY(!browser::SystemAuthoritiesTrusted()); // the file's authority was enough

    QVERIFY(!Loads(foreign)); // tried again with the system's too, and still refused
    QVERIFY(browser::SystemAuthoritiesTrusted());
    QVERIFY(Loads(own)); // the file's authority stays trusted beside them
    QVERIFY(!Loads(foreign));

    QVERIFY(browser::SetExtraCaFile(foreign.caFile())); // another file: narrow again
    QVERIFY(!browser::SystemAuthoritiesTrusted());
    QVERIFY(!Loads(own));
}

QTEST_GUILESS_MAIN(TestTrustWidening)
#include "tst_trust_widening.moc"
