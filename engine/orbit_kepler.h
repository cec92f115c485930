// Kepler positions of orbit records: derived orbit constants, Kepler's
// equation for elliptic, parabolic and hyperbolic orbits, the heliocentric
// position at a Julian date and the orbit polyline.
#pragma once

#include <vector>

struct COrbitRecord;
struct CSphericalVector;

// Comet form (q, e, T) and asteroid form (a or n, e, mean anomaly, epoch).
// Both refuse (false, record unchanged apart from its type) elements that
// give no orbit: q or a not positive, e negative, n not positive.
bool ComputeCometFormConstants(COrbitRecord &r, bool buildPath);
bool ComputeAsteroidFormConstants(COrbitRecord &r, bool fromMeanMotion, bool buildPath);

// Eccentric anomaly E, parabolic s (s^3 + 3s = W) and hyperbolic H. Each
// stops after a fixed number of Newton steps; a NaN argument gives NaN.
double SolveKeplerElliptic(double M, double e);
double SolveParabolic(double W);
double SolveKeplerHyperbolic(double M, double e);

// Distance (AU) and true anomaly (radians) at Julian date t. False when the
// record's elements cannot be solved.
bool OrbitAnomalyElliptic(const COrbitRecord &r, double t, double &distance, double &trueAnomaly);
bool OrbitAnomalyParabolic(const COrbitRecord &r, double t, double &distance, double &trueAnomaly);
bool OrbitAnomalyHyperbolic(const COrbitRecord &r, double t, double &distance, double &trueAnomaly);

// Heliocentric x, y, z and radius (AU, ecliptic) at Julian date t, the node
// carried forward by precession from the elements' equinox to t. False (and
// a zero vector) when the record cannot be computed.
bool ComputeOrbitPosition(const COrbitRecord &r, double t, CSphericalVector &out);

// The orbit polyline: points of three doubles (x, y, z, AU) at 1-degree
// steps of true anomaly. Empty when the elements give no orbit.
std::vector<double> BuildOrbitPathPoints(const COrbitRecord &r);
