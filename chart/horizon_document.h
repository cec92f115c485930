// The horizon profile as settings documents keep it: the hooks the document
// reader and writer call for a chart's profile.
#pragma once

#include <cstdint>

#include "chart/sky_chart.h"

// The profile's first three words (point count, capacity, spare) and arrays;
// false when the chart has no profile.
bool ChartGetHorizonForDocument(CSkyChart *chart, int32_t words[3], const int16_t **azimuths,
                                const int16_t **altitudes);
// Takes a document's profile; a bad one (fewer than 3 or more than 4096
// points) is refused with a message and the chart keeps a flat horizon.
void ChartSetHorizonFromDocument(CSkyChart *chart, const int32_t words[3], const int16_t *azimuths,
                                 const int16_t *altitudes, int32_t n);
