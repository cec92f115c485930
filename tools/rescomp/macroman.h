// Text of the resource file is Mac Roman; definitions are written in UTF-8.
#pragma once

#include <string>

// Converts UTF-8 to Mac Roman. Returns false, with a message in *error,
// for bytes that are not UTF-8 or characters Mac Roman does not have.
bool Utf8ToMacRoman(const std::string &utf8, std::string *out, std::string *error);
