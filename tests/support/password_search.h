#pragma once
// Where a test looks for a password that must stay in the program's memory: in bytes a neighbour
// could read (a file, a stream, a process's command line and environment) in any usual encoding.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tickwin::testing {

// The password as UTF-8, UTF-16, percent-encoded or Base64 anywhere in bytes.
bool HoldsPassword(const QByteArray& bytes, const QString& password);

// Every regular file below root, hidden ones included, that holds the password.
QStringList FilesHoldingPassword(const QString& root, const QString& password);

// The same below every folder a program of the test may write to: the temporary folder (where
// the test's settings and its keyring daemon live) and the XDG data and cache folders.
QStringList FilesHoldingPasswordInTestFolders(const QString& password);

// What any process of the same user can read of a running one: /proc/PID/cmdline and environ.
QByteArray CommandLineAndEnvironment(qint64 pid);

} // namespace tickwin::testing
