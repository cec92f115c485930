// Mac Roman, the character set of the program's text, and Unicode.
#pragma once

#include <cstdint>
#include <string>

// The Unicode character of a Mac Roman byte (0x00-0x7F are ASCII).
uint32_t MacRomanToUnicode(uint8_t c);
// The Mac Roman byte of a Unicode character, or 0 when Mac Roman has none.
uint8_t UnicodeToMacRoman(uint32_t u);
// Whole strings; characters without a Mac Roman byte become '?'. Line ends
// stay as they are (CR in Mac Roman, as the program writes them).
std::string MacRomanToUtf8(const unsigned char *text, size_t count);
std::string Utf8ToMacRoman(const std::string &utf8);
// Appends one Unicode character to a UTF-8 string.
void AppendUtf8(std::string &out, uint32_t u);
// Reads the UTF-8 character that starts at utf8[i] into *u and returns its
// length in bytes, or 0 when the bytes there are not a whole UTF-8 character.
size_t DecodeUtf8(const std::string &utf8, size_t i, uint32_t *u);
