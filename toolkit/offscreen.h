// The screen queries and the offscreen worlds charts render into: one shared
// world of 2048 by 1536 made on first use and kept for the run, which charts
// without a world of their own, printing sub-charts and several dialogs and
// reports draw into.
#pragma once

#include "toolbox/gworld.h"

void GetMainScreenRect(Rect *out);
SInt16 GetDeepestScreenDepth();
SInt16 GetScreenBitsPerPixel();
SInt32 GetScreenArea();

// The depth read at start-up (and again when a chart refreshes its world);
// drawing treats anything below 2 as a one-bit screen.
SInt16 GetCurrentScreenDepth();
// Only black and white can be drawn.
bool IsOneBitScreen();
void SetCurrentScreenDepth(SInt16 depth);
// Reads the screen's depth into the current depth and returns it.
SInt16 ReadScreenDepth();

constexpr SInt16 kSharedOffscreenWidth = 2048;
constexpr SInt16 kSharedOffscreenHeight = 1536;

// Readies the shared world: reads the screen's depth, which the world takes.
// The world itself is made by the first GetSharedOffscreen, which answers null
// when it cannot be had. Always true.
Boolean CreateSharedOffscreen();
GWorldPtr GetSharedOffscreen();
SInt16 GetSharedOffscreenDepth();
void DisposeSharedOffscreen();

// Users that leave content in the shared world record themselves here (first
// word 0, second the user code), so that each can tell whether what the world
// holds is still its own.
enum : SInt16 {
    kSharedUserLocationMap = 6,
    kSharedUserBinaryOrbits = 11,
    kSharedUserNeighborhood = 16,
    kSharedUserSatelliteMap = 17,
};
void SetSharedOffscreenUser(SInt16 code);
SInt16 GetSharedOffscreenUser();
