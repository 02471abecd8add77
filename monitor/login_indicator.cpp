/*
 * Sets the caption and the fill colour from one comparison, so the two always agree; an empty
 * status shows as not logged in, in light red.
 */
#include "monitor/login_indicator.h"

#include "broker/quote_walk.h"
#include "common/colours.h"
#include "common/shape_widget.h"
#include "monitor/sub_form.h"

#include <QLabel>

namespace tickwin::monitor {

void ShowLoginStatus(SubForm& form, const QString& loginStatus) {
    const bool loggedIn = loginStatus == broker::kLoggedIn;
    form.loginLabel()->setText(loggedIn ? kLoggedInCaption : kNotLoggedInCaption);
    form.loginShape()->setFillColour(
        common::ColourFromValue(loggedIn ? common::kLightCyan : common::kLightRed));
}

} // namespace tickwin::monitor
