#include "chart/horizon_profile.h"

#include <cmath>
#include <new>

#include "engine/int_trig.h"
#include "toolbox/qdglobals.h"

namespace {

int32_t NormaliseTenths(int32_t a)
{
    a %= 3600;
    return a < 0 ? a + 3600 : a;
}

int32_t RandomTenths()
{
    const double r = Random();
    return NormaliseTenths(int32_t(std::lround(r * 3600.0 / 32767.0)));
}

// The points of sector k, from its index to the next one's, wrapping through
// the end of the array when the indices jump by more than half the count.
template <typename F>
void ForSectorPoints(const CHorizonProfile &p, int k, F visit)
{
    const int32_t n = p.pointCount;
    int32_t from = p.sectorIndex[k], to = p.sectorIndex[k + 1];
    if (from - to > n / 2) to += n;         // runs forward through the end
    else if (to - from > n / 2) from += n;  // runs backward through the start
    const int32_t step = to >= from ? 1 : -1;
    for (int32_t i = from;; i += step) {
        visit(((i % n) + n) % n);
        if (i == to) break;
    }
}

}  // namespace

int32_t HorizonAzimuthDifference(int32_t a, int32_t b)
{
    int32_t d = NormaliseTenths(a - b);
    return d > 1800 ? d - 3600 : d;
}

CHorizonProfile::CHorizonProfile(int32_t cap)
{
    azimuths = new (std::nothrow) int16_t[size_t(cap)];
    altitudes = new (std::nothrow) int16_t[size_t(cap)];
    if (!azimuths || !altitudes) {
        HorizonProfileFree(*this);
        return;
    }
    capacity = cap;
    BuildDefaultLandscape(*this);
}

CHorizonProfile::~CHorizonProfile() { HorizonProfileFree(*this); }

void HorizonProfileFree(CHorizonProfile &p)
{
    delete[] p.azimuths;
    delete[] p.altitudes;
    p.azimuths = p.altitudes = nullptr;
    p.capacity = p.pointCount = 0;
}

void HorizonProfileClear(CHorizonProfile &p)
{
    for (int32_t i = 0; p.azimuths && i < p.capacity; ++i) p.azimuths[i] = p.altitudes[i] = 0;
}

bool HorizonProfileUsable(const CHorizonProfile &p)
{
    return p.azimuths && p.altitudes && p.pointCount >= 3 && p.pointCount <= p.capacity;
}

void BuildDefaultLandscape(CHorizonProfile &p)
{
    if (!p.azimuths || p.capacity < 600) return;
    HorizonProfileClear(p);
    const int32_t c1 = RandomTenths() / 739 + 11, c2 = RandomTenths() / 487 + 8, c3 = RandomTenths() / 377 + 7,
                  c4 = RandomTenths() / 159 + 5, c5 = RandomTenths() / 261 + 17, c6 = RandomTenths() / 1137 + 15;
    const double w = M_PI / 600;
    for (int k = 0; k < 600; ++k) {
        const int32_t base = int32_t(c6 * std::sin(k * c2 * w) + 53 * std::sin(k * c1 * w) + 43 * std::sin(k * c3 * w) +
                                     59 * std::sin(k * c4 * w) + 177);
        const double jitter = 6 * k <= 30 ? 0.0 : std::sin(k * c5 * w) * std::sin(double(k)) * (k % 3);
        p.azimuths[k] = int16_t(6 * k);
        p.altitudes[k] = int16_t(int32_t(jitter + base / 3));
    }
    p.pointCount = 600;
    IndexHorizonProfile(p);
    BuildHorizonAltitudeTable(p);
}

void BuildFlatHorizon(CHorizonProfile &p, int32_t n)
{
    if (!p.azimuths || n < 3 || n > p.capacity) return;
    HorizonProfileClear(p);
    for (int32_t i = 0; i < n; ++i) p.azimuths[i] = int16_t(i * 3600 / n);
    p.pointCount = n;
    IndexHorizonProfile(p);
    BuildHorizonAltitudeTable(p);
}

void HorizonProfileCopy(const CHorizonProfile &from, CHorizonProfile &to)
{
    if (!to.azimuths || !from.azimuths || from.pointCount > to.capacity) return;
    to.pointCount = from.pointCount;
    to.spareWord = from.spareWord;
    for (int32_t i = 0; i < from.pointCount; ++i) {
        to.azimuths[i] = from.azimuths[i];
        to.altitudes[i] = from.altitudes[i];
    }
    IndexHorizonProfile(to);
    BuildHorizonAltitudeTable(to);
}

