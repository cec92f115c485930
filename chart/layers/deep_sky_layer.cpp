// The deep-sky chart layers and identify listers.
#include "chart/layers/deep_sky_layer.h"

#include <cmath>
#include <string>

#include "catalog/data_extensions.h"
#include "catalog/deep_sky_files.h"
#include "catalog/famous_nebulae.h"
#include "catalog/zone_file.h"
#include "chart/chart_options.h"
#include "chart/chartcolors.h"
#include "chart/identify.h"
#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "chart/nebula_regions.h"
#include "chart/object_symbols.h"
#include "chart/projections.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colortable.h"

namespace {

// Style numbers in the label style table that set density, font and size for cluster and nebula
// labels (21) and galaxy labels (22). The enum of label kinds has no names for them.
constexpr SInt16 kCatalogueStyle = 21, kGalaxyStyle = 22;

Vec16 VectorOf(const CDeepSkyRecord &r) { return {r.vector[0], r.vector[1], r.vector[2]}; }

// Writes h and v on success alone. The range test comes before the narrowing to SInt16, where a
// far point at 40000 would otherwise wrap round to -25536 and appear on the chart.
bool Project(const CSkyChart &c, const CDeepSkyRecord &r, SInt16 &h, SInt16 &v)
{
    int32_t ph, pv;
    if (!ProjectVector(c, VectorOf(r), false, ph, pv)) return false;
    if (ph < -32000 || ph > 32000 || pv < -32000 || pv > 32000) return false;
    h = SInt16(ph);
    v = SInt16(pv);
    return true;
}

// A chart without options shows all types, since every bit is set here, but gets plain type
// symbols, since the drawing word below is then 0.
UInt32 Visibility(const CSkyChart &c) { return c.options ? OptionWord(*c.options, OPT_DEEPSKY_VISIBILITY) : ~0u; }
UInt32 DrawOptions(const CSkyChart &c) { return c.options ? OptionWord(*c.options, OPT_DEEPSKY_DRAWING) : 0; }

// Half the major axis in pixels.
SInt32 RadiusPixels(const CSkyChart &c, UInt16 axis) { return SInt32(axis / 7200.0 * c.pixelsPerDegree); }

// The colour last set for a type symbol, and the fore colour it gave: one
// object after another mostly keeps its neighbour's colour, which is set again
// only when the type's colour or the port's fore colour has changed since.
struct SymbolColour {
    // No real colour index matches -1, so the first symbol sets its colour even if the port is
    // already black like the zeroed fore.
    SInt16 index = -1;
    RGBColor fore{};
};

// The port's fore colour is compared as well as the index because outlines, discs and crosses
// drawn between two symbols can change it. The colour is read back after setting, as the chart
// decides which RGB an index gives.
void SetTypeColour(CSkyChart &c, SInt16 index, SymbolColour &last)
{
    RGBColor now;
    GetForeColor(&now);
    if (index == last.index && now.red == last.fore.red && now.green == last.fore.green && now.blue == last.fore.blue)
        return;
    ChartSetLabelColor(&c, index, 0, 1);
    last.index = index;
    GetForeColor(&last.fore);
}

// The size is 1 for a major axis above 300 and 0 otherwise. Callers pass small for whole-sky maps,
// where size 0 is used whatever the axis.
void TypeSymbol(CSkyChart &c, const CDeepSkyRecord &r, SInt16 h, SInt16 v, bool small, SymbolColour &colour)
{
    SetTypeColour(c, DeepSkyTypeColor(r.type), colour);
    const SInt16 scale = SInt16(c.outputScale ? c.outputScale : 1);
    DrawDSOSymbol(r.type, small ? 0 : SInt16(r.majorAxis > 300), h, v, scale);
}

// Builds the ellipse as a polygon because QuickDraw ovals cannot be tilted. The caller admits
// types 1 to 4 and requires the fill bit 0x400 or the frame bit 0x200.
void GalaxyOutline(CSkyChart &c, const CDeepSkyRecord &r, SInt16 h, SInt16 v, SInt32 radius, UInt32 options)
{
    const double r1 = radius;
    double r2 = r.minorAxis ? RadiusPixels(c, r.minorAxis) : r1;
    // Keeps a very thin galaxy at least one pixel wide on each side of its axis. A missing minor
    // axis gives a circle.
    if (r2 < 1) r2 = 1;
    // Turns a position angle measured from the vertical into one measured from the horizontal: 0
    // becomes 90 degrees, an upright major axis, and 90 becomes 0, a level one. Without an angle
    // the axis lies level.
    const double a = r.positionAngle == DEEP_SKY_NO_ANGLE ? 0.0 : (90.0 - r.positionAngle) * M_PI / 180.0;
    const bool invert = c.options && (OptionWord(*c.options, OPT_INVERT) & 0x14);
    const double ca = std::cos(a), sa = std::sin(a);
    // Both steps divide 360, so the last point falls on the first and the outline closes. Radii up
    // to 20 pixels take 24 sides, larger ones 36.
    const int step = radius <= 20 ? 15 : 10;
    // While the polygon is open, MoveTo and LineTo are recorded in it and draw nothing. It must be
    // closed before painting and is freed by KillPoly at the end.
    PolyHandle poly = OpenPoly();
    for (int u = 0; u <= 360; u += step) {
        const double x0 = r1 * std::cos(u * M_PI / 180.0), y0 = r2 * std::sin(u * M_PI / 180.0);
        // The point is rotated by the angle, then y is negated because v grows downwards on the
        // screen.
        double x = x0 * ca - y0 * sa, y = -(x0 * sa + y0 * ca);
        if (invert) {
            x = -x;
            y = -y;
        }
        const SInt16 ph = SInt16(h + std::lround(x)), pv = SInt16(v + std::lround(y));
        if (u == 0) MoveTo(ph, pv);
        else LineTo(ph, pv);
    }
    ClosePoly();
    // Types 1 and 2 share colour 192, type 3 gives 193 and type 4 gives 194.
    const SInt16 fill = r.type <= 2 ? 192 : SInt16(192 + r.type - 2);
    if (options & 0x400) {
        ChartSetObjectColor(&c, fill, 0, 1);
        PaintPoly(poly);
    }
    // The frame follows the fill so that it is not painted over. It takes the separate colour 195
    // on a filled shape, and the type's own colour when it stands alone.
    if (options & 0x200) {
        ChartSetObjectColor(&c, (options & 0x400) ? 195 : fill, 0, 1);
        FramePoly(poly);
    }
    KillPoly(poly);
    DrawCrossSymbol(h, v, 1);
}

void ClusterDisc(CSkyChart &c, const CDeepSkyRecord &r, SInt16 h, SInt16 v, SInt32 radius, UInt32 options)
{
    static const SInt16 kFill[4] = {196, 190, 188, 183}, kFrame[4] = {197, 191, 189, 189};
    // Index into both colour tables, valid because the caller admits types 7 to 10 alone. Type 9
    // gives 2: fill 188, frame 189.
    const int k = r.type - 7;
    Rect disc{SInt16(v - radius), SInt16(h - radius), SInt16(v + radius), SInt16(h + radius)};
    if (options & 0x04) {
        ChartSetObjectColor(&c, kFill[k], 0, 1);
        PaintOval(&disc);
    }
    if (options & 0x02) {
        ChartSetObjectColor(&c, (options & 0x04) ? kFrame[k] : kFill[k], 0, 1);
        FrameOval(&disc);
    }
    DrawCrossSymbol(h, v, 1);
}

void DrawDeepSkyObject(CSkyChart &c, const CDeepSkyRecord &r, SInt16 h, SInt16 v, SymbolColour &colour)
{
    const UInt32 options = DrawOptions(c);
    // An axis of 3600 spans one degree, so 1440 at 40 pixels per degree gives a radius of 8, the
    // smallest drawn to scale. Anything smaller, too large or not chosen in the options falls
    // through to the type symbol.
    const SInt32 radius = RadiusPixels(c, r.majorAxis);
    // Departs: galaxies wider than 3 degrees (M31, the Magellanic Clouds) fell back to
    // a small type symbol while their smaller neighbours were drawn to scale; any
    // galaxy of a drawable size keeps its outline.
    if (r.type >= 1 && r.type <= 4 && radius >= 8 && radius <= 3999 && (options & 0x600)) {
        GalaxyOutline(c, r, h, v, radius, options);
    } else if (r.type >= 7 && r.type <= 10 && radius >= 8 && r.majorAxis < 3601 && (options & 0x06)) {
        ClusterDisc(c, r, h, v, radius, options);
    } else {
        TypeSymbol(c, r, h, v, false, colour);
    }
}

bool MapProjection(const CSkyChart &c)
{
    return c.viewProjection == PROJ_MAP360 || c.viewProjection == PROJ_SINUSOIDAL;
}

void DrawOne(CSkyChart &c, const CDeepSkyRecord &r, SymbolColour &colour)
{
    SInt16 h, v;
    if (!Project(c, r, h, v)) return;
    // Whole-sky maps skip the outlines and discs altogether, whatever the drawing options say.
    if (MapProjection(c)) TypeSymbol(c, r, h, v, true, colour);
    else DrawDeepSkyObject(c, r, h, v, colour);
}

// The built-in records in order, from their table found once.
template <typename Each>
void WalkBuiltIn(Each each)
{
    SInt32 count = 0;
    const UInt8 *table = DeepSkyBuiltInTable(count);
    for (SInt32 n = 0; n < count; ++n) each(n, DecodeDeepSkyRecord(table + size_t(n) * DEEP_SKY_RECORD_SIZE, false));
}

// Whole zones are rejected by their centre before any of their records is decoded. The callers
// here check CatalogBuffer() first, and the index passed on is the one the zone walk supplies.
template <typename Each>
void WalkExtended(const CSkyChart &c, Each each)
{
    WalkZoneFile(
        DeepSkyZoneFile(), [&](const Vec16 &centre) { return VectorInChartRange(c, centre, c.radii.margin9); },
        [&](SInt32 n, const UInt8 *p) { each(n, DecodeDeepSkyRecord(p, true)); });
}

void Label(const CDeepSkyRecord &r, SInt16 h, SInt16 v, SInt16 position, SInt16 size)
{
    const std::string name = RestoreDeepSkyName(r);
    if (name.empty()) return;
    // The offset from the object is three quarters of the text size, rounded down: size 10 gives
    // 7.
    PlaceLabelAround(h, v, position, 1, SInt16(size * 3 / 4), size, false, name.c_str());
}

constexpr SInt16 kFamousColour = 228, kFamousStyle = 19;

// The famous names (options byte 456 bit 0x02); with Messier pictures and
// their numbers shown, the Messier objects are left to the Messier layer.
void DrawFamousNebulaLabels(CSkyChart &c)
{
    if (!c.options) return;
    const SInt32 L = c.deepSkyLimit / 10;
    const SInt16 scale = SInt16(c.outputScale ? c.outputScale : 1);
    // Both bits of 0x50 must be on as well as the layer. With just one of them the Messier objects
    // keep their famous names here.
    const bool messierShown =
        (OptionWord(*c.options, OPT_LAYERS) & LAYER_MESSIER) && (OptionWord(*c.options, OPT_MESSIER) & 0x50) == 0x50;
    ChartSetLabelColor(&c, kFamousColour, 0, 1);
    SetLabelTextStyle(kFamousStyle, scale);
    const SInt16 size = GetLabelTextSize(kFamousStyle, scale);
    // A higher density keeps names on wider fields. Density 50 gives 2000, so a row with zoom 500
    // is named up to field class 2500.
    const SInt32 threshold = GetLabelDensity(kFamousStyle) * 40;
    CDeepSkyRecord r;
    for (int i = 0; i < FAMOUS_NEBULAE_ROWS; ++i) {
        const CFamousNebula &row = *FamousNebulaRow(i);
        // These tests need no catalogue access, so they run before the record is fetched and
        // projected. Numbers below 111 are the Messier objects.
        if (row.object < 0 || (messierShown && row.object < 111) || threshold + row.zoom < c.fieldClass) continue;
        const SInt32 record = FamousNebulaRecord(i);
        int32_t h, v;
        if (record < 0 || !GetDeepSkyRecord(record, r) || r.magnitude >= L ||
            !ProjectVector(c, Vec16{r.vector[0], r.vector[1], r.vector[2]}, false, h, v) || h < -32000 || h > 32000 ||
            v < -32000 || v > 32000)
            continue;
        PlaceLabelAround(SInt16(h), SInt16(v), 1, 1, SInt16(size * 3 / 4), size, false, row.name);
    }
}

}  // namespace

