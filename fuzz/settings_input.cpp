#include "fuzz/settings_input.h"
#include "common/setting_reader.h"

#include "alerts/alert_rule.h"
#include "alerts/alert_store.h"
#include "broker/gateway.h"
#include "broker/page_map.h"
#include "common/code_boxes.h"
#include "common/colours.h"
#include "common/messages.h"
#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "monitor/sub_form.h"
#include "quotes/run_inputs.h"
#include "windows/main_form.h"
#include "windows/setting_form.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <cstdlib>

namespace tickwin::fuzz {
namespace {

// A key of the table; a family's member for part.
struct Key {
    const common::SettingKey* key;
    QString part;

    QString path() const { return key->sectionName() + u'/' + key->name(part); }
};

// The codes whose alert keys are read and written: one as stored, one typed in lower case.
const QString kAlertCodes[] = {QStringLiteral("4755"), QStringLiteral("130a")};

void Require(bool rule) {
    if (!rule)
        std::abort();
}

// Every key of the table, each member of a numbered family, and alert keys for some codes: a key
// added to the table is fuzzed from then on.
QList<Key> ProgramKeys() {
    QList<Key> keys;
    for (const common::SettingKey* key : common::AllSettingKeys()) {
        if (key->last > 0) {
            for (int n = key->first; n <= key->last; ++n)
                keys.append(Key{key, QString::number(n)});
        } else if (key->isFamily()) {
            for (const QString& code : kAlertCodes)
                keys.append(Key{key, code});
        } else {
            keys.append(Key{key, {}});
        }
    }
    return keys;
}

QMap<QString, QString> ReadProgramKeys(const QString& folder) {
    const common::Settings settings(folder);
    QMap<QString, QString> values;
    for (const Key& k : ProgramKeys())
        values.insert(k.path(), settings.stored(*k.key, k.part));
    return values;
}

// A folder of this process's own on a memory file system where there is one, so the writes'
// syncs cost nothing; the instance lock goes to a runtime folder of its own as well.
QString Folder() {
    static QTemporaryDir dir(QDir("/dev/shm").exists()
                                 ? QStringLiteral("/dev/shm/tickwin-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/tickwin-fuzz-XXXXXX"));
    static const bool once = [] {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath("runtime")));
        QDir().mkpath(dir.filePath("runtime"));
        QFile::setPermissions(dir.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Loading settings reports nothing, whatever the file holds.
        common::SetMessageHandler([](const QString&, common::MessageIcon) { std::abort(); });
        // The offscreen platform's notes on every window would bury the fuzzer's own output.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
            if (type == QtFatalMsg)
                std::abort();
        });
        return true;
    }();
    Q_UNUSED(once);
    return common::GetWindowsFolder();
}

void WriteFile(const QString& folder, QByteArrayView bytes) {
    QDir().mkpath(folder);
    QFile file(common::SettingsFilePath(folder));
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Require(file.write(bytes.data(), bytes.size()) == bytes.size());
}

QByteArray FileBytes(const QString& folder) {
    QFile file(common::SettingsFilePath(folder));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the readers outside the windows make of the values: the gateway, the refresh interval
// and the Run command's checks of the codes and of the translucency text.
void ConvertLikeTheCycle(const QString& folder) {
    const broker::GatewayConfig config = broker::LoadGatewayConfig(folder);
    Require(config.pageTimeout.count() > 0);
    const QUrl login = broker::LoginPageAddress(config.host);
    Require(login.isEmpty() || (login.scheme() == u"https" && login.path() == u"/ETGate"));
    const common::Settings settings(folder);
    common::CodeTexts codes;
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        codes[size_t(n - 1)] = settings.text(common::keys::Meigara, QString::number(n));
        const QUrl quote = broker::QuotePageAddress(config.host, codes[size_t(n - 1)]);
        Require(quote.isEmpty() || (quote.scheme() == u"https" && quote.path() == u"/ETGate/" &&
                                    quote.host() == login.host()));
    }
    (void)quotes::CheckCodes(codes);
    (void)settings.wholeSeconds(common::keys::SleepTime);
    (void)settings.isOn(common::keys::HistoryOn);
    const qint16 percent = quotes::TranslucencyPercent(settings.text(common::keys::ToukaSyoriRitu));
    Require(percent >= 0 && percent <= 100);
    const broker::PageMap map = broker::LoadPageMap(folder);
    Require(map.loggedInFrom >= common::keys::LoggedInFrom.min && !map.priceLabel.isEmpty());
    for (const QString& code : kAlertCodes)
        (void)alerts::ParseAlertRule(
            alerts::ReadAlertText(*common::StockCode::FromText(code), folder));
}

// The three windows that read settings as they load, loaded and unloaded again.
void LoadWindows(const QString& folder) {
    windows::MainForm main;
    Require(!main.isUnloaded());
    delete windows::SettingForm::Open(&main);
    const monitor::SubForm list(folder, tickwin::common::ProgramClock(),
                                tickwin::quotes::RunCodesOf(main.codeTexts()));
}

} // namespace

void FuzzSettings(QByteArrayView input) {
    const QString folder = Folder();
    WriteFile(folder, input);
    const QByteArray file = FileBytes(folder);
    QMap<QString, QString> expected = ReadProgramKeys(folder);

    ConvertLikeTheCycle(folder);
    LoadWindows(folder);
    Require(FileBytes(folder) == file); // reading writes nothing

    // The writes of a Run command, of Back and of the settings dialog's confirm: each stores
    // its value and leaves every other key as it read before; and the alert dialog's.
    using namespace common::keys;
    QList<std::pair<Key, QString>> writes;
    for (int n = Meigara.first; n <= Meigara.last; ++n)
        writes.append(
            {{&Meigara, QString::number(n)}, n == 1 ? QStringLiteral("4755") : QString()});
    writes.append({{&ToukaSyoriRitu, {}}, "80"});
    writes.append({{&SubFormTop, {}}, "-120"});
    writes.append({{&SleepTime, {}}, "1.5"});
    writes.append({{&FontColor, {}}, "-2147483630"});
    writes.append({{&Alert, kAlertCodes[1]}, ">=1030;<=990"});
    for (const auto& [key, value] : writes) {
        common::WriteSetting(*key.key, value, folder, key.part);
        expected.insert(key.path(), value);
        Require(ReadProgramKeys(folder) == expected);
    }
}

} // namespace tickwin::fuzz
