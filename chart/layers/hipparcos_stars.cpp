// The Hipparcos star layer: the bright table and the faint zones of WH4.bin
// drawn by the chart's star images, their catalogue-number labels and the
// identify listers.
#include "chart/layers/hipparcos_stars.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "catalog/hipparcos.h"
#include "chart/chart_options.h"
#include "chart/chartcolors.h"
#include "chart/identify.h"
#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "chart/projections.h"
#include "chart/star_images.h"
#include "engine/observer_site.h"

namespace {

bool BrightEnough(const CStarRecord &r, SInt32 limit) { return r.magnitude <= limit + 150; }

bool FaintPassPossible(const CSkyChart &c, SInt32 limit)
{
    if (!HippFaintZonesReady() || limit < 700) return false;
    if (c.options && (c.options->bytes[OPT_STAR_OPTIONS] & 0x10)) return false;  // SAO chosen for faint stars
    return true;
}

bool SpectralAdmitted(UInt32 spectral, const CStarRecord &r)
{
    const int cls = r.spectralCode / 16;
    return r.spectralCode != 0 && cls < 31 && (spectral & (1u << (cls + 1)));
}

bool LuminosityAdmitted(UInt32 luminosity, const CStarRecord &r)
{
    const int code = r.classBits & 0x1F;
    const int cls = code ? (code + 3) / 4 : 0;
    return cls != 0 && (luminosity & (1u << cls));
}

// The bright stars seen from a place in space: each star with a parallax moved
// and dimmed or brightened by its new distance.
void DrawViewpointPass(CSkyChart &c, SInt32 limit)
{
    const double *viewpoint = SiteGetPosition(*c.site);
    const UInt32 spectral = c.options ? OptionWord(*c.options, OPT_STAR_SPECTRAL_FILTER) : 0;
    const UInt32 luminosity = c.options ? OptionWord(*c.options, OPT_STAR_LUMINOSITY_FILTER) : 0;
    const bool filtered = (spectral & 1) || (luminosity & 1);
    for (const CHippStarRecord &b : HippBrightStars()) {
        CStarRecord r = b.star;
        SInt32 magnitude = r.magnitude;
        if (r.parallax > 0) {
            CPackedDirection moved;
            if (ProjectStarFromViewpoint(viewpoint, r.position, r.parallax, moved, magnitude)) r.position = moved;
        }
        if (magnitude > limit + 150) continue;
        r.pmRA = r.pmDec = 0;  // the place is the moved one
        SInt32 h, v;
        if (!ProjectStarRecordFine(c, r, h, v)) continue;
        const SInt16 m = SInt16(magnitude < -32000 ? -32000 : magnitude);
        if (c.starColourMode == 3) {
            if (filtered &&
                (!SpectralAdmitted(spectral, r) || ((luminosity & 1) && !LuminosityAdmitted(luminosity, r))))
                continue;
            DrawStarAlt(c, h, v, m, r.colorIndex);
        } else {
            DrawStar(c, h >> 4, v >> 4, m, c.starColourMode == 1 ? STAR_COLOUR_BLACK : STAR_COLOUR_WHITE);
        }
    }
}

// The WH4.bin records of the zone groups whose centre passes `wanted`, one by
// one with their index.
template <typename Wanted, typename Each>
void WalkFaintZones(Wanted wanted, Each each)
{
    WalkWH4Runs(wanted, [&](SInt32 first, SInt32 count, const UInt8 *records) {
        for (SInt32 i = 0; i < count; ++i) {
            // The records some way ahead are on their way while this one is drawn.
            if (i + 16 < count) __builtin_prefetch(records + size_t(i + 16) * STAR_RECORD_SIZE);
            each(first + i, DecodeStarRecord(records + size_t(i) * STAR_RECORD_SIZE));
        }
    });
}

// The spectral and luminosity filters of the chart's options, read once for a
// pass over the stars.
struct StarFilter {
    UInt32 spectral = 0, luminosity = 0;

