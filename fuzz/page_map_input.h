#pragma once
// Hostile bytes as the settings file the page map is read from, and the map that gives walked
// over a page laid out by it.

#include <QByteArrayView>

namespace tickwin::fuzz {

// The whole tickwin.ini. Aborts when a value of the map leaves its key's range, a label is
// empty, the map differs from the keys read one at a time, reading writes the file, or the walk
// misses what the map points at.
void FuzzPageMap(QByteArrayView input);

} // namespace tickwin::fuzz
