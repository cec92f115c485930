// The object a chart follows: its target in the chart's target record (kind,
// catalogue index, id and, for orbit objects, the name by which it is found
// again), the tracking switch, and the target's position and name.
#pragma once

#include "chart/sky_chart.h"

// Target record words.
enum : int {
    TARGET_TRACKING = 800,
    TARGET_KIND = 808,
    TARGET_INDEX = 812,
    TARGET_ID = 816,
    TARGET_NAME = 820,  // 16 characters
    TARGET_LAST_RA = 840,
    TARGET_LAST_DEC = 844,
};

void ChartSetTarget(CSkyChart &c, int32_t kind, int32_t index, int32_t id);
void SetFrontChartTarget(int32_t kind, int32_t index, int32_t id);
void ChartGetTarget(const CSkyChart &c, int32_t &kind, int32_t &index, int32_t &id);
bool GetFrontChartTarget(int32_t &kind, int32_t &index, int32_t &id);
void ChartSetTracking(CSkyChart &c, bool on);
bool ChartIsTracking(const CSkyChart &c);
// After the orbit table changed: an orbit target is found again by its name,
// or the chart falls back to the Sun.
void ChartRevalidateTarget(CSkyChart &c);
void ValidateFrontChartLock();
// The target's right ascension and declination of the chart epoch; also kept in
// the target record. False when the object has no place.
bool ChartGetTargetPosition(CSkyChart &c, int32_t &ra, int32_t &dec);
void ChartGetTargetName(const CSkyChart &c, char *out);

// The chart-epoch position of an object reference, for the classes this
// program can place so far: bodies, planetary moons, orbit objects and the
// Hipparcos stars (with proper motion to the chart's date).
bool ChartObjectRaDec(CSkyChart &c, int32_t objClass, int32_t catalog, int32_t index, int32_t &ra, int32_t &dec);
