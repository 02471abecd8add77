#include "common/settings.h"

#include "common/settings_file.h"

#include "common/codec.h"
#include "common/durable_file.h"
#include "common/file_lock.h"
#include "common/profile_file.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace tickwin::common {

namespace {

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// By the mode bits as well, so that a read-only file stays read-only even for root, as it
// does for an administrator on Windows.
bool IsReadOnly(const QFileInfo& info) {
    constexpr QFile::Permissions anyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !(info.permissions() & anyWrite) || !info.isWritable();
}

// The whole file is replaced at once (a temporary file beside it, flushed, then renamed), so a
// crash or a full disk leaves the old file as it was.
void ReplaceFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // On the disk before the rename, or a power cut could leave an empty file in its place.
    if (file.write(bytes) != bytes.size() || !SyncToDisk(file)) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

// Texts cross the profile functions as C strings: a NUL byte (in a damaged file, say) ends one.
QByteArrayView UpToNul(QByteArrayView text) {
    const qsizetype nul = text.indexOf('\0');
    return nul < 0 ? text : text.first(nul);
}

std::optional<QByteArray> Applied(QByteArrayView file, const RawSettingWrite& write) {
    return ProfileWrite(file, UpToNul(ToCp932(write.section)), UpToNul(ToCp932(write.key)),
                        UpToNul(ToCp932(write.value)));
}

} // namespace

QString GetWindowsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tickwin");
}

QString SettingsFilePath(const QString& folder) {
    return folder + QStringLiteral("/tickwin.ini");
}

bool SettingsFileExists(const QString& folder) {
    const QFileInfo info(SettingsFilePath(folder));
    return info.isFile() && !info.isHidden();
}

QByteArray ReadSettingsFile(const QString& folder) {
    return ReadFileBytes(SettingsFilePath(folder));
}

QString StoredSetting(const QByteArray& file, const QString& section, const QString& key) {
    return FromCp932(
        UpToNul(ProfileReadString(file, ToCp932(section), ToCp932(key), ToCp932(kNotFound))));
}

QString ReadSetting(const QString& section, const QString& key, const QString& folder) {
    return StoredSetting(ReadSettingsFile(folder), section, key);
}

void WriteSetting(const QString& section, const QString& key, const QString& value,
                  const QString& folder) {
    WriteSettings({{section, key, value}}, folder);
}

void WriteSettings(const QList<RawSettingWrite>& writes, const QString& folder) {
    // A write is refused for its names or value, whatever the file holds: nothing to store makes
    // no folder.
    if (std::none_of(writes.begin(), writes.end(),
                     [](const RawSettingWrite& write) { return Applied({}, write).has_value(); }) ||
        !QDir().mkpath(folder))
        return;
    // Held from the read to the rename: another process's write falling in between would be lost.
    // Where the folder cannot be locked the write goes ahead as it would without one.
    const FolderLock lock(folder);
    const QString path = SettingsFilePath(folder);
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || IsReadOnly(info)))
        return;
    QByteArray bytes = ReadFileBytes(path);
    for (const RawSettingWrite& write : writes) {
        if (std::optional<QByteArray> next = Applied(bytes, write))
            bytes = std::move(*next);
    }
    ReplaceFile(path, bytes);
}

ColourSettings& Colours() {
    static ColourSettings colours;
    return colours;
}

void LoadColourSettings(ColourSet set, const QString& folder) {
    const bool user = set == ColourSet::User;
    const Settings settings(folder);
    ColourSettings& colours = Colours();
    colours.BackColor = settings.text(user ? keys::BackColor : keys::DefaultBackColor);
    colours.FontColor = settings.text(user ? keys::FontColor : keys::DefaultFontColor);
    colours.NLabelColor = settings.text(user ? keys::NLabelColor : keys::DefaultNLabelColor);
    colours.GLabelColor = settings.text(user ? keys::GLabelColor : keys::DefaultGLabelColor);
}

void InitialiseSettingsFile(const QString& folder) {
    QList<SettingWrite> writes;
    for (const SettingKey* key :
         {&keys::DefaultBackColor, &keys::DefaultFontColor, &keys::DefaultNLabelColor,
          &keys::DefaultGLabelColor, &keys::BackColor, &keys::FontColor, &keys::NLabelColor,
          &keys::GLabelColor})
        writes << Entry(*key, key->firstStartValue());
    WriteSettings(writes, folder);
}

bool InitialiseOnFirstStart(const QString& folder) {
    if (SettingsFileExists(folder))
        return false;
    InitialiseSettingsFile(folder);
    return true;
}

} // namespace tickwin::common
