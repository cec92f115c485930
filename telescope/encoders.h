// Controllers that only report where the telescope points: encoder boxes
// (raw axis counts, turned into coordinates from a reference set by an
// align) and setting-circle computers (decimal right ascension and
// declination).
#pragma once

#include "telescope/telescope_records.h"

void SendEncoderQuery();
void ReadEncoderReply();
// Feeds received bytes into the line buffer; 1 when a count changed.
int ParseEncoderCounts(CTelCon *state, long count, const unsigned char *bytes);
void PollEncoders(CTelCon *state);
void SendEncoderRatios();
// The "Z" command for two ratios; its length (16), or 0 when a ratio does
// not fit the command's six-character fields. buffer holds 32 bytes.
int FormatEncoderRatios(SInt32 ratioA, SInt32 ratioB, char *buffer);
void SetEncoderReference(CTelCon *state, SInt32 ra, SInt32 dec);
void FlipEncoderDirection(CTelCon *state);
void PollSerialDsc(CTelCon *state);

// The position the counts give (steps 4 to 6 of a poll), for the poll and
// the tests; false when a ratio is 0 (no position can be made).
bool EncoderPosition(CTelCon *state, UInt32 nowTicks, SInt32 *ra, SInt32 *dec);

// A new connection starts with an empty line and fresh timers.
void ResetEncoderState();

// A version reply ('V' or 'v' within the first 32 bytes received) names the
// controller: its first 6 characters become the version text, and an
// encoder box is asked to identify itself at its next poll ("H"), whose
// answer the poll after that takes as the connect reply.
void NoteControllerVersion(long count);
