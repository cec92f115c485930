// "Binary Star Orbits": the apparent orbit of a visual binary's companion
// about its primary, the companion at a chosen year, and the elements.
#pragma once

#include "catalog/binary_orbit_table.h"
#include "toolbox/mactypes.h"
#include "toolbox/quickdraw.h"

// The orbit in the units the plot works in.
struct CBinaryOrbit {
    CBinaryOrbitRecord record;
    double meanMotion = 0;                                // millidegrees of mean anomaly per tenth of a year
    double inclination = 0, node = 0, periastronArg = 0;  // radians
    double eccentricity = 0;
    double k = 1;  // sqrt((1 + e) / (1 - e))
};

// The orbit of a record; false (nothing set) for an orbit that cannot be
// drawn: no period, or an eccentricity of 1 or more.
bool MakeBinaryOrbit(const CBinaryOrbitRecord &r, CBinaryOrbit *out);
// The eccentric anomaly of mean anomaly M (radians).
double SolveBinaryKepler(double meanAnomaly, double e);
// Separation (0.001 arcsecond, rounded) and position angle (0.1 degree,
// 0..3599) at mean anomaly M (millidegrees).
void BinaryOrbitPosition(const CBinaryOrbit &o, double meanAnomalyMilli, SInt32 *separation, SInt32 *positionAngle);
// The mean anomaly (millidegrees, 0..359999) at year x 10.
double BinaryMeanAnomalyAt(const CBinaryOrbit &o, SInt32 yearTenths);
// The plot's grid step (0.001 arcsecond per 20 pixels) for a semi-major axis.
SInt32 BinaryGridStep(SInt32 semiAxis);

// Loads orbit n (0..count-1) into the window; anything else does nothing.
void SelectBinaryOrbit(SInt32 n);
// The year x 10 of the companion shown.
SInt32 BinaryOrbitYear();
void SetBinaryOrbitYear(SInt32 yearTenths);

// The page routine of print kind 20: the window's plot and elements recorded
// and enlarged to the page.
void PrintBinaryOrbits(GrafPtr port, const Rect &page, SInt16 scale);

void RegisterBinaryOrbitsWindow();
// The window's activate routine: 1 as it comes to the front, 0 as it leaves.
void ActivateBinaryOrbitControls(int active);
