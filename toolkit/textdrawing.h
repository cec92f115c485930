// Text drawing with the program's one justification rule, and numbers drawn
// as text. just 1 starts the text at h, 0 centres it on h, -1 ends it at h;
// the Justified forms return the drawn width. All draw in the current port
// with its font, size and face.
#pragma once

#include "toolbox/mactypes.h"

SInt16 CStringWidth(const char *s);
SInt16 DrawCStringJustified(SInt16 h, SInt16 v, SInt16 just, const char *s);
SInt16 DrawTextJustified(SInt16 h, SInt16 v, SInt16 just, const char *text, SInt16 first, SInt16 count);
SInt16 DrawTwoStringsJustified(SInt16 h, SInt16 v, SInt16 just, const char *s1, const char *s2);
SInt16 DrawCStringCentered(SInt16 h, SInt16 v, const char *s);
void DrawCStringAt(SInt16 h, SInt16 v, const char *s);
void DrawPStringAt(SInt16 h, SInt16 v, ConstStr255Param s);
void DrawCString(const char *s);
void DrawCharAt(SInt16 h, SInt16 v, char c);
void DrawSpaces(SInt16 n);

// Integers ("%ld" and its prefix and suffix forms).
void DrawLong(SInt32 n);
void DrawStringLong(const char *s, SInt32 n);
void DrawLongString(SInt32 n, const char *s);
void DrawStringLongString(const char *s1, SInt32 n, const char *s2);
SInt16 DrawStringLongJustified(SInt16 h, SInt16 v, SInt16 just, const char *s, SInt32 n);
SInt16 DrawLongStringJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 n, const char *s);
SInt16 DrawStringLongStringJustified(SInt16 h, SInt16 v, SInt16 just, const char *s1, SInt32 n, const char *s2);
SInt16 DrawLongJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 n);
SInt16 DrawStringShortJustified(SInt16 h, SInt16 v, SInt16 just, const char *s, SInt16 n);
SInt16 DrawShortStringJustified(SInt16 h, SInt16 v, SInt16 just, SInt16 n, const char *s);
SInt16 DrawShortJustified(SInt16 h, SInt16 v, SInt16 just, SInt16 n);
void DrawShortSpace(SInt16 n);
void DrawLongSpaces(SInt32 n);

// Reals with the decimals rule of numberformat.h.
void DrawRealSuffix(double x, SInt16 decimals, const char *suffix);
void DrawReal(double x, SInt16 decimals);
void DrawPrefixRealSuffix(const char *prefix, double x, SInt16 decimals, const char *suffix);
SInt16 DrawPrefixRealJustified(SInt16 h, SInt16 v, SInt16 just, const char *prefix, double x, SInt16 decimals);
SInt16 DrawRealSuffixJustified(SInt16 h, SInt16 v, SInt16 just, double x, SInt16 decimals, const char *suffix);
SInt16 DrawRealJustified(SInt16 h, SInt16 v, SInt16 just, double x, SInt16 decimals);
SInt16 DrawPrefixRealSuffixJustified(SInt16 h, SInt16 v, SInt16 just, const char *prefix, double x, SInt16 decimals,
                                     const char *suffix);
SInt16 DrawRealSigDigitsSuffixJustified(SInt16 h, SInt16 v, SInt16 just, double x, SInt16 digits, const char *suffix);
