#pragma once
// The judgements `tickwin-cli doctor` makes about a live page, as pure functions: where the
// stock's name is, whether a text is a near variant of a label that went missing, and the
// command that would set a page-map value.

#include "broker/quote_walk.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tickwin::broker {

// The text standing next to the code in one text (a title, a heading, a table row): the piece
// before the code up to a tab, line feed or bar, without the brackets and separators around the
// code, else the piece after it. Nothing when the code is not in the text as a number of its own
// or nothing that reads as a name stands beside it.
std::optional<QString> NameNextToCode(const QString& text, const QString& code);

// The elements whose whole text (spaces around it aside) is the name. Nested elements with the
// same text follow one another in document order; of each such run only the last, innermost one
// counts, so each place the name stands at gives one number.
std::vector<qsizetype> NameElements(const std::vector<ElementText>& texts, const QString& name);

// The stock's name as the page shows it: the first candidate beside the code, in the title and
// then in the body's elements from the shortest text up, that is the whole text of some
// element. Empty when there is none.
QString FindStockName(const QString& title, const std::vector<ElementText>& texts,
                      const QString& code);

// A text that is not the label but the same after width and spaces are set aside (compatibility
// forms folded, every space removed), or that adds a short suffix without digits to it, such
// as "(円)". A value cell that begins with its label ("現在値 3,150") is not near: its rest holds
// digits.
bool IsNearLabel(const QString& label, const QString& text);
// The same for the notice, whose variants are only width and spaces: a suffix would be a
// different notice.
bool IsNearNotice(const QString& notice, const QString& text);
// The distinct texts near the label, in the order of their first element.
QStringList NearTexts(const QString& label, const std::vector<ElementText>& texts, bool notice);

} // namespace tickwin::broker
