// The preferences the formatters follow. Time format, date order and year
// numbering are the formatter's own copies, refreshed by LoadDateTimePrefs;
// the angle, temperature and speed words are read when a text is made.
#pragma once

#include "toolbox/mactypes.h"

struct CFormatPrefs {
    SInt32 timeFormat = 1;  // 1 twelve hours with AM/PM, 2 twenty-four hours
    SInt32 dateOrder = 1;   // 1..6
    SInt32 astronomicalYears = 0;
};

extern CFormatPrefs gFormatPrefs;

// Copies the time and date words of the global preferences.
void LoadDateTimePrefs();

// Word at a byte offset of the global preferences record (0 when there is none).
SInt32 FormatPreferenceWord(SInt16 offset);

// The preferences record's 64 words, handed over by the code that allocates
// the global records (null: every word reads 0, the formatters' defaults).
void SetFormatPreferenceRecord(const SInt32 *words);
const SInt32 *GetFormatPreferenceRecord();

// Preference word offsets read by the formatters.
enum : SInt16 {
    kPrefClock = 80,
    kPrefDateOrder = 88,
    kPrefYearNumbering = 92,
    kPrefRAFormat = 120,
    kPrefDegreesFormat = 140,
    kPrefTemperature = 152,
    kPrefVelocity = 156,
};

// The value of an angle-format word that asks for decimal degrees.
constexpr SInt32 kDecimalDegreesFormat = 4;