void DrawDeepSkyLayer(CSkyChart &c, SInt32 limit)
{
    const UInt32 drawing = DrawOptions(c);
    // The regions are drawn first so that the symbols lie on top of them.
    if (drawing & 0x60) DrawNebulaRegions(c, drawing & 0x40, drawing & 0x20);
    // The limit is ten times finer than the record magnitudes: 1259 gives 125.
    const SInt32 L = limit / 10;
    const UInt32 visibility = Visibility(c);
    // One colour memory serves both walks, so it carries over from the built-in objects to the
    // extended ones.
    SymbolColour colour;
    WalkBuiltIn([&](SInt32, const CDeepSkyRecord &r) {
        if (r.magnitude <= L && DeepSkyTypeVisible(visibility, r.type)) DrawOne(c, r, colour);
    });
    // The extended file joins in from a limit of 1250. At 1249 the division gives 124 and the
    // layer ends here.
    if (L < 125 || !CatalogBuffer()) return;
    WalkExtended(c, [&](SInt32, const CDeepSkyRecord &e) {
        if (e.magnitude <= L && DeepSkyTypeVisible(visibility, e.type)) DrawOne(c, e, colour);
    });
}

void DrawMessierOnlyLayer(CSkyChart &c)
{
    // This changes the chart's own options, and the bit stays set after the call.
    if (c.options) SetOptionWord(*c.options, OPT_MESSIER, OptionWord(*c.options, OPT_MESSIER) | 0x1);
    const SInt32 L = c.deepSkyLimit / 10;
    SymbolColour colour;
    CDeepSkyRecord r;
    for (SInt32 m = 1; m <= 110; ++m) {
        const SInt32 n = MessierRecord(m);
        // Numbers without a record are passed over. The type visibility choices are not consulted
        // here, and an object exactly at the limit is left out, unlike in DrawDeepSkyLayer.
        if (n < 0 || !GetDeepSkyRecord(n, r) || r.magnitude >= L) continue;
        DrawOne(c, r, colour);
    }
}

