#pragma once
// Hostile page bytes through everything the program does with a page it loaded: the parse, the
// innerText of every element, the quote reader's walk, the row captions cut from its record,
// the login's element counts and form filling, and the form submission built from the page.

#include <QByteArrayView>

namespace tickwin::fuzz {

// The first byte picks the charset the page's header names (none, Shift_JIS, UTF-8, one we do
// not know); the rest are the page's bytes. Aborts when a result breaks a rule the reader keeps.
void FuzzPage(QByteArrayView input);

} // namespace tickwin::fuzz
