// The chart's fixed vector symbols: the sixteen solar-system object symbols,
// the deep-sky symbols, the arrow markers of variable and double stars, and
// the small marker shapes of the panels' dials. Drawn with the current port's
// pen at a pixel position, scaled by a small integer size.
#pragma once

#include "toolbox/mactypes.h"

// The colour scheme of the chart being drawn; the render sets it.
void SetSymbolColorScheme(SInt16 scheme);
void SetSymbolColor(SInt16 kind);
void DrawObjectSymbol(SInt16 kind, SInt16 h, SInt16 v, SInt16 size);
// Orbit objects: bit 2 of flags chooses the symbol, else the plain shape.
void DrawCometSymbol(SInt16 h, SInt16 v, SInt16 size, SInt16 flags);
void DrawAsteroidSymbol(SInt16 h, SInt16 v, SInt16 size, SInt16 flags);
void DrawSatelliteSymbol(SInt16 h, SInt16 v, SInt16 size, SInt16 flags);
void DrawSpacecraftSymbol(SInt16 h, SInt16 v, SInt16 size, SInt16 flags);
void DrawSymbolDiscOrSquare(SInt16 h, SInt16 v, SInt16 size, SInt16 square);
void DrawSymbolCross(SInt16 h, SInt16 v, SInt16 size);
void DrawSymbolSquare(SInt16 h, SInt16 v, SInt16 size);
void DrawDSOSymbol(SInt16 kind, SInt16 wide, SInt16 h, SInt16 v, SInt16 size);
void DrawCrossSymbol(SInt16 h, SInt16 v, SInt16 size);
void DrawArrowMarkerUp(SInt16 h, SInt16 v, SInt32 magnitude, SInt16 size);
void DrawArrowMarkerLeft(SInt16 h, SInt16 v, SInt32 magnitude, SInt16 size);
void DrawArrowMarkerRight(SInt16 h, SInt16 v, SInt32 magnitude, SInt16 size);
// Kinds 0..12: 0 a 3x3 dot, 1..8 small triangles pointing N, NE, E, SE, S,
// SW, W, NW (the compass marks around a dial), 9 a plus, 10 a diagonal
// cross, 11 a framed square, 12 a framed circle. Others draw nothing.
void DrawMarkerShape(SInt16 kind, SInt16 h, SInt16 v);
