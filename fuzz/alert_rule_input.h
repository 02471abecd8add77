#pragma once
// Hostile text as an alert rule: as the settings file stores it and as the alert dialog's three
// fields give it. What is read must be written so that it reads back the same.

#include <QByteArrayView>

namespace tickwin::fuzz {

// UTF-8: the whole input as a stored rule, and its first three lines as the dialog's fields.
// Aborts when a rule does not survive its own writing or a crossing is reported twice.
void FuzzAlertRule(QByteArrayView input);

} // namespace tickwin::fuzz
