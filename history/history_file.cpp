#include "history/history_file.h"

#include "common/durable_file.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/settings.h"
#include "quotes/row_times.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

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
    return common::LinkUnlessPresent(file.fileName(), path);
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
    // Writers of this file (the program, tickwin-cli watch) take turns; a killed one lets go.
    return common::AppendWholeLine(path, line.toUtf8() + '\n');
}

bool AppendHistoryEntry(const QString& path, const HistoryEntry& entry) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !CreateWithHeader(path))
        return false;
    // The header is written whole before the file appears and never changes after.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<HistoryColumns> columns =
        ColumnsOfHeader(QString::fromUtf8(file.readLine()));
    // A first line that is no header of ours: the file is someone else's way of keeping it, and
    // the seven columns every version reads are the safe width.
    return AppendHistoryLine(path,
                             EncodeHistoryLine(entry, columns.value_or(HistoryColumns::Texts)));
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

void RecordHistory(const broker::QuoteRecord& record, const broker::PageMap& map,
                   const QString& loginStatus, const QString& folder, const QDateTime& now) {
    if (!quotes::IsGoodRead(record) || !common::Settings(folder).isOn(common::keys::HistoryOn))
        return;
    AppendHistoryEntry(HistoryFilePath(now.date()), quotes::ReadOf(record, map, loginStatus, now));
}

} // namespace tickwin::history
