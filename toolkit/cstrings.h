// Small routines for the program's NUL-terminated and length-prefixed
// strings: copying, trimming, clearing and case-blind matching.
#pragma once

#include "toolbox/mactypes.h"

// Copies a length-prefixed string with its length byte.
void CopyPString(StringPtr dest, ConstStringPtr src);

// Trailing spaces become NUL bytes; the N form looks only at the first n bytes.
void TrimTrailingBlanksN(char *s, SInt32 n);
void TrimTrailingBlanks(char *s);

void ZeroBytes(void *p, SInt32 n);
void ZeroBytesShort(void *p, SInt16 n);

Boolean EqualCStrings(const char *a, const char *b);

// True when every byte of a equals the byte of b at the same place, or
// differs from it only in bit 0x20 (ASCII letter case). An empty a matches;
// b ending first does not.
Boolean MatchPrefixNoCase(const char *a, const char *b);

// MatchPrefixNoCase of word tried at the text offsets 0..n (never beyond the
// text's end).
Boolean ContainsSubstring(const char *word, const char *text, SInt32 n);

// The same, where the match stands alone: preceded by the text start, a
// blank, a double quote, an apostrophe, a comma or a hyphen, and followed by
// the end or one of those.
Boolean ContainsWholeWord(const char *word, const char *text, SInt32 n);
