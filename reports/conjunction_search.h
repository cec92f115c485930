// The conjunction and eclipse search's measures: how close the chosen bodies
// stand, and how many minutes a search over a range of years covers.
#pragma once

#include "toolbox/mactypes.h"

struct CSolarSystem;

// The spread of n unit vectors in degrees. For two it is their exact angular
// separation, 2·asin(|a - b| / 2). For three or more it is the mean distance d
// of the vectors from their (unnormalised) centroid taken as a chord and
// doubled, 4·asin(d / 2): for bodies along a line it is close to the span
// between the outermost, and it is zero only when all coincide. Fewer than two: 0.
double SeparationOfVectors(const double (*v)[3], int n);

// The spread of the chosen bodies (0 Sun .. 10 Moon, 11 the Earth's shadow)
// in the solar system's current state.
double SeparationOfChosen(const CSolarSystem &ss, const bool chosen[12]);

// Minutes from 1 January of the first year, 0h UT, to 1 January of the year
// after the last (the years in either order): leap days counted.
SInt32 ConjunctionSearchMinutes(SInt32 firstYear, SInt32 lastYear);
