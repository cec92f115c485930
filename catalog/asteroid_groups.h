// The orbital groups of asteroids that more than one view sorts by: from the
// semi-major axis a (AU) and eccentricity e, the perihelion q = a (1 - e) and
// the aphelion Q = a (1 + e). The Minor Planets histogram and the current
// asteroid lists share these; each adds its own tests where they differ
// (the main belt, the Mars crossers and the Trojans' longitudes).
#pragma once

#include "catalog/orbit_element_records.h"

struct CAsteroidOrbitShape {
    double a, e, q, Q;
};

CAsteroidOrbitShape AsteroidOrbitShape(const CAsteroidRecord &r);

bool IsAtenOrbit(const CAsteroidOrbitShape &s);    // a < 1.0 and Q > 0.983
bool IsApolloOrbit(const CAsteroidOrbitShape &s);  // a >= 1.0 and q < 1.017
bool IsAmorOrbit(const CAsteroidOrbitShape &s);    // 1.017 < q < 1.3
bool IsHildaOrbit(const CAsteroidOrbitShape &s);   // 3.87 <= a <= 4.07
// Jupiter's distance within 0.1 AU (the lower bound is 5.203 - 0.1 as a double).
bool InTrojanBand(const CAsteroidOrbitShape &s);
bool IsCentaurOrbit(const CAsteroidOrbitShape &s);  // q > 5.455
