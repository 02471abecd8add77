#pragma once
// The buttons of the quote list window clicked as a user clicks them, by their design names.

namespace tickwin::testing {

// Clicks the list window's button of that design name ("Main_Back", "exe_End"); nothing when
// there is no list window, a failed check when it has no such button.
void ClickListButton(const char* objectName);

void ClickBack();
void ClickExit();

} // namespace tickwin::testing
