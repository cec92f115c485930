#include "toolkit/formatprefs.h"

#include "app/preferences.h"

CFormatPrefs gFormatPrefs;

SInt32 FormatPreferenceWord(SInt16 offset)
{
    // The record is 256 bytes of 32-bit words.
    if (offset < 0 || offset > 252 || offset % 4 != 0)
        return 0;
    return PreferenceWord(offset);
}

void LoadDateTimePrefs()
{
    gFormatPrefs.timeFormat = FormatPreferenceWord(kPrefClock);
    gFormatPrefs.dateOrder = FormatPreferenceWord(kPrefDateOrder);
    gFormatPrefs.astronomicalYears = FormatPreferenceWord(kPrefYearNumbering);
}
