#pragma once
// The Windows profile (INI) file rules as pure functions over the file's bytes, so a file written
// by Windows reads the same here and a file written here reads the same there.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace tickwin::common {

// The value of key in section (trimmed, one pair of quotes taken off, at most 254 bytes), or
// empty when the section or the key is missing. A present key with no value gives "".
std::optional<QByteArray> ProfileRead(QByteArrayView file, QByteArrayView section,
                                      QByteArrayView key);
// The key names of the first section of that name, in file order, each once (the first of
// duplicates, as a read finds it).
QList<QByteArray> ProfileKeys(QByteArrayView file, QByteArrayView section);
// As the platform read with a default: the value, else the default without its trailing spaces.
QByteArray ProfileReadString(QByteArrayView file, QByteArrayView section, QByteArrayView key,
                             QByteArrayView defaultValue);
// The whole file after storing value under key in section; every other byte is kept. Empty when
// the write is refused: an empty name, a name or value holding CR or LF, a section name holding
// ']' or a key name holding '=' (each would read back as something else).
std::optional<QByteArray> ProfileWrite(QByteArrayView file, QByteArrayView section,
                                       QByteArrayView key, QByteArrayView value);

// True when the value stands in a pair of the same quote marks (" or '), which a read takes off.
bool ProfileQuoted(QStringView value);
// The text to store so that a read gives the value back exactly: in double quotes when its ends
// are blanks (a read trims them) or it stands in quotes itself; otherwise as it is.
QString ProfileStoredText(const QString& value);

} // namespace tickwin::common