bool HorizonProfileSetPoints(CHorizonProfile &p, int32_t n, const int16_t *az, const int16_t *alt)
{
    if (!p.azimuths || !az || !alt || n < 3 || n > p.capacity) return false;
    HorizonProfileClear(p);
    for (int32_t i = 0; i < n; ++i) {
        p.azimuths[i] = int16_t(az[i] < 0 ? 0 : (az[i] > 3599 ? 3599 : az[i]));
        p.altitudes[i] = int16_t(alt[i] < 0 ? 0 : (alt[i] > 900 ? 900 : alt[i]));
    }
    p.pointCount = n;
    IndexHorizonProfile(p);
    BuildHorizonAltitudeTable(p);
    return true;
}

void IndexHorizonProfile(CHorizonProfile &p)
{
    if (!HorizonProfileUsable(p)) return;
    for (int k = 0; k < kHorizonSectors; ++k) {
        const Vec16 s = IntVectorFromTenths(int16_t(30 * k), 0);
        int64_t best = INT64_MAX;
        int16_t index = 0;
        for (int32_t i = 0; i < p.pointCount; ++i) {
            const Vec16 q = IntVectorFromTenths(p.azimuths[i], 0);
            int64_t d = 0;
            for (int j = 0; j < 3; ++j) {
                const int64_t e = (int32_t(q[j]) - s[j]) / 2;
                d += e * e;
            }
            if (d < best) best = d, index = int16_t(i);
        }
        p.sectorIndex[k] = index;
    }
    p.sectorIndex[kHorizonSectors] = p.sectorIndex[0];
}

void BuildHorizonAltitudeTable(CHorizonProfile &p)
{
    if (!HorizonProfileUsable(p)) return;
    for (int k = 0; k < kHorizonSectors; ++k) {
        const int32_t middle = 30 * k + 15;
        int32_t low = INT32_MAX, high = INT32_MIN, top = -900;
        ForSectorPoints(p, k, [&](int32_t i) {
            const int32_t a = middle + HorizonAzimuthDifference(p.azimuths[i], middle);
            low = a < low ? a : low;
            high = a > high ? a : high;
            top = p.altitudes[i] > top ? p.altitudes[i] : top;
        });
        p.sectorVector[k] = IntVectorFromTenths(int16_t(NormaliseTenths((low + high) / 2)), int16_t(top / 2));
    }
}

int32_t HorizonAltitudeAt(const CHorizonProfile &p, int32_t azimuth)
{
    if (!HorizonProfileUsable(p)) return 0;
    const int32_t a = NormaliseTenths(azimuth);
    for (int32_t i = 0; i < p.pointCount; ++i) {
        const int32_t j = (i + 1) % p.pointCount;
        const int32_t span = NormaliseTenths(p.azimuths[j] - p.azimuths[i]);
        const int32_t into = NormaliseTenths(a - p.azimuths[i]);
        if (span == 0) {
            if (into == 0) return p.altitudes[i];
            continue;
        }
        if (span <= 1800 && into <= span)
            return p.altitudes[i] + int32_t(std::lround(double(p.altitudes[j] - p.altitudes[i]) * into / span));
    }
    return 0;
}

bool HorizonShadowPoint(int32_t sunAz, int32_t sunAlt, int32_t a, int32_t h, int32_t &shadowAz, int32_t &shadowAlt)
{
    const int32_t d = HorizonAzimuthDifference(sunAz, a);
    if (d < -750 || d > 750) return false;
    int32_t e = sunAlt - h;
    e = e < 20 ? 20 : (e > 900 ? 900 : e);
    const int32_t q = (h * IntCosTenths(e)) / IntSinTenths(e);
    // A point below the horizon casts no shadow of its own.
    const int32_t L = q > 0 ? int32_t(std::sqrt(20.0 * q)) : 0;
    const int16_t L16 = int16_t(L > 32000 ? 32000 : L);
    shadowAz = a - MulScaled32000(L16, IntSinTenths(d));
    shadowAlt = -MulScaled32000(L16, IntCosTenths(d));
    return true;
}
