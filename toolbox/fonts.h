// The font map: classic font numbers and names, and the installed faces that
// stand for them (found through fontconfig):
//   system font (0), application font (1), Geneva (3)  DejaVu Sans
//   Monaco (4)                                         DejaVu Sans Mono
//   Courier (22)                                       Liberation Mono
//   Times (20), New York (2)                           Liberation Serif
//   Helvetica (21)                                     Liberation Sans
//   Symbol (23)                                        DejaVu Sans, Latin letters drawn as Greek
// Any other number is drawn in DejaVu Sans.
#pragma once

#include "toolbox/mactypes.h"

#include <string>

// The fonts the program can choose from, for font menus: count and names in order.
SInt16 CountFontFamilies();
void GetIndFontName(SInt16 index, Str255 name);  // index 1..CountFontFamilies()

// The installed family a font number is drawn in, and whether its letters are Greek.
std::string FontHostFamily(SInt16 fontNum);
bool FontIsSymbol(SInt16 fontNum);
// The Unicode character drawn for a Mac Roman byte in a font (Greek for Symbol).
uint32_t FontCharacter(SInt16 fontNum, unsigned char c);
