// A settings key read by the reader of another kind: built twice by CTest, with the key's own
// kind, which must build, and with TICKWIN_WRONG_KIND, which must not (a check value as twips).
#include "common/setting_keys.h"
#include "common/setting_reader.h"

int ReadPlace(const tickwin::common::Settings& settings) {
#ifdef TICKWIN_WRONG_KIND
    return settings.twips(tickwin::common::keys::HistoryOn);
#else
    return settings.twips(tickwin::common::keys::SubFormTop);
#endif
}
