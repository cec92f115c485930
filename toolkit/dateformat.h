// Dates in the six orders of the preferences and times of day on the 12- and
// 24-hour clocks. Format routines write into the caller's buffer (64 bytes
// suffice) and return the characters written.
#pragma once

#include "toolbox/mactypes.h"

// Years at and below 0 read "1 - y B.C." unless astronomical numbering is on.
SInt16 FormatDate(char *buffer, SInt32 year, SInt32 month, SInt32 day);
SInt16 FormatMonthDay(char *buffer, SInt32 month, SInt32 day);

// clock 2 is the 24-hour clock, anything else 12 hours; seconds are shown
// only when withSeconds is 1.
SInt16 FormatTimeOfDay(char *buffer, SInt32 seconds, SInt16 withSeconds, SInt16 clock);
SInt16 FormatTimePref(char *buffer, SInt32 seconds, SInt16 withSeconds);
SInt16 Format24hTime(char *buffer, SInt32 seconds, SInt16 withSeconds);

SInt16 DrawDateJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 year, SInt32 month, SInt32 day);
SInt16 DrawMonthDayJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 month, SInt32 day);
SInt16 DrawTimeJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 seconds, SInt16 withSeconds);
SInt16 DrawTimeHMJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 seconds);
SInt16 Draw24hTimeJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 seconds, SInt16 withSeconds);
SInt16 Draw24hTimeHMJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 seconds);
