// The constellation that holds a point of the sky, from the boundary band
// table (NIDX 625) on the B1875.0 equator.
//
// `ConstellationAt` is the raw lookup: its arguments must already be of the
// equinox B1875.0. Positions of J2000 (catalogue directions, the chart's
// J2000 vectors) go through `ConstellationOfJ2000` or `ConstellationOfVector`,
// which precess them first; near a boundary the 125 years of precession
// otherwise put a point in its neighbour.
#pragma once

#include <vector>

#include "catalog/constellation_records.h"
#include "engine/vectors.h"

// 0-based index of the constellation (number - 1) of the first band that
// holds the point: declination at or above the band's lower declination,
// right ascension from the band's first value up to but not including its
// last. Right ascension is taken modulo 24 hours, so 24 h is 0 h; -1 when no
// band holds the point or the declination lies outside -90..+90.
int ConstellationAtIn(const std::vector<CBoundaryBand> &bands, double raHours, double decDegrees);
// The same on the program's table (-1 for every point when it is missing).
int ConstellationAt(double raHours, double decDegrees);
// A J2000 position in microdegrees, precessed to B1875.0 and looked up.
int ConstellationOfJ2000(SInt32 ra, SInt32 dec);
// A J2000 16-bit unit vector (identify's click vector in the J2000 set).
int ConstellationOfVector(const Vec16 &j2000);
// The program's band table, read once (empty when the resource is missing or damaged).
const std::vector<CBoundaryBand> &BoundaryBands();
