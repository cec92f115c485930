// Body, moon and spacecraft tables: the built-in data of the named bodies
// of the solar system and the names of the model's body indices.
#pragma once

#include <array>
#include <cstdint>

struct CPlanetInfo {
    char name[8];
    float absMagnitude;   // V(1,0)
    float albedo;         // geometric
    int32_t poleRA;       // millidegrees
    int32_t poleDec;      // millidegrees
    int32_t W0;           // prime meridian, millidegrees
    double rotationRate;  // degrees per day, negative for retrograde
    double diameter;      // km
    float flattening;
    float period;                   // orbital period, years
    float synodic;                  // synodic period, days
    double a, e, i, node, peri, L;  // mean orbital elements (AU, degrees)
    float rotationPeriod;           // days
    float mass;                     // Earth = 1
    float tilt;                     // degrees
    float density;                  // water = 1
    float gravity;                  // Earth = 1
    float escape;                   // km/s
};

struct CMoonInfo {
    char name[20];
    int16_t year;         // of discovery
    int16_t planet;       // 3 Earth .. 9 Pluto
    int16_t sizeClass;    // 1, 2, 4, 8 or 9
    int16_t diameter;     // km; negative for a non-spherical body
    float meanMagnitude;  // at opposition
    float absMagnitude;
    float albedo;
    float rotation;    // days; -1 synchronous, 0 not given
    float mass;        // planet = 1
    float density;     // water = 1
    double period;     // days; negative for retrograde orbits
    int32_t distance;  // km from the planet
    int32_t spare;
    float eccentricity;
    float inclination;  // degrees
    float nodeMotion;   // degrees per year
};

extern const std::array<CPlanetInfo, 10> planetInfoTable;
extern const std::array<CMoonInfo, 64> moonInfoTable;
// Moons per body, Sun to Pluto.
extern const std::array<int16_t, 10> PLANET_MOON_COUNTS;

// "Sun" below 0; the table's names 0..9; "Moon", "Shadow", "Comet",
// "Asteroid", "Satellite", "Spacecraft" for 10..15; a single space above.
const char *GetSolarSystemBodyName(int i);
// The record, or a placeholder named " " outside 0..63.
const CMoonInfo &GetMoonInfo(int i);
