#pragma once
// Writes that survive a crash, a power cut or a second writer: forcing a file onto the disk,
// putting a finished file into place without replacing one, appending a whole line.
//
// Platform-specific (POSIX fsync, link, open, pread, ftruncate, write): a port rewrites this file.

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace tickwin::common {

// Flushes what was written to the file and forces it onto the disk; false when either failed.
bool SyncToDisk(QFileDevice& file);

// Gives the file at from the second name to, never replacing a file already there. True when to
// names a file afterwards: this one, or the one that was there first.
bool LinkUnlessPresent(const QString& from, const QString& to);

// Appends line (ending in a line feed) to the file at path, which must exist and be no symbolic
// link, holding the file's lock (common/file_lock.h) so that writers of several processes take
// turns. A line an earlier writer left without its end is cut off first; the part of this one a
// full disk took is cut again. True when the whole line was written.
bool AppendWholeLine(const QString& path, const QByteArray& line);

} // namespace tickwin::common
