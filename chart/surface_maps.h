// The planets' surface maps (NDAT 803..810: red, green, blue per cell of a
// longitude-latitude grid, row 0 at +90 degrees, column 0 at longitude 0) and
// the texture rasteriser that paints a globe's triangles from them straight into
// 32-bit pixel memory.
#pragma once

#include <cstdint>

#include "chart/sky_chart.h"

struct CPlanetMap {
    int16_t resourceId = 0;
    int16_t stepTenths = 0;  // grid step
    int32_t columns = 0, rows = 0, rowBytes = 0;
    // The target pixel memory.
    uint32_t *base = nullptr;
    int32_t targetRowBytes = 0, width = 1024, height = 768;
    const uint8_t *data = nullptr;
    int32_t size = 0;
};

// One map record per mapped body (Earth, Mars, Jupiter, Saturn, Neptune, Pluto
// and the Moon as 10), made at start-up.
void LoadPlanetMaps();
// 1 when the body has a map whose resource is whole, with the target memory
// recorded; 0 for bodies without a map or when the resource cannot be had.
int SelectSurfaceMap(int body, uint32_t *base, int32_t rowBytes, int32_t width, int32_t height);
// The map that the last successful SelectSurfaceMap chose.
const CPlanetMap *SelectedSurfaceMap();
// For tests: a map's data given directly (the memory stays the caller's).
void SetSurfaceMapData(int body, const uint8_t *data, int32_t size);

// A corner of a surface triangle: screen pixel and texture coordinates
// (longitude and latitude in tenths of a degree).
struct CTexturePoint {
    int32_t h, v;
    double lon, lat;
};
// Fills one triangle from the selected map. Pixels outside the target (and
// outside clip, when given) are not written; triangles taller than 500 rows
// are skipped.
void FillTextureTriangle(const CTexturePoint &a, const CTexturePoint &b, const CTexturePoint &c, const Rect *clip);
