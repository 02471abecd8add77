#include "windows/focus_highlight.h"

#include "common/colours.h"
#include "common/control_look.h"

#include <QFocusEvent>
#include <QWidget>

namespace tickwin::windows {

using common::BackColour;
using common::ForeColour;
using common::kNavy;
using common::kWhite;
using common::SetBackColour;
using common::SetBackColourValue;
using common::SetForeColour;
using common::SetForeColourValue;

void FocusHighlight::add(QWidget* box, QWidget* panel, QWidget* caption) {
    m_groups.insert(box, {panel, caption, BackColour(panel), ForeColour(caption)});
    box->installEventFilter(this);
}

// Qt delivers the old box's focus-out before the new box's focus-in. The focus leaving with its
// window (another window activated, a menu) is no loss of focus to the user: the group stays lit.
bool FocusHighlight::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const auto group = m_groups.constFind(watched);
    if (group == m_groups.cend())
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (event->type() == QEvent::FocusOut) {
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            m_lit == watched) {
            restore(*group);
            m_lit = nullptr;
        }
        return false;
    }
    if (m_lit == watched)
        return false;
    // A move made while the window was inactive brings no focus-out of the old box.
    if (m_lit)
        restore(m_groups.value(m_lit));
    light(*group);
    m_lit = watched;
    return false;
}

void FocusHighlight::light(const Group& group) const {
    SetBackColourValue(group.panel, kNavy);
    SetForeColourValue(group.caption, kWhite);
}

void FocusHighlight::restore(const Group& group) const {
    SetBackColour(group.panel, group.panelBack);
    SetForeColour(group.caption, group.captionFore);
}

} // namespace tickwin::windows
