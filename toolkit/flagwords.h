// Bits of the program's 32-bit flag words, and byte reversal for the
// big-endian data of Macintosh files.
#pragma once

#include "toolbox/mactypes.h"

// Bit numbers outside 0..31 leave the word alone and test false.
void SetFlagBit(SInt32 *word, SInt16 n);
void ClearFlagBit(SInt32 *word, SInt16 n);
void ToggleFlagBit(SInt32 *word, SInt16 n);
Boolean TestFlagBit(SInt32 word, SInt16 n);

// Sets every bit of mask when on is non-zero, else clears them.
void SetFlagMask(SInt32 *word, Boolean on, SInt32 mask);
// Sets the mask's bits when none of them is set, else clears them.
void ToggleFlagMask(SInt32 *word, SInt32 mask);

// Reverse the bytes of a 2-, 4- or 8-byte value in place.
void SwapBytes16(void *value);
void SwapBytes32(void *value);
void SwapBytes64(void *value);
