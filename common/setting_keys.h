#pragma once
// Every key of the settings file, declared once with its kind: the key table. Its entries (section,
// name, default, range) are in setting_keys.cpp; readers (common/setting_reader.h) and writers
// (common/setting_writes.h) take these keys, so no other code spells a section or key name or a
// default of its own.

#include "common/setting_key.h"

#include <span>

namespace tickwin::common {

// The names of the keys with their kinds, in the order the settings file presents them: USER,
// DEFAULT, MEIGARA, BROKER, ALERT, MARKET, HOLDING. Each is defined, and listed in
// AllSettingKeys(), by setting_keys.cpp.
// clang-format off
#define TICKWIN_SETTING_KEY_NAMES(KEY)                                                            \
    /* USER */                                                                                    \
    KEY(BackColor, Colour) KEY(FontColor, Colour) KEY(NLabelColor, Colour)                        \
    KEY(GLabelColor, Colour) KEY(SleepTime, Seconds) KEY(ViewDekidaka, CheckValue)                \
    KEY(FormView, CheckValue) KEY(SubFormTop, Twips) KEY(SubFormLeft, Twips)                      \
    KEY(ToukaSyoriOn, CheckValue) KEY(ToukaSyoriRitu, Percentage)                                 \
    /* USER, beyond the design: "1" keeps a history file of every good read */                   \
    KEY(HistoryOn, CheckValue)                                                                    \
    /* USER, beyond the design: "1" once the login is kept in the desktop's keyring */            \
    KEY(KeyringLogin, CheckValue)                                                                 \
    /* USER, beyond the design: 1 or 2 colours the day's rise and fall, 0 keeps the data colour */ \
    KEY(RiseFallColours, Integer)                                                                 \
    /* DEFAULT: the factory colours */                                                            \
    KEY(DefaultBackColor, Colour) KEY(DefaultFontColor, Colour) KEY(DefaultNLabelColor, Colour)   \
    KEY(DefaultGLabelColor, Colour)                                                               \
    /* MEIGARA: MEIGARA1 to MEIGARA8 */                                                           \
    KEY(Meigara, StockCode)                                                                       \
    /* BROKER: where the gateway is, and the layout of its pages */                               \
    KEY(Host, Host) KEY(CaFile, File) KEY(PageTimeout, Seconds) KEY(NameElement, Integer)         \
    KEY(NameElementLoggedIn, Integer) KEY(PriceLabel, Text) KEY(ChangeLabel, Text)                \
    KEY(VolumeLabel, Text) KEY(DelayNotice, Text) KEY(QuoteFormIndex, Integer)                    \
    KEY(LoginFormIndex, Integer) KEY(MaintenanceBelow, Integer) KEY(LoggedInFrom, Integer)        \
    KEY(UserIdField, Text) KEY(PasswordField, Text)                                               \
    /* ALERT: one key a stock code, its alert limits; a missing key means no alert */             \
    KEY(Alert, AlertRule)                                                                         \
    /* MARKET: the exchange's hours and days where they differ from the built-in calendar, and */ \
    /* whether the cycle rests outside them */                                                    \
    KEY(Sessions, Sessions) KEY(ClosedDays, DateList) KEY(OpenDays, DateList)                     \
    KEY(QuietOutsideHours, CheckValue)                                                            \
    /* HOLDING: one key a stock code, its shares and cost; a missing key means no holding */      \
    KEY(Holding, Holding)
// clang-format on

namespace keys {
#define TICKWIN_DECLARE_SETTING_KEY(name, kind) extern const Key<SettingKind::kind> name;
TICKWIN_SETTING_KEY_NAMES(TICKWIN_DECLARE_SETTING_KEY)
#undef TICKWIN_DECLARE_SETTING_KEY
} // namespace keys

// Every key in the order the settings file presents them.
std::span<const SettingKey* const> AllSettingKeys();

} // namespace tickwin::common
