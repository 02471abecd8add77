#include "common/settings.h"

#include "common/codec.h"
#include "common/durable_file.h"
#include "common/file_lock.h"
#include "common/profile_file.h"
#include "common/setting_keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace tickwin::common {

namespace {

// The file's bytes; a missing or unreadable file reads as empty, which holds no section.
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

std::optional<QByteArray> Applied(QByteArrayView file, const SettingWrite& write) {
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

QString ReadSetting(const QString& section, const QString& key, const QString& folder) {
    return ReadSettings(section, {key}, folder).first();
}

QStringList ReadSettings(const QString& section, const QStringList& keys, const QString& folder) {
    const QByteArray file = ReadFileBytes(SettingsFilePath(folder));
    const QByteArray sectionBytes = ToCp932(section);
    const QByteArray notFound = ToCp932(kNotFound);
    QStringList values;
    values.reserve(keys.size());
    for (const QString& key : keys)
        values.append(
            FromCp932(UpToNul(ProfileReadString(file, sectionBytes, ToCp932(key), notFound))));
    return values;
}

void WriteSetting(const QString& section, const QString& key, const QString& value,
                  const QString& folder) {
    WriteSettings({{section, key, value}}, folder);
}

void WriteSettings(const QList<SettingWrite>& writes, const QString& folder) {
    // A write is refused for its names or value, whatever the file holds: nothing to store makes
    // no folder.
    if (std::none_of(writes.begin(), writes.end(),
                     [](const SettingWrite& write) { return Applied({}, write).has_value(); }) ||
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
    for (const SettingWrite& write : writes) {
        if (std::optional<QByteArray> next = Applied(bytes, write))
            bytes = std::move(*next);
    }
    ReplaceFile(path, bytes);
}

ColourSettings& Colours() {
    static ColourSettings colours;
    return colours;
}

void LoadColourSettings(const QString& section, const QString& folder) {
    ColourSettings& colours = Colours();
    // USER and DEFAULT hold the same four names.
    colours.BackColor = ReadSetting(section, keys::BackColor.name(), folder);
    colours.FontColor = ReadSetting(section, keys::FontColor.name(), folder);
    colours.NLabelColor = ReadSetting(section, keys::NLabelColor.name(), folder);
    colours.GLabelColor = ReadSetting(section, keys::GLabelColor.name(), folder);
}

void InitialiseSettingsFile(const QString& folder) {
    WriteSettings({Entry(keys::DefaultBackColor, kFirstBackColor),
                   Entry(keys::DefaultFontColor, kFirstFontColor),
                   Entry(keys::DefaultNLabelColor, kFirstNLabelColor),
                   Entry(keys::DefaultGLabelColor, kFirstGLabelColor),
                   Entry(keys::BackColor, kFirstBackColor), Entry(keys::FontColor, kFirstFontColor),
                   Entry(keys::NLabelColor, kFirstNLabelColor),
                   Entry(keys::GLabelColor, kFirstGLabelColor)},
                  folder);
}

bool InitialiseOnFirstStart(const QString& folder) {
    if (SettingsFileExists(folder))
        return false;
    InitialiseSettingsFile(folder);
    return true;
}

} // namespace tickwin::common