void DrawDeepSkyLabels(CSkyChart &c)
{
    if (!c.options) return;
    const SInt32 L = c.deepSkyLimit / 10;
    const SInt32 z = c.fieldClass;
    const UInt32 word = OptionWord(*c.options, OPT_DEEPSKY_LABELS);
    const UInt32 half = word & 0xFFFF;  // the half-word of the label choices
    const UInt32 visibility = Visibility(c);
    // Labels thin out as the field class grows, and galaxies three times as fast in the density
    // term. With L 140, density 50 and z 60, T1 is 140 - 10 - 0 = 130 and T2 is 140 - 30 - 0 =
    // 110.
    const SInt32 T1 = L - (100 - GetLabelDensity(kCatalogueStyle)) * z / 300 - z * z / 100000;
    const SInt32 T2 = L - (100 - GetLabelDensity(kGalaxyStyle)) * z / 100 - z * z / 100000;
    const SInt16 scale = SInt16(c.outputScale ? c.outputScale : 1);
    if (half & 0x02) DrawFamousNebulaLabels(c);
    // Nebular regions: the bright and dark nebulae and remnants of the table.
    if ((half & 0x08) && !(half & 0x100) && T1 >= 1) {
        // This pass runs only with bit 0x100 off. With it on, labelIf below covers types 11 to 14
        // under the same threshold, and they would be labelled twice.
        ChartSetLabelColor(&c, kColorClusterNebulaNames, 0, 1);
        SetLabelTextStyle(kCatalogueStyle, scale);
        const SInt16 size = GetLabelTextSize(kCatalogueStyle, scale);
        CDeepSkyRecord r;
        SInt16 h, v;
        for (SInt32 n = 0; n < DEEP_SKY_BUILT_IN_COUNT && GetDeepSkyRecord(n, r); ++n)
            if (r.type >= 11 && r.type <= 14 && r.magnitude <= T1 && DeepSkyTypeVisible(visibility, r.type) &&
                Project(c, r, h, v))
                Label(r, h, v, 6, size);
    }
    if (!(half & 0x300) || (T1 < 1 && T2 < 1)) return;
    auto labelIf = [&](const CDeepSkyRecord &r, SInt16 position) {
        if (!DeepSkyTypeVisible(visibility, r.type)) return;
        // Types 8 to 21 go by bit 0x100 and T1. All others, type 7 included, go by bit 0x200 and
        // T2.
        const bool catalogue = r.type >= 8 && r.type <= 21;
        if (catalogue ? !((half & 0x100) && r.magnitude <= T1) : !((half & 0x200) && r.magnitude <= T2)) return;
        SInt16 h, v;
        if (!Project(c, r, h, v)) return;
        const SInt16 style = catalogue ? kCatalogueStyle : kGalaxyStyle;
        // Colour and text style are set for each label because both groups come mixed in record
        // order.
        ChartSetLabelColor(&c, catalogue ? kColorClusterNebulaNames : kColorGalaxyNames, 0, 1);
        SetLabelTextStyle(style, scale);
        Label(r, h, v, position, GetLabelTextSize(style, scale));
    };
    CDeepSkyRecord r;
    for (SInt32 n = 0; n < DEEP_SKY_BUILT_IN_COUNT; ++n) {
        if (!GetDeepSkyRecord(n, r)) break;
        labelIf(r, 6);
    }
    if (L < 125 || !CatalogBuffer()) return;
    WalkExtended(c, [&](SInt32, const CDeepSkyRecord &e) { labelIf(e, 3); });
}

void ListDeepSkyObjects(CSkyChart &c, SInt32 limit)
{
    CDeepSkyRecord r;
    for (SInt32 n = 0; n < DEEP_SKY_BUILT_IN_COUNT; ++n) {
        if (!GetDeepSkyRecord(n, r)) break;
        // Candidates carry class 80 and the record index n. The extended lister uses class 84,
        // which keeps equal indexes of the two sources apart.
        SInt32 d;
        if (r.magnitude <= limit / 10 && StarScreenDistance(c, VectorOf(r), d)) InsertNearCandidate(d, 80, 0, n);
    }
}

void ListDeepSkyExtObjects(CSkyChart &c, SInt32 limit)
{
    if (limit / 10 < 125 || !CatalogBuffer()) return;
    WalkExtended(c, [&](SInt32 n, const CDeepSkyRecord &e) {
        SInt32 d;
        if (e.magnitude <= limit / 10 && StarScreenDistance(c, VectorOf(e), d)) InsertNearCandidate(d, 84, 0, n);
    });
}
