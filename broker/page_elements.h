#pragma once
// A page's body elements as the reader sees them, with the places where a rule of the page map
// matches: what `tickwin-cli elements` lists. Pure: texts in, marks out.

#include "broker/page_map.h"
#include "broker/quote_walk.h"

#include <QStringList>
#include <vector>

namespace tickwin::browser {
class Document;
}

namespace tickwin::broker {

// The innerText of every body element, in document order.
std::vector<ElementText> BodyTexts(const browser::Document& document);

// For each element, the map's rules that match there, in a fixed order: "NameElement" and
// "NameElementLoggedIn" at those numbers, "DelayNotice", "PriceLabel" / "ChangeLabel" /
// "VolumeLabel" on a label, and "price" / "change" / "volume" on the element a label takes (the
// last readable one before it, the one right after the volume label).
std::vector<QStringList> MarkPageElements(const std::vector<ElementText>& texts,
                                          const PageMap& map);

// Tabs, line feeds and carriage returns shown as \t, \n and \r (and a backslash as \\), so a
// text fits on one line and reads back unambiguously.
QString OneLineText(const QString& text);

} // namespace tickwin::broker
