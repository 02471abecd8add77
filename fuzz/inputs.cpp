/*
 * One fixed table ties a kind's name to its function and its need for widgets; the lookup and the
 * usage text both walk it, so a new row reaches both.
 */
#include "fuzz/inputs.h"

#include "fuzz/alert_rule_input.h"
#include "fuzz/form_end_tags_input.h"
#include "fuzz/history_line_input.h"
#include "fuzz/page_input.h"
#include "fuzz/page_map_input.h"
#include "fuzz/settings_input.h"

#include <QStringList>

namespace tickwin::fuzz {
namespace {

constexpr FuzzInput kInputs[] = {
    {"page", FuzzPage, false},
    {"settings", FuzzSettings, true},
    {"page_map", FuzzPageMap, false},
    {"alert_rule", FuzzAlertRule, false},
    {"history_line", FuzzHistoryLine, false},
    {"form_end_tags", FuzzFormEndTags, false},
};

} // namespace

// The pointer leads into the static table, so it stays valid and is not for the caller to free.
const FuzzInput* FindFuzzInput(QStringView kind) {
    for (const FuzzInput& input : kInputs) {
        if (kind == QLatin1String(input.kind))
            return &input;
    }
    return nullptr;
}

QString FuzzKinds() {
    QStringList kinds;
    for (const FuzzInput& input : kInputs)
        kinds << QLatin1String(input.kind);
    return kinds.join(u'|');
}

} // namespace tickwin::fuzz
