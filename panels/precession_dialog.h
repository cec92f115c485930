// The Precession dialog: the front chart's epoch (a standard year, the chart
// date, or precessed with every change of time) and its proper motion (off,
// or on with a factor from 1 to 10).
#pragma once

#include <cstdint>

struct CChartOptions;

void DoPrecessionDialog();

// The rules of the two pages, on the option words themselves.
// The epoch word for a set of choice bits; the chart's Julian date stands in
// for the two chart-date choices.
int32_t PrecessionEpochFor(int32_t choice, double chartJulianDate);
// The proper-motion word from the scale text and the radio: a text that is not
// a number counts as 1.0, others are pinned to 1.0 .. 10.0; negative when
// proper motion is ignored.
int32_t ProperMotionWordFrom(const char *scaleText, bool calculate);
// The factor the page shows for a stored word.
double ProperMotionScaleShown(int32_t word);
