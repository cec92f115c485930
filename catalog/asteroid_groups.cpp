#include "catalog/asteroid_groups.h"

CAsteroidOrbitShape AsteroidOrbitShape(const CAsteroidRecord &r)
{
    CAsteroidOrbitShape s;
    s.a = r.semiMajorAxis * 1e-7;
    s.e = r.eccentricity * 1e-8;
    s.q = s.a * (1 - s.e);
    s.Q = s.a * (1 + s.e);
    return s;
}

bool IsAtenOrbit(const CAsteroidOrbitShape &s) { return s.a < 1.0 && s.Q > 0.983; }
bool IsApolloOrbit(const CAsteroidOrbitShape &s) { return s.a >= 1.0 && s.q < 1.017; }
bool IsAmorOrbit(const CAsteroidOrbitShape &s) { return s.q > 1.017 && s.q < 1.3; }
bool IsHildaOrbit(const CAsteroidOrbitShape &s) { return s.a >= 3.87 && s.a <= 4.07; }
bool InTrojanBand(const CAsteroidOrbitShape &s) { return s.a >= 5.203 - 0.1 && s.a <= 5.303; }
bool IsCentaurOrbit(const CAsteroidOrbitShape &s) { return s.q > 5.455; }
