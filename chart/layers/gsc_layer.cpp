// The Guide Star Catalog layer (GSC 1.1 or the HC13 files, by the chart's
// choice) and its identify lister.
#include "chart/layers/gsc_layer.h"

#include "catalog/data_extensions.h"
#include "catalog/guide_star_catalog.h"
#include "toolbox/record_bytes.h"
#include "catalog/star_record.h"
#include "chart/chart_options.h"
#include "chart/chartcolors.h"
#include "chart/identify.h"
#include "chart/projections.h"
#include "chart/star_images.h"
#include "engine/packed_vector.h"
#include "toolbox/quickdraw.h"

// chart/chart_layers.h declares the layer with these names; the render calls them.
#include "chart/chart_layers.h"
#include "toolkit/colortable.h"

namespace {

// Converts magnitude-byte units to hundredths: 130 becomes 10 * 130 - 50 = 1250, magnitude 12.5.
// The clamp comes before the narrowing to SInt16; a GSC byte stays within -50 to 2500 anyway.
CStarRecord StarAt(const Vec3 &u, SInt32 magnitudeByte)
{
    CStarRecord s;
    s.position = PackVector8(u);
    s.magnitude = SInt16(std::clamp<SInt32>(10 * magnitudeByte - 50, -32000, 32000));
    s.colorIndex = STAR_COLOUR_WHITE;
    // With zero proper motion, the projection with motion used by the lister leaves the star at
    // its catalogue place.
    s.pmRA = s.pmDec = 0;
    return s;
}

struct CGscSwitches {
    bool stars, nonStars, dots;
};

// Needs a chart with options. Both callers run GscMagnitudeWindow first, which returns false
// without them.
CGscSwitches Switches(const CSkyChart &c)
{
    const UInt32 w = OptionWord(*c.options, OPT_GSC_OPTIONS);
    return {(w & 0x2) != 0, (w & 0x4) != 0, (w & 0x8) != 0};
}

void DrawDot(CSkyChart &c, const CStarRecord &s)
{
    int32_t h, v;
    if (!ProjectStarRecordFine(c, s, h, v)) return;
    // The fine projection gives sixteenths of a pixel. The shift rounds down on both sides of
    // zero, so -1 goes to pixel -1 and not to 0.
    h >>= 4, v >>= 4;
    const int32_t scale = c.outputScale ? c.outputScale : 1;
    // At scale 2 the dot is a 2 by 2 square. Other scales draw a short level line whose thickness
    // is that of the port's pen.
    if (scale == 2) {
        Rect r;
        SetRect(&r, SInt16(h), SInt16(v), SInt16(h + 2), SInt16(v + 2));
        PaintRect(&r);
        return;
    }
    MoveTo(SInt16(h), SInt16(v));
    LineTo(SInt16(h + (scale == 1 ? 1 : 2)), SInt16(v));
}

// The records of the source's regions whose centre `wanted` accepts, one by
// one (region, index in the region, record bytes).
template <typename Wanted, typename Each>
void WalkGscRecords(SInt32 source, Wanted wanted, Each each)
{
    // Any source but 4 is stepped through with the HC13 record size, so callers must pass 3 or 4.
    const size_t size = source == 4 ? GSC_RECORD_SIZE : HC13_RECORD_SIZE;
    WalkGscRegions(source, wanted, [&](SInt32 region, SInt32 first, SInt32 count, const UInt8 *p) {
        for (SInt32 i = 0; i < count; ++i) each(region, first + i, p + size_t(i) * size);
    });
}

}  // namespace

// Shared by the layer and the lister so that both obey the same settings. The bounds are written
// only when it returns true.
bool GscMagnitudeWindow(const CSkyChart &c, int32_t limit, int &lower, int &upper)
{
    if (!c.options) return false;
    const CChartOptions &o = *c.options;
    if (c.viewProjection != PROJ_ORTHOGRAPHIC && c.viewProjection != PROJ_AZIMUTHAL) return false;
    if (!CatalogBuffer() || c.fieldClass > OptionInt(o, OPT_GSC_ANGLE)) return false;
    const UInt32 star = OptionWord(o, OPT_STAR_OPTIONS);
    const bool tycho = star & 0x04, sao = star & 0x10;
    // With Tycho or SAO stars chosen, this catalogue waits until the limit is deep enough: 1150
    // for Tycho, 950 for SAO.
    if ((tycho && limit < 1150) || (sao && limit < 950)) return false;
    // The records built by StarAt are given no spectral or luminosity class, so an active filter
    // shuts the whole layer off.
    if ((OptionWord(o, OPT_STAR_SPECTRAL_FILTER) & 1) || (OptionWord(o, OPT_STAR_LUMINOSITY_FILTER) & 1)) return false;
    if (!GscTablesPresent() || !GSCSourceAvailable(OptionInt(o, OPT_GSC_VERSION))) return false;
    // Limit 1200 gives 140, which StarAt turns into 1350: 150 past the limit, the same margin the
    // Hipparcos stars get. True can still come with an empty window: without Tycho or SAO, limit
    // 900 gives upper 110 below lower 120.
    upper = limit / 10 + 20;
    lower = tycho ? 130 : sao ? 110 : 120;
    return true;
}

