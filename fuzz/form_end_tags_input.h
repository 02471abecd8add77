#pragma once
// Hostile source and hidden ranges for the rescan that finds where a page closes its forms.

#include <QByteArrayView>

namespace tickwin::fuzz {

// The first line: hidden ranges, "BEGIN-END" words separated by spaces ("BEGIN-" runs to the end;
// other words are left out); the rest: the source. Aborts when the end tags found are not those
// of a plain scan that checks every offset against every range.
void FuzzFormEndTags(QByteArrayView input);

} // namespace tickwin::fuzz
