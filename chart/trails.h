// Trails: a fixed ring of earlier positions of the bodies and orbit objects,
// kept with the chart's solar system, filled by time steps and drawn as dotted
// or joined tracks with dates and drop lines to the ecliptic; the AU mesh of
// views from space and the planets' orbit paths from their built-in tables.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/sky_chart.h"
#include "engine/julian_time.h"
#include "engine/vectors.h"

struct CSolarSystem;

constexpr int32_t TRAIL_CAPACITY = 4000;
constexpr uint16_t TRAIL_FREE = 65535;

enum : uint16_t {
    TRAIL_BODY = 1,
    TRAIL_COMET = 6,
    TRAIL_ASTEROID = 7,
    TRAIL_SATELLITE = 8,
    TRAIL_SPACECRAFT = 9,
};

struct CTrailPoint {
    uint16_t id = TRAIL_FREE;
    uint16_t kind = 0;
    Vec3 direction{1, 0, 0};   // apparent, equatorial, from the observer
    int32_t siderealTime = 0;  // Greenwich, microdegrees
    double distance = 0;       // AU
    Vec3 helio{0, 0, 0};       // heliocentric ecliptic, AU
    CJulianTime time;
};

// The ring in the solar system's trail fields; nothing when a ring of n exists.
// A request outside 1..65535 entries is refused (no ring, no trails).
void AllocTrailBuffer(CSolarSystem &ss, int32_t n);
void FreeTrailBuffer(CSolarSystem &ss);
// The ring's entries (null without a ring).
CTrailPoint *TrailPoints(const CSolarSystem &ss);
void AddTrailPoint(CSolarSystem &ss, uint16_t kind, uint16_t id);
void AddPlanetTrailPoints(CSolarSystem &ss);
void AddOrbitTrailPoints(CSolarSystem &ss);
void ClearObjectTrails(CSolarSystem &ss);
void RemoveTrailOf(CSolarSystem &ss, uint16_t kind, uint16_t id);
void UpdateObjectTrails(CSolarSystem &ss, int kind, int mode);
void TransformTrailPoints(CSolarSystem &ss);
// The ring's entries in order from the oldest to the newest (indices into the ring).
std::vector<int32_t> TrailOrder(const CSolarSystem &ss);

void DrawBodyTrail(CSkyChart &c, int body);
void DrawOrbitTrail(CSkyChart &c, uint16_t kind, int index);
void DrawTrailDropLines(CSkyChart &c, uint16_t kind, int id);
