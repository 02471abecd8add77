#pragma once
// Hostile bytes as a history file's lines: what decodes must encode to a line that decodes to
// the same read again.

#include <QByteArrayView>

namespace tickwin::fuzz {

// UTF-8: each line as the file reader splits them, and the whole input as one text. Aborts when
// a decoded read does not survive its own encoding.
void FuzzHistoryLine(QByteArrayView input);

} // namespace tickwin::fuzz
