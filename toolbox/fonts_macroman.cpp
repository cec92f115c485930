// The Mac Roman table: bytes 0x80 to 0xFF and their Unicode characters.
#include "toolbox/fonts_macroman.h"

#include <array>

namespace {

// Converts between Mac Roman bytes, Unicode characters and UTF-8 text, keeping no state. ASCII
// passes straight through; higher bytes use this table, indexed by the byte less 0x80, so its
// order is the encoding itself. Going to Unicode is an index, coming back a search. The string
// converters loop over the single-character functions, which report failure as 0, and
// Utf8ToMacRoman turns that into '?'.
constexpr std::array<uint16_t, 128> kHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

}  // namespace

uint32_t MacRomanToUnicode(uint8_t c) { return c < 0x80 ? c : kHigh[c - 0x80]; }

// Returns 0 for a character outside the table, but also for character 0, so callers must tell the
// two apart. 0x20AC sits at entry 0x5B and gives 0xDB.
uint8_t UnicodeToMacRoman(uint32_t u)
{
    if (u < 0x80) return uint8_t(u);
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u) return uint8_t(0x80 + i);
    return 0;
}

void AppendUtf8(std::string &out, uint32_t u)
{
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        // Six bits go into each continuation byte: 0x2022 becomes E2 80 A2.
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

std::string MacRomanToUtf8(const unsigned char *text, size_t count)
{
    std::string out;
    // Exact for pure ASCII; higher bytes take two or three bytes each and make the string grow.
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) AppendUtf8(out, MacRomanToUnicode(text[i]));
    return out;
}

// Returns the bytes used, or 0 at the end of the text or on a malformed sequence, leaving *u
// untouched.
size_t DecodeUtf8(const std::string &utf8, size_t i, uint32_t *u)
{
    size_t n = utf8.size();
    if (i >= n) return 0;
    uint8_t c = uint8_t(utf8[i]);
    size_t len;
    uint32_t v;
    if (c < 0x80) len = 1, v = c;
    else if (c >= 0xC0 && c < 0xE0) len = 2, v = c & 0x1F;
    else if (c >= 0xE0 && c < 0xF0) len = 3, v = c & 0x0F;
    else if (c >= 0xF0 && c < 0xF8) len = 4, v = c & 0x07;
    else return 0;  // a stray continuation byte or no UTF-8 lead byte at all
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + len > n) return 0;
    for (size_t k = 1; k < len; ++k) {
        uint8_t b = uint8_t(utf8[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        v = (v << 6) | (b & 0x3F);
    }
    *u = v;
    return len;
}

std::string Utf8ToMacRoman(const std::string &utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        uint32_t u = 0;
        size_t len = DecodeUtf8(utf8, i, &u);
        // Skips just one byte, so a good character after a broken sequence survives: E2 followed
        // by 'A' gives "?A".
        if (len == 0) {
            out += '?';
            ++i;
            continue;
        }
        uint8_t m = u < 0x80 ? uint8_t(u) : UnicodeToMacRoman(u);
        // The test on u keeps a real zero character apart from a failed search. An unmapped
        // character gives one '?' however many bytes it took.
        out += (u < 0x80 || m) ? char(m) : '?';
        i += len;
    }
    return out;
}
