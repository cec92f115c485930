// The Magnitude Limits dialog: the front chart's star and deep-sky limit
// triples (wide limit, narrow limit, angle) edited on a graph with sliders.
#pragma once

#include <cstdint>

// Mode 1 opens on the Stars page, 2 on the Deep Sky Objects page, anything
// else on the page shown last. Nothing happens without a front chart.
void OpenMagnitudeLimits(int16_t mode);
