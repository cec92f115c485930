// The local landscape's altitude as a function of azimuth: the profile every
// chart seen from the Earth's surface carries, with the per-sector tables that
// make its drawing fast. Azimuths run from the South toward the East in tenths
// of a degree (0 South, 900 East, 1800 North, 2700 West).
#pragma once

#include <cstdint>

#include "engine/vectors.h"

constexpr int32_t kHorizonCapacity = 4096;
constexpr int32_t kHorizonSectors = 120;  // 3 degrees each

struct CHorizonProfile {
    // Allocates the arrays and builds a random default landscape; when an
    // allocation fails the profile keeps no arrays and draws nothing.
    explicit CHorizonProfile(int32_t capacity = kHorizonCapacity);
    ~CHorizonProfile();
    CHorizonProfile(const CHorizonProfile &) = delete;
    CHorizonProfile &operator=(const CHorizonProfile &) = delete;

    int32_t pointCount = 0;
    int32_t capacity = 0;
    int32_t spareWord = 0;
    int16_t sectorIndex[kHorizonSectors + 1]{};
    Vec16 sectorVector[kHorizonSectors]{};
    int16_t sunAzimuth = 0, sunAltitude = 0;  // tenths, from the last render preparation
    int16_t *azimuths = nullptr;
    int16_t *altitudes = nullptr;
};

void HorizonProfileFree(CHorizonProfile &p);
void HorizonProfileClear(CHorizonProfile &p);
void HorizonProfileCopy(const CHorizonProfile &from, CHorizonProfile &to);
void IndexHorizonProfile(CHorizonProfile &p);
void BuildHorizonAltitudeTable(CHorizonProfile &p);
// The random default landscape: 600 points, one every 0.6 degree.
void BuildDefaultLandscape(CHorizonProfile &p);
// A flat profile of `n` points at altitude 0.
void BuildFlatHorizon(CHorizonProfile &p, int32_t n);
// True when the profile has arrays and enough points to draw.
bool HorizonProfileUsable(const CHorizonProfile &p);

// Takes n points from outside (a settings document): refused (false, the
// profile unchanged) when n is outside 3..capacity; azimuths are pinned to
// 0..3599 and altitudes to 0..900 tenths; the tables are rebuilt.
bool HorizonProfileSetPoints(CHorizonProfile &p, int32_t n, const int16_t *azimuths, const int16_t *altitudes);

// The landscape's altitude (tenths) at an azimuth (tenths), along the
// straight joins between consecutive points, the last joined to the first.
int32_t HorizonAltitudeAt(const CHorizonProfile &p, int32_t azimuth);

// The shadow a profile point casts with the Sun at (sunAz, sunAlt), all in
// tenths; false when the point casts none.
bool HorizonShadowPoint(int32_t sunAz, int32_t sunAlt, int32_t a, int32_t h, int32_t &shadowAz, int32_t &shadowAlt);

// The angle a - b normalised into -1799..1800 tenths.
int32_t HorizonAzimuthDifference(int32_t a, int32_t b);
