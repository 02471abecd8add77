#include "bench_support.h"

#include "broker_sim_process.h"
#include "temp_settings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace tickwin::bench {
namespace {

void DefaultEnv(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace

Environment::Environment() {
    DefaultEnv("QT_QPA_PLATFORM", "offscreen");
    DefaultEnv("TICKWIN_BROKER_SIM", TICKWIN_BENCH_BROKER_SIM);
    DefaultEnv("TICKWIN_CLI", TICKWIN_BENCH_CLI);
    DefaultEnv("TICKWIN_SOURCE_DIR", TICKWIN_BENCH_SOURCE_DIR);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    m_settings = std::make_unique<testing::TempSettings>();
}

Environment::~Environment() = default;

QString Environment::settingsFolder() const {
    return m_settings->folder();
}

std::unique_ptr<testing::BrokerSimProcess> Environment::startSim(const QStringList& options) const {
    auto sim = std::make_unique<testing::BrokerSimProcess>(options);
    if (!sim->start()) {
        std::fprintf(stderr, "broker-sim did not start (%s)\n",
                     qPrintable(qEnvironmentVariable("TICKWIN_BROKER_SIM")));
        return nullptr;
    }
    sim->configure(settingsFolder());
    return sim;
}

int RunInEventLoop(const std::function<int()>& body) {
    int result = 1;
    QTimer::singleShot(0, [&] {
        result = body();
        QCoreApplication::exit(result);
    });
    QCoreApplication::exec();
    return result;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

qint64 StatusKib(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void Idle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void Heading(const QString& title) {
    std::printf("\n== %s\n", qPrintable(title));
    std::fflush(stdout);
}

void Value(const QString& label, double value, const QString& unit, int decimals) {
    std::printf("  %-44s %12.*f %s\n", qPrintable(label), decimals, value, qPrintable(unit));
    std::fflush(stdout);
}

void Note(const QString& text) {
    std::printf("  %s\n", qPrintable(text));
    std::fflush(stdout);
}

void Verdict(const QString& what, bool reached) {
    std::printf("  %-44s %12s\n", qPrintable(what), reached ? "reached" : "MISSED");
    std::fflush(stdout);
}

bool QuickMode(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--quick"));
}

int IntOption(const QStringList& arguments, const QString& name, int fallback) {
    const qsizetype at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size())
        return fallback;
    bool ok = false;
    const int value = arguments[at + 1].toInt(&ok);
    return ok ? value : fallback;
}

} // namespace tickwin::bench