void DrawGscLayer(CSkyChart &c, int32_t limit)
{
    int lower = 0, upper = 0;
    if (!GscMagnitudeWindow(c, limit, lower, upper)) return;
    const SInt32 source = OptionInt(*c.options, OPT_GSC_VERSION);
    const CGscSwitches sw = Switches(c);
    const int32_t range = c.radii.margin9;
    auto inRange = [&](const Vec16 &centre) { return VectorInChartRange(c, centre, range); };
    // Mode 3 hands DrawStarAlt the fine sixteenth-pixel place, while the other modes give DrawStar
    // whole pixels. The two projections must not be swapped.
    auto star = [&](const CStarRecord &s) {
        if (c.starColourMode == 3) {
            int32_t h, v;
            if (ProjectStarRecordFine(c, s, h, v)) DrawStarAlt(c, h, v, s.magnitude, STAR_COLOUR_WHITE);
        } else {
            int32_t h, v;
            if (ProjectStarRecord(c, s, h, v))
                DrawStar(c, h, v, s.magnitude, c.starColourMode == 2 ? STAR_COLOUR_WHITE : STAR_COLOUR_BLACK);
        }
    };
    if (c.starColourMode != 3)
        SetStarColor(c.starSaturation, c.starColourMode == 2 ? STAR_COLOUR_WHITE : STAR_COLOUR_BLACK);
    if (source == 4) {
        // With both kinds switched off no record could be drawn, so the walk through the files is
        // spared.
        if (!sw.stars && !sw.nonStars) return;
        WalkGscRecords(4, inRange, [&](SInt32, SInt32, const UInt8 *p) {
            const int m = p[8];
            if (m <= lower || m > upper) return;
            // A first word of 1 or more counts as a star, and 0 or a negative value as a non-star.
            // Each kind has its own switch.
            const bool stellar = GetLES16(p) >= 1;
            if (stellar ? !sw.stars : !sw.nonStars) return;
            const CStarRecord s = StarAt(GscRecordVector(p), m);
            // Non-stars become red dots of fixed size when dots are chosen. Otherwise they get a
            // star image sized like any other record.
            if (!stellar && sw.dots) {
                ChartSchemeForeColor(&c, kColorRed);
                DrawDot(c, s);
            } else {
                star(s);
            }
        });
    } else if (source == 3) {
        WalkGscRecords(3, inRange, [&](SInt32, SInt32, const UInt8 *p) {
            SInt16 w[4];
            SwapHC13(p, w);
            if (w[3] <= lower || w[3] > upper) return;
            // The window is tested on the raw value, then 5 is taken off before conversion: 140 is
            // drawn as 10 * 135 - 50 = 1300, where a GSC byte of 140 gives 1350. The star and
            // non-star switches do not apply to this source.
            star(StarAt(HC13Vector(w), w[3] - 5));
        });
    }
}

void ListGscStarsNear(CSkyChart &c, int32_t limit)
{
    int lower = 0, upper = 0;
    if (!GscMagnitudeWindow(c, limit, lower, upper)) return;
    const SInt32 source = OptionInt(*c.options, OPT_GSC_VERSION);
    const CGscSwitches sw = Switches(c);
    // Tests region centres against the click, so that records are read and projected for nearby
    // regions alone.
    auto near = [&](const Vec16 &centre) { return IsNearClickVector(c, centre, 6480000); };
    if (source == 4) {
        WalkGscRecords(4, near, [&](SInt32 region, SInt32 index, const UInt8 *p) {
            const int m = p[8];
            if (m < lower || m > upper) return;
            const bool stellar = GetLES16(p) >= 1;
            if (stellar ? !sw.stars : !sw.nonStars) return;
            SInt32 d;
            // Region and index together name the record, since the index counts within its region.
            // Class 30 marks this source and 33 the HC13 files.
            if (ProjectStarRecordWithMotion(c, StarAt(GscRecordVector(p), m), d))
                InsertNearCandidate(d, 30, region, index);
        });
    } else if (source == 3) {
        WalkGscRecords(3, near, [&](SInt32 region, SInt32 index, const UInt8 *p) {
            SInt16 w[4];
            SwapHC13(p, w);
            if (w[3] < lower || w[3] > upper) return;
            SInt32 d;
            if (ProjectStarRecordWithMotion(c, StarAt(HC13Vector(w), w[3] - 5), d))
                InsertNearCandidate(d, 33, region, index);
        });
    }
}
