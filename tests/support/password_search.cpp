/*
 * Expands a password into several byte encodings and looks for each of them as a plain substring.
 * The file searches pass whole file contents through that one check, so an encoding added to the
 * list reaches them too. The /proc reader returns raw bytes for the caller to check the same way.
 */
#include "password_search.h"

#include <QDir>

#include <QDirIterator>
#include <QFile>
#include <QList>

namespace tickwin::testing {

namespace {

// Size() counts 16-bit units, hence the doubling; the UTF-16 form has host byte order and no byte
// order mark. "a+b" gives itself, six bytes of UTF-16, "a%2Bb" and "YSti".
QList<QByteArray> PasswordForms(const QString& password) {
    const QByteArray utf8 = password.toUtf8();
    return {utf8, QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2),
            utf8.toPercentEncoding(), utf8.toBase64()};
}

QByteArray ProcFile(qint64 pid, const char* name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Needs a non-empty password: the forms of an empty one are empty, and contains() finds those in
// any buffer.
bool HoldsPassword(const QByteArray& bytes, const QString& password) {
    for (const QByteArray& form : PasswordForms(password)) {
        if (bytes.contains(form))
            return true;
    }
    return false;
}

QStringList FilesHoldingPassword(const QString& root, const QString& password) {
    QStringList hits;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && HoldsPassword(file.readAll(), password))
            hits << file.fileName();
    }
    return hits;
}

// Roots are searched separately, so a hit is listed twice when one root lies inside another.
QStringList FilesHoldingPasswordInTestFolders(const QString& password) {
    QStringList files;
    for (const QString& root : {QDir::tempPath(), qEnvironmentVariable("XDG_DATA_HOME"),
                                qEnvironmentVariable("XDG_CACHE_HOME")})
        files << FilesHoldingPassword(root, password);
    return files;
}

// The newline keeps the end of the arguments from running into the environment; a process that has
// ended yields just that newline.
QByteArray CommandLineAndEnvironment(qint64 pid) {
    return ProcFile(pid, "cmdline") + '\n' + ProcFile(pid, "environ");
}

} // namespace tickwin::testing
