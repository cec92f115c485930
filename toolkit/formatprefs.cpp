#include "toolkit/formatprefs.h"

CFormatPrefs gFormatPrefs;

static const SInt32 *gPreferenceWords = nullptr;

void SetFormatPreferenceRecord(const SInt32 *words) { gPreferenceWords = words; }

const SInt32 *GetFormatPreferenceRecord() { return gPreferenceWords; }

SInt32 FormatPreferenceWord(SInt16 offset)
{
    // The record is 256 bytes of 32-bit words.
    if (offset < 0 || offset > 252 || offset % 4 != 0) return 0;
    return gPreferenceWords != nullptr ? gPreferenceWords[offset / 4] : 0;
}

void LoadDateTimePrefs()
{
    // Without a record the defaults hold: 12 hours, order 1, historical years.
    if (gPreferenceWords == nullptr) {
        gFormatPrefs = CFormatPrefs{};
        return;
    }
    gFormatPrefs.timeFormat = FormatPreferenceWord(kPrefClock);
    gFormatPrefs.dateOrder = FormatPreferenceWord(kPrefDateOrder);
    gFormatPrefs.astronomicalYears = FormatPreferenceWord(kPrefYearNumbering);
}
