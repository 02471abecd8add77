/*
 * Stores the input as a settings file, loads the page map from it and holds that map against what
 * each key reads alone and against a small page laid out from the map's own values. The folder is
 * shared by all inputs of a process, so each run overwrites the file of the one before. A broken
 * rule aborts the process.
 */
#include "fuzz/page_map_input.h"

#include "broker/page_elements.h"
#include "broker/page_map.h"
#include "broker/quote_walk.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/settings.h"
#include "quotes/quote_row.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

using tickwin::common::operator""_code;

namespace tickwin::fuzz {
namespace {

using broker::PageMap;
namespace keys = common::keys;

void Require(bool rule) {
    if (!rule)
        std::abort();
}

// On a memory file system where there is one: a file is written for every input.
QString Folder() {
    // Made at the first call and kept for the later ones; its destructor removes it at a normal
    // exit, but an abort leaves it behind with the input that caused it.
    static const QTemporaryDir dir(QDir("/dev/shm").exists()
                                       ? QStringLiteral("/dev/shm/tickwin-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/tickwin-fuzz-XXXXXX"));
    Require(dir.isValid());
    return dir.path();
}

QByteArray FileBytes(const QString& folder) {
    QFile file(common::SettingsFilePath(folder));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& folder, QByteArrayView bytes) {
    QFile file(common::SettingsFilePath(folder));
    // Truncating matters because the file is reused: a shorter input would otherwise keep the tail
    // of a longer one.
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Require(file.write(bytes.data(), bytes.size()) == bytes.size());
}

// Every field in its key's range, labels never empty, and what the one reading of the file gave
// is what each key reads alone.
void CheckMap(const PageMap& map, const QString& folder) {
    using Number = std::pair<const common::IntegerKey*, qsizetype>;
    for (const auto& [key, value] : {Number{&keys::NameElement, map.nameElement},
                                     Number{&keys::NameElementLoggedIn, map.nameElementLoggedIn},
                                     Number{&keys::QuoteFormIndex, map.quoteFormIndex},
                                     Number{&keys::LoginFormIndex, map.loginFormIndex},
                                     Number{&keys::MaintenanceBelow, map.maintenanceBelow},
                                     Number{&keys::LoggedInFrom, map.loggedInFrom}}) {
        Require(value >= key->min && value <= key->max);
        Require(value == common::Settings(folder).integer(*key));
    }
    using Text = std::pair<const common::TextKey*, const QString*>;
    for (const auto& [key, value] :
         {Text{&keys::PriceLabel, &map.priceLabel}, Text{&keys::ChangeLabel, &map.changeLabel},
          Text{&keys::VolumeLabel, &map.volumeLabel}, Text{&keys::DelayNotice, &map.delayNotice},
          Text{&keys::UserIdField, &map.userIdField},
          Text{&keys::PasswordField, &map.passwordField}}) {
        Require(!value->isEmpty());
        Require(*value == common::Settings(folder).text(*key));
    }
}

// A delayed page laid out by the map: the price, its label, the change, its label, the volume
// label and the volume, then the name at its element. The walk and the element listing find
// each where the map says, unless two of the map's texts coincide.
void CheckWalk(const PageMap& map) {
    const QString name = QStringLiteral("\x01name"), price = QStringLiteral("\x01price"),
                  change = QStringLiteral("\x01change"), volume = QStringLiteral("\x01volume");
    const QStringList texts{price,           map.priceLabel,  change,
                            map.changeLabel, map.volumeLabel, volume};
    // Six elements at least, more when the name lies further on: nameElement 10 gives 11 elements,
    // with 6 to 9 empty. At nameElement 2 there are 6, and the name takes the place of the change
    // text.
    const qsizetype count = std::max<qsizetype>(texts.size(), map.nameElement + 1);
    const auto textAt = [&](qsizetype i) -> broker::ElementText {
        if (i == map.nameElement)
            return name;
        return i < texts.size() ? texts[i] : QString();
    };
    broker::QuoteRecord record;
    QString status;
    broker::WalkQuotePage(count, textAt, "130A"_code, record, status, {}, map);
    // Asked of every map, even one whose labels coincide or whose name element covers another
    // text.
    Require(record.Code == "130A"_code);
    Require(status.isEmpty() || status == broker::kLoginFailed);
    Require(quotes::CutQuoteRow(record, {}, map).name.startsWith(u' '));

    const QStringList labels{map.priceLabel, map.changeLabel, map.volumeLabel, map.delayNotice};
    // The exact results are asked for only when the texts can be told apart. With the price and
    // volume labels equal, the set has at most 3 members instead of 4; a label starting with
    // U+0001 could equal one of the page's values.
    if (map.nameElement < texts.size() || QSet<QString>(labels.begin(), labels.end()).size() != 4 ||
        std::any_of(labels.begin(), labels.end(),
                    [](const QString& l) { return l.isEmpty() || l.front() == u'\x01'; }))
        return;
    Require(record.Name == name && record.Price == price && record.Change == change &&
            record.Volume == volume && status.isEmpty());
    std::vector<broker::ElementText> elements;
    // Stops after seven elements, so a large nameElement does not make a long list: with 6 the
    // seventh is the name, with 10 it is empty.
    for (qsizetype i = 0; i < std::min<qsizetype>(count, texts.size() + 1); ++i)
        elements.push_back(textAt(i));
    const std::vector<QStringList> marks = broker::MarkPageElements(elements, map);
    // Marks stand in the order of the elements, so 0, 1 and 5 are the places of the price, its
    // label and the volume in texts.
    Require(marks.size() == elements.size() && marks[0].contains(QStringLiteral("price")) &&
            marks[1].contains(QStringLiteral("PriceLabel")) &&
            marks[5].contains(QStringLiteral("volume")));
}

} // namespace

void FuzzPageMap(QByteArrayView input) {
    const QString folder = Folder();
    WriteFile(folder, input);
    const PageMap map = broker::LoadPageMap(folder);
    CheckMap(map, folder);
    // Compared after CheckMap, so its reads of single keys are covered as well as the load.
    Require(FileBytes(folder) == input);
    CheckWalk(map);
}

} // namespace tickwin::fuzz
