// Satellite propagation: the SGP4 near-earth model of Spacetrack Report
// No. 3 with WGS-72 constants, in its simplified drag form for every
// perigee, and no deep-space branch.
#pragma once

#include <cstdint>

// The module-wide element set the propagator reads (loaded from a record
// before every propagation).
struct CSgp4Elements {
    double meanMotion;  // radians per minute
    double eccentricity;
    double bstar;        // 1 / Earth radii
    double inclination;  // radians
    double node;         // radians
    double argPerigee;   // radians
    double meanAnomaly;  // radians
};

extern CSgp4Elements gSgp4Elements;

// Result codes of the last Sgp4Propagate.
enum {
    SGP4_OK = 0,
    SGP4_BAD_ELEMENTS = 1,  // refused before propagating: e outside [0, 1), n <= 0, i = 180 degrees
    SGP4_DECAYED = 2,       // drag drove e to 1 or beyond, or the orbit into the Earth's centre
};

constexpr double SGP4_XKMPER = 6378.135;
constexpr double SGP4_MINUTES_PER_REV_FACTOR = 0.004363323129985824;  // revolutions per day -> radians per minute

// Runs the model on the loaded element set, t minutes after its epoch.
// Position in km, velocity in Earth radii per minute, equatorial frame of
// the elements. Returns the geocentric distance in km, or 0 (position and
// velocity zero) when the element set cannot be propagated; Sgp4LastError
// tells why.
double Sgp4Propagate(double tsince, double position[3], double velocity[3]);
int Sgp4LastError();
