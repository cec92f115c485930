// The decimals rule of the real-number routines, as text. The drawing forms
// live in textdrawing.h.
#pragma once

#include <string>

#include "toolbox/mactypes.h"

// prefix, value with N decimals, suffix (either may be null). N = 0..9 gives
// N decimals (larger N gives 9); a negative N rounds the value to a multiple
// of 10^-N (at most 10^9) and prints no decimals.
SInt16 FormatRealDecimals(char *buffer, SInt32 size, const char *prefix, double value, SInt16 decimals,
                          const char *suffix);

// The value with N decimals (the same rule), as a string.
std::string RealDecimalsText(double value, SInt16 decimals);

// value with N significant digits (%G, N pinned to 0..9) and a suffix.
SInt16 FormatRealSigDigits(char *buffer, SInt32 size, double value, SInt16 digits, const char *suffix);
