#pragma once
// The login indicator of the quote list window: whether the quotes come from a logged-in session.

#include <QString>

namespace tickwin::monitor {

class SubForm;

inline const QString kLoggedInCaption = QStringLiteral(u"ログイン中");
inline const QString kNotLoggedInCaption = QStringLiteral(u"未ログイン");

// Only "OK" counts as logged in.
void ShowLoginStatus(SubForm& form, const QString& loginStatus);

} // namespace tickwin::monitor
