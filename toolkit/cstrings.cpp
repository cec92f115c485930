/*
 * Copies, trims, clears and compares strings byte by byte, checking for null pointers before
 * touching memory. Both searches try MatchPrefixNoCase at successive offsets, with LastOffset
 * keeping them inside the text.
 */
#include "toolkit/cstrings.h"

#include <cstring>

void CopyPString(StringPtr dest, ConstStringPtr src)
{
    if (dest == nullptr || src == nullptr) return;
    // The length byte counts too, so dest needs room for up to 256 bytes. The two strings may
    // overlap.
    std::memmove(dest, src, size_t(src[0]) + 1);
}

void TrimTrailingBlanksN(char *s, SInt32 n)
{
    if (s == nullptr || n <= 0) return;
    // The text may fill all n bytes without a NUL: four bytes holding AB and two spaces become AB
    // and two NULs.
    SInt32 len = 0;
    while (len < n && s[len] != 0) len++;
    while (len > 0 && s[len - 1] == ' ') s[--len] = 0;
}

void TrimTrailingBlanks(char *s)
{
    if (s == nullptr) return;
    size_t len = std::strlen(s);
    while (len > 0 && s[len - 1] == ' ') s[--len] = 0;
}

void ZeroBytes(void *p, SInt32 n)
{
    if (p != nullptr && n > 0) std::memset(p, 0, size_t(n));
}

void ZeroBytesShort(void *p, SInt16 n) { ZeroBytes(p, n); }

Boolean EqualCStrings(const char *a, const char *b)
{
    if (a == nullptr || b == nullptr) return a == b;
    return std::strcmp(a, b) == 0;
}

Boolean MatchPrefixNoCase(const char *a, const char *b)
{
    if (a == nullptr) return true;
    if (b == nullptr) return *a == 0;
    for (; *a != 0; a++, b++) {
        // A space differs from the terminator only in bit 0x20, so the end of
        // b has to be caught before the case-blind comparison.
        if (*b == 0) return false;
        // The mask ignores bit 0x20 for every byte, not just letters, so '@' also matches '`'.
        if (((UInt8(*a) ^ UInt8(*b)) & ~0x20u) != 0) return false;
    }
    return true;
}

static bool IsWordBoundary(char c) { return c == ' ' || c == '"' || c == '\'' || c == ',' || c == '-'; }

// Offsets 0..n, stopping at the end of the text.
static SInt32 LastOffset(const char *text, SInt32 n)
{
    // The cast comes before the + 1, so the largest n cannot overflow. For "ab" and n = 3 the last
    // offset is 2, the terminator, where only an empty word matches.
    SInt32 len = SInt32(strnlen(text, size_t(n < 0 ? 0 : n) + 1));
    return n < len ? n : len;
}

Boolean ContainsSubstring(const char *word, const char *text, SInt32 n)
{
    if (word == nullptr || text == nullptr || n < 0) return false;
    SInt32 last = LastOffset(text, n);
    for (SInt32 i = 0; i <= last; i++)
        if (MatchPrefixNoCase(word, text + i)) return true;
    return false;
}

Boolean ContainsWholeWord(const char *word, const char *text, SInt32 n)
{
    if (word == nullptr || text == nullptr || n < 0) return false;
    size_t wlen = std::strlen(word);
    SInt32 last = LastOffset(text, n);
    for (SInt32 i = 0; i <= last; i++) {
        if (i > 0 && !IsWordBoundary(text[i - 1])) continue;
        if (!MatchPrefixNoCase(word, text + i)) continue;
        // The match has already passed wlen non-NUL bytes, so this reads at most the text's
        // terminator.
        char after = text[i + SInt32(wlen)];
        if (after == 0 || IsWordBoundary(after)) return true;
    }
    return false;
}
