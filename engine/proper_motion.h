// Proper motion of a catalogue star, as the chart moves it: a displacement in
// the tangent plane of the star's place, east by the motion in right
// ascension and north by the motion in declination. The catalogue records
// hold their places at the catalogue epoch, J1991.25.
#pragma once

#include <cstdint>

#include "engine/vectors.h"

// Julian date of the catalogue epoch J1991.25, and the years from it to J2000.0.
constexpr double CATALOGUE_EPOCH_JD = 2448349.0625;
constexpr double CATALOGUE_EPOCH_TO_J2000_YEARS = 8.75;

// p in sky units (length 32000); rho the length of its x, y part (no motion
// when it is 0, at a pole); motions in 0.0005 arcsecond a year. A displacement
// of more than 200 sky units is brought back to length 32000; a smaller one is
// left as it comes.
Vec3 MoveStarVector(const Vec3 &p, double rho, int16_t pmRa, int16_t pmDec, double years);

// The inverse for the catalogue builder: the unit direction at the catalogue
// epoch that the chart's rule moves onto the unit direction `at` of
// `yearsAfter` years later.
Vec3 StarDirectionYearsBefore(const Vec3 &at, int16_t pmRa, int16_t pmDec, double yearsAfter);