    explicit StarFilter(const CSkyChart &c)
    {
        if (!c.options) return;
        spectral = OptionWord(*c.options, OPT_STAR_SPECTRAL_FILTER);
        luminosity = OptionWord(*c.options, OPT_STAR_LUMINOSITY_FILTER);
    }

    bool Passes(const CStarRecord &r) const
    {
        if (spectral & 1) return SpectralAdmitted(spectral, r);
        if (luminosity & 1) return LuminosityAdmitted(luminosity, r);
        return true;
    }
};

}  // namespace

bool StarPassesFilters(const CSkyChart &c, const CStarRecord &r) { return StarFilter(c).Passes(r); }

void DrawStarRecord(CSkyChart &c, const CStarRecord &r)
{
    SInt32 h, v;
    if (c.starColourMode == 3) {
        if (ProjectStarRecordFine(c, r, h, v)) DrawStarAlt(c, h, v, r.magnitude, r.colorIndex);
    } else if (ProjectStarRecord(c, r, h, v)) {
        DrawStar(c, h, v, r.magnitude, c.starColourMode == 1 ? STAR_COLOUR_BLACK : STAR_COLOUR_WHITE);
    }
}

void DrawHippStars(CSkyChart &c, SInt32 limit)
{
    const std::vector<CHippStarRecord> &bright = HippBrightStars();
    if (bright.empty()) return;
    if (c.starColourMode != 3)
        SetStarColor(c.starSaturation, c.starColourMode == 1 ? STAR_COLOUR_BLACK : STAR_COLOUR_WHITE);
    const StarFilter filter(c);
    if (c.site && SiteIsTravelling(*c.site)) {
        DrawViewpointPass(c, limit);
    } else {
        for (const CHippStarRecord &b : bright)
            if (BrightEnough(b.star, limit) && filter.Passes(b.star)) DrawStarRecord(c, b.star);
    }
    if (!FaintPassPossible(c, limit)) return;
    CStarBlock block(c);
    WalkFaintZones([&](const Vec16 &centre) { return VectorInChartRange(c, centre, c.radii.margin9); },
                   [&](SInt32, const CStarRecord &r) {
                       if (BrightEnough(r, limit) && filter.Passes(r)) block.Add(r);
                   });
}

void ListBrightStarsNear(CSkyChart &c, SInt32 limit)
{
    const std::vector<CHippStarRecord> &bright = HippBrightStars();
    const StarFilter filter(c);
    for (SInt32 i = 0; i < SInt32(bright.size()); ++i) {
        const CStarRecord &r = bright[size_t(i)].star;
        SInt32 d;
        if (BrightEnough(r, limit) && filter.Passes(r) && ProjectStarRecordWithMotion(c, r, d))
            InsertNearCandidate(d, 24, 0, i);
    }
}

void ListFaintStarsNear(CSkyChart &c, SInt32 limit)
{
    if (!FaintPassPossible(c, limit)) return;
    const StarFilter filter(c);
    WalkFaintZones([&](const Vec16 &centre) { return IsNearClickVector(c, centre, 6480000); },
                   [&](SInt32 n, const CStarRecord &r) {
                       SInt32 d;
                       if (BrightEnough(r, limit) && filter.Passes(r) && ProjectStarRecordWithMotion(c, r, d))
                           InsertNearCandidate(d, 25, 0, n);
                   });
}


