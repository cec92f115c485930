// The Magnitude Limits dialog: the front chart's star and deep-sky limit
// triples (wide limit, narrow limit, angle) edited on a graph with sliders.
#pragma once

#include <cstdint>

// Mode 1 opens on the Stars page, 2 on the Deep Sky Objects page, anything
// else on the page shown last. Nothing happens without a front chart.
void OpenMagnitudeLimits(int16_t mode);

// The narrow-field limit (1/100 magnitude) that shows an object that is too
// faint for the present one, or -1 when it already shows: a star of magnitude
// m gets m + 1.00 when the old limit is 7.00 or brighter, else m + 0.50
// (pinned to 1.00 .. 16.00); a deep-sky object m + 0.50 (2.00 .. 19.00).
int32_t LimitToShowStar(int32_t magnitude, int32_t narrow);
int32_t LimitToShowDeepSky(int32_t magnitude, int32_t narrow);
// Before a centre command points the front chart at an object: a star (24,
// 25, 28) or deep-sky object (80, 84) fainter than the narrow-field limit
// offers to raise that limit (alert 49); the object's layer is then switched
// on and the Display Panel follows. Other classes, an unreadable record or no
// front chart: nothing.
void RaiseLimitForObject(int32_t objClass, int32_t index);
