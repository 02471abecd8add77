#pragma once
// The Windows profile (INI) file rules as pure functions over the file's bytes.

#include <QByteArray>
#include <optional>

namespace tickwin::common {

// The value of key in section, or empty when the section or key is missing.
std::optional<QByteArray> ProfileRead(const QByteArray& file, const QByteArray& section,
                                      const QByteArray& key);
// The file with key set to value; empty when the write is refused.
std::optional<QByteArray> ProfileWrite(const QByteArray& file, const QByteArray& section,
                                       const QByteArray& key, const QByteArray& value);

} // namespace tickwin::common