namespace {

// Label thresholds: the HR labels by zoom class alone, the others below the
// star limit by the style's density and the zoom class.
SInt32 HrThreshold(SInt32 z) { return 12000 / (z / 10 + 1) + 2 * (3 * GetLabelDensity(13) - 150); }
SInt32 KindThreshold(SInt16 style, SInt32 limit, SInt32 z)
{
    return limit + 150 - (100 - GetLabelDensity(style)) * z / 9 - z * z / 10000;
}

struct CNumberLabel {
    UInt32 kind;  // the star-label option bit
    SInt16 colour, style, position;
    bool wide;  // offset one and a half text sizes
    const char *format;
};
constexpr CNumberLabel kNumberLabels[] = {
    {0x10, 222, 13, 9, false, "HR %ld"},
    {0x20, 223, 14, 1, false, "HD%ld"},
    {0x40, 224, 15, 4, false, "SAO%ld"},
    {0x1000, 225, 16, 7, true, "H%ld"},
};

void PlaceNumberLabel(CSkyChart &c, const CNumberLabel &k, SInt16 h, SInt16 v, const char *text)
{
    ChartSetLabelColor(&c, k.colour, 0, 1);
    SetLabelTextStyle(k.style, SInt16(c.outputScale));
    const SInt16 size = GetLabelTextSize(k.style, SInt16(c.outputScale));
    PlaceLabelAround(h, v, k.position, 1, SInt16(k.wide ? size * 3 / 2 : size * 3 / 4), size, false, text);
}

// The number labels of one star from its detail record (HR and the double
// designation only for the bright table).
void LabelStar(CSkyChart &c, const CStarRecord &r, const CHippDetailRecord &d, UInt32 kinds, const SInt32 *t,
               bool bright)
{
    int32_t ph, pv;
    if (!ProjectStarRecord(c, r, ph, pv) || ph < -32000 || ph > 32000 || pv < -32000 || pv > 32000) return;
    const SInt16 h = SInt16(ph), v = SInt16(pv);
    const long numbers[4] = {d.hr, d.hd, d.sao, d.hip};
    char text[32];
    for (int i = bright ? 0 : 1; i < 4; ++i) {
        const CNumberLabel &k = kNumberLabels[i];
        if (!(kinds & k.kind) || numbers[i] < 1 || r.magnitude >= t[i]) continue;
        std::snprintf(text, sizeof text, k.format, numbers[i]);
        PlaceNumberLabel(c, k, h, v, text);
    }
    if (bright && (kinds & 0x100) && d.doubleDesignation[0] >= 'A' && r.magnitude < t[4]) {
        const CNumberLabel k = {0x100, 227, 18, 7, true, nullptr};
        char name[10] = {};
        std::memcpy(name, d.doubleDesignation, 9);
        PlaceNumberLabel(c, k, h, v, name);
    }
}

}  // namespace

void DrawHippNumberLabels(CSkyChart &c, SInt32 limit)
{
    if (!c.options) return;
    const UInt32 kinds = OptionWord(*c.options, OPT_STAR_LABELS) & (0x10 | 0x20 | 0x40 | 0x100 | 0x1000);
    if (!kinds) return;
    const std::vector<CHippStarRecord> &bright = HippBrightStars();
    if (bright.empty() || !HippBrightDetailsPresent()) return;
    const SInt32 z = c.fieldClass;
    const SInt32 t[5] = {HrThreshold(z), KindThreshold(14, limit, z), KindThreshold(15, limit, z),
                         KindThreshold(16, limit, z), KindThreshold(18, limit, z)};
    for (SInt32 i = 0; i < SInt32(bright.size()); ++i) {
        const CStarRecord &r = bright[size_t(i)].star;
        if (!BrightEnough(r, limit)) continue;
        const CHippDetailRecord *d = GetHippDataRecord(i);
        if (d) LabelStar(c, r, *d, kinds, t, true);
    }
    if (!(kinds & (0x20 | 0x40 | 0x1000)) || !HippFaintZonesReady() || !HippFaintDetailsOpen() || limit + 150 < 700)
        return;
    // The faint stars of the walk's runs, their detail records read after the
    // walk so that the shared buffer is not read over while a run is in use.
    std::vector<std::pair<SInt32, CStarRecord>> shown;
    WalkFaintZones([&](const Vec16 &centre) { return VectorInChartRange(c, centre, c.radii.margin9); },
                   [&](SInt32 n, const CStarRecord &r) {
                       int32_t h, v;
                       if (BrightEnough(r, limit) && ProjectStarRecord(c, r, h, v)) shown.push_back({n, r});
                   });
    for (const auto &[n, r] : shown)
        if (const CHippDetailRecord *d = ReadWH5Record(n)) LabelStar(c, r, *d, kinds, t, false);
}
