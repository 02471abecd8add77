#include "common/setting_keys.h"

#include "common/code_boxes.h"

#include <type_traits>

#ifndef TICKWIN_GATEWAY_HOST
// A build may define its own value. It has to be a plain string literal, because the table joins
// it to an empty u"" literal to make UTF-16 text.
#define TICKWIN_GATEWAY_HOST "127.0.0.1:8443"
#endif

namespace tickwin::common {

namespace {

// Element numbers and counts within what a page can hold, form indices within what a page has.
constexpr int kMaxElements = 1000000;
constexpr int kMaxForms = 1000;

// The first start's colours, each written to USER and to DEFAULT.
constexpr const char16_t* kFirstBackColor = u"16744576";
constexpr const char16_t* kFirstFontColor = u"-2147483630";
constexpr const char16_t* kFirstNLabelColor = u"5633277";
constexpr const char16_t* kFirstGLabelColor = u"8893918";

constexpr SettingKey Colour(const char* section, const char16_t* key, const char16_t* first) {
    SettingKey entry{section, key, nullptr};
    entry.firstStart = first;
    return entry;
}

} // namespace

// Each key once: its name in keys:: and its entry. The definitions and the list of all keys are
// both made from these lines, so no key can be left out of the list; a key the header declares and
// these lines leave out is not defined, and the key table's test, which names every key, does not
// link.
#define TICKWIN_SETTING_KEYS(KEY)                                                                  \
    KEY(BackColor, Colour("USER", u"BackColor", kFirstBackColor))                                  \
    KEY(FontColor, Colour("USER", u"FontColor", kFirstFontColor))                                  \
    KEY(NLabelColor, Colour("USER", u"NLabelColor", kFirstNLabelColor))                            \
    KEY(GLabelColor, Colour("USER", u"GLabelColor", kFirstGLabelColor))                            \
    KEY(SleepTime, {"USER", u"SleepTime", u"120"})                                                 \
    KEY(ViewDekidaka, {"USER", u"ViewDekidaka", u"1"})                                             \
    KEY(FormView, {"USER", u"FormView", u"1"})                                                     \
    KEY(SubFormTop, {"USER", u"SubForm_TOP", u"5940"})                                             \
    KEY(SubFormLeft, {"USER", u"SubForm_LEFT", u"4065"})                                           \
    KEY(ToukaSyoriOn, {"USER", u"ToukaSyori_ON", u"1"})                                            \
    KEY(ToukaSyoriRitu, {"USER", u"ToukaSyori_Ritu", u"80", 0, 100})                               \
    KEY(HistoryOn, {"USER", u"HistoryOn", u"0"})                                                   \
    KEY(KeyringLogin, {"USER", u"KeyringLogin", u"0"})                                             \
    /* 0 off, 1 a rise red and a fall green (the exchange's board), 2 the reverse. */              \
    KEY(RiseFallColours, {"USER", u"RiseFallColours", u"0", 0, 2})                                 \
    KEY(DefaultBackColor, Colour("DEFAULT", u"BackColor", kFirstBackColor))                        \
    KEY(DefaultFontColor, Colour("DEFAULT", u"FontColor", kFirstFontColor))                        \
    KEY(DefaultNLabelColor, Colour("DEFAULT", u"NLabelColor", kFirstNLabelColor))                  \
    KEY(DefaultGLabelColor, Colour("DEFAULT", u"GLabelColor", kFirstGLabelColor))                  \
    /* A missing code empties its box. */                                                          \
    KEY(Meigara, {"MEIGARA", u"MEIGARA%1", u"", 0, 0, 1, kCodeBoxes})                              \
    KEY(Host, {"BROKER", u"Host", u"" TICKWIN_GATEWAY_HOST})                                       \
    KEY(CaFile, {"BROKER", u"CaFile", u""})                                                        \
    /* In seconds and fractions, above 0 and below a day. */                                       \
    KEY(PageTimeout, {"BROKER", u"PageTimeout", u"30", 0, 86400})                                  \
    KEY(NameElement, {"BROKER", u"NameElement", u"265", 0, kMaxElements})                          \
    KEY(NameElementLoggedIn, {"BROKER", u"NameElementLoggedIn", u"282", 0, kMaxElements})          \
    KEY(PriceLabel, {"BROKER", u"PriceLabel", u"現在値"})                                          \
    KEY(ChangeLabel, {"BROKER", u"ChangeLabel", u"前日比"})                                        \
    KEY(VolumeLabel, {"BROKER", u"VolumeLabel", u" 出来高"})                                       \
    KEY(DelayNotice, {"BROKER", u"DelayNotice", u"株価：20分ディレイ   "})                         \
    KEY(QuoteFormIndex, {"BROKER", u"QuoteFormIndex", u"1", 0, kMaxForms})                         \
    KEY(LoginFormIndex, {"BROKER", u"LoginFormIndex", u"1", 0, kMaxForms})                         \
    KEY(MaintenanceBelow, {"BROKER", u"MaintenanceBelow", u"60", 0, kMaxElements})                 \
    KEY(LoggedInFrom, {"BROKER", u"LoggedInFrom", u"301", 1, kMaxElements})                        \
    KEY(UserIdField, {"BROKER", u"UserIdField", u"user_id"})                                       \
    KEY(PasswordField, {"BROKER", u"PasswordField", u"user_password"})                             \
    /* Named by the stock code: ALERT/4755. */                                                     \
    KEY(Alert, {"ALERT", u"%1", u""})                                                              \
    /* Absent: the built-in sessions, which depend on the date. */                                 \
    KEY(Sessions, {"MARKET", u"Sessions", nullptr})                                                \
    KEY(ClosedDays, {"MARKET", u"ClosedDays", u""})                                                \
    KEY(OpenDays, {"MARKET", u"OpenDays", u""})                                                    \
    KEY(QuietOutsideHours, {"MARKET", u"QuietOutsideHours", u"0"})                                 \
    /* Named by the canonical code: HOLDING/0123; its form and limits are those of holdings/. */   \
    KEY(Holding, {"HOLDING", u"%1", nullptr})

namespace keys {
// The kind is the one the header declares the key with.
#define TICKWIN_DEFINE_SETTING_KEY(name, ...)                                                      \
    const std::remove_cvref_t<decltype(name)> name{SettingKey(__VA_ARGS__)};
TICKWIN_SETTING_KEYS(TICKWIN_DEFINE_SETTING_KEY)
#undef TICKWIN_DEFINE_SETTING_KEY
} // namespace keys

namespace {

// Pointers to the constants themselves, so an entry found through this array has the same address
// as its name in keys::. The order of the lines above is also the order of the search.
const SettingKey* const kAll[] = {
#define TICKWIN_LIST_SETTING_KEY(name, ...) &keys::name,
    TICKWIN_SETTING_KEYS(TICKWIN_LIST_SETTING_KEY)
#undef TICKWIN_LIST_SETTING_KEY
};

} // namespace

std::span<const SettingKey* const> AllSettingKeys() {
    return kAll;
}

} // namespace tickwin::common
