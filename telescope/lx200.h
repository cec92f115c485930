// The LX200 command set: position polling, go-to, synchronise, site and
// clock, precision and timed hand moves. Angles in microdegrees.
#pragma once

#include "telescope/telescope_records.h"

// The first reply byte minus '0', or 0 when nothing came within 12 tries
// 10 ticks apart; *answered tells the two kinds of 0 apart.
SInt16 WaitForLX200Reply(Boolean *answered = nullptr);
// One reply, when bytes are waiting: all of them read and logged, and the
// first byte minus '0' in result, the number of bytes in count when asked.
// False when nothing has come.
bool TakeLX200Reply(SInt16 *result, long *count = nullptr);

// The set-position commands for the state's controller and precision;
// return the length. buffer holds at least 32 bytes.
int FormatLX200RA(const CTelCon *state, SInt32 ra, char *buffer);
int FormatLX200Dec(const CTelCon *state, SInt32 dec, char *buffer);

// 1 when the text has the reply form of the precision (hpMode 2 high).
int ParseLX200RA(const char *text, SInt16 hpMode, SInt32 *ra);
int ParseLX200Dec(const char *text, SInt16 hpMode, SInt32 *dec);

void SlewLX200(CTelCon *state, SInt32 ra, SInt32 dec);
void AlignLX200(CTelCon *state, SInt32 ra, SInt32 dec);
void PollLX200(CTelCon *state);
void SendLongitudeLatitude(CTelCon *state);
void SendTimeAndDate(CTelCon *state);
SInt16 ToggleLX200Precision(CTelCon *state, SInt16 item);
void MoveLX200(CTelCon *state, SInt16 arrow);

// The site and clock commands, for the sequences above and the tests.
// The zone as minutes to add to local time for universal time.
int FormatLX200Zone(SInt32 minutesToAdd, char *buffer);
int FormatLX200Longitude(SInt32 siteLongitude, char *buffer);
int FormatLX200Latitude(SInt32 siteLatitude, char *buffer);
int FormatLX200Date(SInt32 year, SInt32 month, SInt32 day, char *buffer);

// Which position query the next poll sends (0 right ascension).
void ResetLX200Poll();
