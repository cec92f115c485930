/*
 * Changes and tests single bits or whole masks of a caller's 32-bit word, and reverses byte order
 * in place; a null pointer is ignored throughout.
 */
#include "toolkit/flagwords.h"

#include <algorithm>

static bool ValidBit(SInt16 n) { return n >= 0 && n < 32; }

void SetFlagBit(SInt32 *word, SInt16 n)
{
    // The shift is done unsigned so that bit 31, the sign bit, can be set like the others.
    if (word != nullptr && ValidBit(n)) *word = SInt32(UInt32(*word) | (1u << n));
}

void ClearFlagBit(SInt32 *word, SInt16 n)
{
    if (word != nullptr && ValidBit(n)) *word = SInt32(UInt32(*word) & ~(1u << n));
}

void ToggleFlagBit(SInt32 *word, SInt16 n)
{
    if (word != nullptr && ValidBit(n)) *word = SInt32(UInt32(*word) ^ (1u << n));
}

Boolean TestFlagBit(SInt32 word, SInt16 n) { return ValidBit(n) && (UInt32(word) & (1u << n)) != 0; }

void SetFlagMask(SInt32 *word, Boolean on, SInt32 mask)
{
    if (word == nullptr) return;
    if (on) *word |= mask;
    else *word &= ~mask;
}

void ToggleFlagMask(SInt32 *word, SInt32 mask)
{
    if (word == nullptr) return;
    // One set bit is enough to clear them all: word 5 with mask 3 becomes 4, and a second call
    // makes it 7.
    if ((*word & mask) == 0) *word |= mask;
    else *word &= ~mask;
}

static void ReverseBytes(void *value, int n)
{
    if (value == nullptr) return;
    auto *p = static_cast<unsigned char *>(value);
    std::reverse(p, p + n);
}

void SwapBytes16(void *value) { ReverseBytes(value, 2); }
void SwapBytes32(void *value) { ReverseBytes(value, 4); }
void SwapBytes64(void *value) { ReverseBytes(value, 8); }
