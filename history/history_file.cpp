#include "history/history_file.h"

#include "common/setting_keys.h"
#include "common/settings.h"
#include "quotes/row_times.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tickwin::history {
namespace {

// Puts a file holding the mark and the header at path unless one is there: written beside it
// and linked into place, so no reader or second writer ever sees it half made.
bool CreateWithHeader(const QString& path) {
    if (QFileInfo::exists(path))
        return true;
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    const QByteArray head = QByteArray("\xEF\xBB\xBF") + HistoryHeader().toUtf8() + '\n';
    if (file.write(head) != head.size() || !file.flush())
        return false;
    const QByteArray target = QFile::encodeName(path);
    const bool linked =
        ::link(QFile::encodeName(file.fileName()).constData(), target.constData()) == 0 ||
        errno == EEXIST;
    return linked;
}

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

QString HistoryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tickwin/history");
}

QString HistoryFilePath(const QDate& day) {
    return HistoryFolder() + u'/' + day.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".csv");
}

bool AppendHistoryLine(const QString& path, const QString& line) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !CreateWithHeader(path))
        return false;
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // Writers of this file (the program, tickwin-cli watch) take turns; a killed one lets go.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    DropPartialLine(fd);
    const QByteArray bytes = line.toUtf8() + '\n';
    ssize_t written;
    do
        written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    while (written < 0 && errno == EINTR);
    const bool whole = written == ssize_t(bytes.size());
    if (!whole)
        DropPartialLine(fd); // a full disk took part of it
    ::close(fd);
    return whole;
}

std::vector<HistoryEntry> ReadHistoryFile(const QString& path, bool* found) {
    std::vector<HistoryEntry> entries;
    QFile file(path);
    if (found)
        *found = file.open(QIODevice::ReadOnly);
    else
        (void)file.open(QIODevice::ReadOnly);
    if (!file.isOpen())
        return entries;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!line.endsWith('\n'))
            break; // a line still being written
        if (std::optional<HistoryEntry> entry = DecodeHistoryLine(QString::fromUtf8(line)))
            entries.push_back(*entry);
    }
    return entries;
}

void RecordHistory(const broker::QuoteRecord& record, const QString& loginStatus,
                   const QString& folder, const QDateTime& now) {
    if (!quotes::IsGoodRead(record) || !common::Settings(folder).isOn(common::keys::HistoryOn))
        return;
    AppendHistoryLine(HistoryFilePath(now.date()),
                      EncodeHistoryLine(quotes::ReadOf(record, loginStatus, now)));
}

} // namespace tickwin::history
