// The constellation tables seen through one chart: places precessed to its
// epoch, its selection of constellations and its bright-star positions.
#pragma once

#include "catalog/constellation_tables.h"
#include "chart/sky_chart.h"

// Millidegrees. With a chart: precessed to its epoch (truncated); without:
// J2000, as GetConstellationCenterRaDec.
void GetConstellationCenterRaDecForChart(const CSkyChart *c, int i, SInt32 &ra, SInt32 &dec);
void GetAsterismCenterRaDec(const CSkyChart *c, const CAsterismRecord *r, SInt32 &ra, SInt32 &dec);

// Whether constellation i is selected on the chart (the byte at 928 + i).
bool ConstellationSelected(const CSkyChart &c, int i);
// A bright star by HR number as the chart draws it (J2000, moved by proper
// motion); false when it has no record.
bool ConstellationStarVector(const CSkyChart &c, SInt32 hr, Vec16 &out);
