#pragma once
// A quote list window filled with sample quotes, for screenshots and the snapshots tool.

#include "monitor/sub_form.h"

#include <memory>

namespace tickwin::monitor {

// Laid out from the settings as they are now, for four codes, logged in; not yet shown
// (unless the topmost option shows it at load, as it does in the program).
std::unique_ptr<SubForm> MakeSampleSubForm(const QString& folder, const common::Clock& clock);

} // namespace tickwin::monitor
