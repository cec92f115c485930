// The chart's start-up: the redraw after a colour change (toolkit/) and the
// direction of a custom label's object. The main program calls it once, after
// the global records exist.
#pragma once

void StartChart();
