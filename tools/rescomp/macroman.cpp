/*
 * Converts definition text one code point at a time, stopping at the first sequence or character
 * it cannot express.
 */
#include "macroman.h"

#include "toolbox/fonts_macroman.h"

#include <cstdint>
#include <cstdio>

namespace {

int ToMacRoman(uint32_t cp)
{
    if (cp < 0x80) return int(cp);
    // Zero counts as no mapping here, which is unambiguous because U+0000 has already returned
    // above.
    if (uint8_t m = UnicodeToMacRoman(cp)) return m;
    // The older assignment of 0xDB, the currency sign, is still found in texts.
    if (cp == 0x00A4) return 0xDB;
    return -1;
}

}  // namespace

bool Utf8ToMacRoman(const std::string &utf8, std::string *out, std::string *error)
{
    // On failure *out keeps the characters converted so far, so use it only after true.
    out->clear();
    size_t i = 0;
    while (i < utf8.size()) {
        uint32_t cp = 0;
        size_t len = DecodeUtf8(utf8, i, &cp);
        if (len == 0) {
            *error = "text is not UTF-8 (use \\xNN for raw bytes)";
            return false;
        }
        int m = ToMacRoman(cp);
        if (m < 0) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "character U+%04X has no Mac Roman code", unsigned(cp));
            *error = buf;
            return false;
        }
        out->push_back(char(m));
        i += len;
    }
    return true;
}
