#include "common/durable_file.h"

#include "common/file_lock.h"

#include <QFile>
#include <QFileDevice>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tickwin::common {
namespace {

// A write cut short (the kernel stops a killed writer between pages of a long line, a disk
// fills up) leaves a line without its end; cut it off so the next line starts clean.
void DropPartialLine(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0)
        return;
    constexpr off_t kBlock = 4096;
    char block[kBlock];
    for (off_t end = st.st_size; end > 0;) {
        const off_t start = std::max<off_t>(0, end - kBlock);
        const ssize_t got = ::pread(fd, block, size_t(end - start), start);
        if (got != end - start)
            return;
        for (off_t i = got; i > 0; --i) {
            if (block[i - 1] == '\n') {
                if (start + i != st.st_size)
                    (void)::ftruncate(fd, start + i);
                return;
            }
        }
        end = start;
    }
}

} // namespace

bool SyncToDisk(QFileDevice& file) {
    return file.flush() && ::fsync(file.handle()) == 0;
}

bool LinkUnlessPresent(const QString& from, const QString& to) {
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ||
           errno == EEXIST;
}

bool AppendWholeLine(const QString& path, const QByteArray& line) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    LockDescriptor(fd, FolderLock::Wait::Yes);
    DropPartialLine(fd);
    ssize_t written;
    do
        written = ::write(fd, line.constData(), size_t(line.size()));
    while (written < 0 && errno == EINTR);
    const bool whole = written == ssize_t(line.size());
    if (!whole)
        DropPartialLine(fd); // a full disk took part of it
    ::close(fd);
    return whole;
}

} // namespace tickwin::common
