#include "fuzz/settings_input.h"

#include "broker/gateway.h"
#include "common/code_boxes.h"
#include "common/colours.h"
#include "common/messages.h"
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

struct Key {
    QString section;
    QString key;
};

void Require(bool rule) {
    if (!rule)
        std::abort();
}

QList<Key> ProgramKeys() {
    QList<Key> keys;
    for (const char* section : {"USER", "DEFAULT"}) {
        for (const char* key : {"BackColor", "FontColor", "NLabelColor", "GLabelColor"})
            keys.append({QLatin1String(section), QLatin1String(key)});
    }
    for (const char* key : {"SleepTime", "ViewDekidaka", "FormView", "SubForm_TOP", "SubForm_LEFT",
                            "ToukaSyori_ON", "ToukaSyori_Ritu"})
        keys.append({QStringLiteral("USER"), QLatin1String(key)});
    for (int n = 1; n <= common::kCodeBoxes; ++n)
        keys.append({QStringLiteral("MEIGARA"), QStringLiteral("MEIGARA%1").arg(n)});
    for (const char* key : {"Host", "CaFile", "PageTimeout"})
        keys.append({QStringLiteral("BROKER"), QLatin1String(key)});
    return keys;
}

QMap<QString, QString> ReadProgramKeys(const QString& folder) {
    QMap<QString, QString> values;
    for (const Key& k : ProgramKeys())
        values.insert(k.section + u'/' + k.key, common::ReadSetting(k.section, k.key, folder));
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
    common::CodeTexts codes;
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        codes[size_t(n - 1)] = common::ReadSetting(QStringLiteral("MEIGARA"),
                                                   QStringLiteral("MEIGARA%1").arg(n), folder);
        const QUrl quote = broker::QuotePageAddress(config.host, codes[size_t(n - 1)]);
        Require(quote.isEmpty() || (quote.scheme() == u"https" && quote.path() == u"/ETGate/" &&
                                    quote.host() == login.host()));
    }
    (void)quotes::CheckCodes(codes);
    (void)quotes::RefreshInterval(
        common::ReadSetting(QStringLiteral("USER"), QStringLiteral("SleepTime"), folder));
    const qint16 percent = quotes::TranslucencyPercent(
        common::ReadSetting(QStringLiteral("USER"), QStringLiteral("ToukaSyori_Ritu"), folder));
    Require(percent >= 0 && percent <= 100);
}

// The three windows that read settings as they load, loaded and unloaded again.
void LoadWindows() {
    windows::MainForm main;
    Require(!main.isUnloaded());
    delete windows::SettingForm::Open(&main);
    const monitor::SubForm list(main.codeTexts());
}

} // namespace

void FuzzSettings(QByteArrayView input) {
    const QString folder = Folder();
    WriteFile(folder, input);
    const QByteArray file = FileBytes(folder);
    QMap<QString, QString> expected = ReadProgramKeys(folder);

    ConvertLikeTheCycle(folder);
    LoadWindows();
    Require(FileBytes(folder) == file); // reading writes nothing

    // The writes of a Run command, of Back and of the settings dialog's confirm: each stores
    // its value and leaves every other key as it read before.
    QList<std::pair<Key, QString>> writes;
    for (int n = 1; n <= common::kCodeBoxes; ++n)
        writes.append({{QStringLiteral("MEIGARA"), QStringLiteral("MEIGARA%1").arg(n)},
                       n == 1 ? QStringLiteral("4755") : QString()});
    writes.append({{QStringLiteral("USER"), QStringLiteral("ToukaSyori_Ritu")}, "80"});
    writes.append({{QStringLiteral("USER"), QStringLiteral("SubForm_TOP")}, "-120"});
    writes.append({{QStringLiteral("USER"), QStringLiteral("SleepTime")}, "1.5"});
    writes.append({{QStringLiteral("USER"), QStringLiteral("FontColor")}, "-2147483630"});
    for (const auto& [key, value] : writes) {
        common::WriteSetting(key.section, key.key, value, folder);
        expected.insert(key.section + u'/' + key.key, value);
        Require(ReadProgramKeys(folder) == expected);
    }
}

} // namespace tickwin::fuzz
