// What the front chart shows, changed by name: the layer word and its pending
// copy, the magnitude limits that let an object show, the bodies' shown flags.
// The dialogs, the panels and the centre commands call these; each announces
// its change, and the panels that show it follow.
#pragma once

#include <cstdint>

#include "toolbox/mactypes.h"

// A body's word in the target record (offset 4 * body, bodies 0..11): shown.
constexpr uint32_t kBodyShownFlag = 0x1;

// The pending layer word of the front chart takes its layer word (the Display
// Panel edits the pending copy).
void SyncPendingLayers();
// After a layer bit changed: the pending word follows, and the change is
// announced with the layer bits whose Display Panel buttons are to be redrawn.
void LayersChanged(uint32_t buttons);

// The narrow-field limit (1/100 magnitude) that shows an object that is too
// faint for the present one, or -1 when it already shows: a star of magnitude
// m gets m + 1.00 when the old limit is 7.00 or brighter, else m + 0.50
// (pinned to 1.00 .. 16.00); a deep-sky object m + 0.50 (2.00 .. 19.00).
int32_t LimitToShowStar(int32_t magnitude, int32_t narrow);
int32_t LimitToShowDeepSky(int32_t magnitude, int32_t narrow);
// Before a centre command points the front chart at an object: a star (24,
// 25, 28) or deep-sky object (80, 84) fainter than the narrow-field limit
// offers to raise that limit (alert 49); the object's layer is then switched
// on and announced. Other classes, an unreadable record or no front chart:
// nothing.
void RaiseLimitForObject(int32_t objClass, int32_t index);

// Sets or clears the shown flag of a body (0..11) of the front chart and
// announces it (the Planet Panel redraws that row).
void TogglePlanetShowFlag(SInt16 body, Boolean on);
