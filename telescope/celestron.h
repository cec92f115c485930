// Celestron hand controllers: the hexadecimal text protocol (Ultima 2000,
// NexStar 5i/8i, NexStar 8/11 GPS) and the binary protocol of the NexStar 5
// and 8. Both pass angles as 16-bit fractions of a turn.
#pragma once

#include "telescope/telescope_records.h"

UInt16 RaToFraction(SInt32 ra);
UInt16 DecToFraction(SInt32 dec);
SInt32 FractionToRa(UInt16 f);
SInt32 FractionToDec(UInt16 f);

// Hexadecimal digits up to the terminating zero; 0 on any other character
// (or more than 8 digits), 1 with the value otherwise (0 for an empty text).
int ParseHexWord(const char *text, UInt32 *value);

void SlewCelestron(CTelCon *state, SInt32 ra, SInt32 dec);
void AlignCelestron(CTelCon *state, SInt32 ra, SInt32 dec);
void PollCelestron(CTelCon *state);
void PollNexStar(CTelCon *state);
void SlewNexStar(CTelCon *state, SInt32 ra, SInt32 dec);

// Forget the poll timers (a new connection starts afresh).
void ResetCelestronPolls();
SInt16 NexStarUnansweredCount();
