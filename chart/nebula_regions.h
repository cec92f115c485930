// The bright and dark nebula regions of NDAT 741, filled and outlined with
// the deep-sky layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/sky_chart.h"

struct CNebulaRegion {
    int16_t kind = 0;  // 1 bright, 2 faint bright, 3 faint dark, 4 dark nebula
    std::vector<Vec16> points;
};

// The regions of a table: header (n, kind, 0) and n vertices each; a header
// with n < 1, or a region running past the table, ends it.
std::vector<CNebulaRegion> ParseNebulaRegions(const uint8_t *bytes, size_t size);

// The fill and outline colour entries of a region kind.
int16_t NebulaRegionFillEntry(int16_t kind);
int16_t NebulaRegionOutlineEntry(int16_t kind);

void DrawNebulaRegions(CSkyChart &c, bool fill, bool outline);
