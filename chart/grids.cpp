// Coordinate grids: the fixed table grids of wide fields, drawn in patches
// near the view, the scaled grid of narrow fields, and their numbers in the
// chart or along its edges.
#include "chart/grids.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/chart_epoch.h"
#include "chart/chart_layers.h"
#include "chart/chart_lines.h"
#include "chart/coordinate_systems.h"
#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"
#include "engine/observer_site.h"
#include "engine/vectors.h"
#include "chart/chartcolors.h"
#include "toolkit/colortable.h"

namespace {

// Draws the coordinate grids of a chart and numbers them, either at their crossings or where they
// meet the chart's edges. DrawChartGrids picks the systems for a pass, and DrawGrid chooses
// between a fixed table grid and one laid out around the view's centre, draws its lines in a batch
// and then its numbers. The system in use travels in c.currentGrid: DrawGrid sets it before
// anything else and clears it at the end, and the conversions to the chart's frame and the culling
// of parallels read it. Table grids count in millidegrees, scaled grids in degrees, and labels
// take millionths of a degree.
constexpr double kRad = M_PI / 180;
constexpr SInt32 kPrintGrids = 0x200;

// The fixed spacing table (millidegrees): latitude spacing, longitude
// spacing, segment along a parallel, segment along a meridian, and the
// longitude spacing of the bands 60..80, 80..86, 86..89, 89..90 degrees.
struct Spacing {
    int32_t lat, lon, alongParallel, alongMeridian, band60, band80, band86, band89;
};
// Rows run from the widest spacing to the narrowest. The segment lengths must divide the spans
// they are used on, since DrawBand counts whole steps and a remainder would leave a line short of
// its end. Latitude values are multiples of 500 and longitude values of 625, which keeps the
// points on the precomputed lattice.
constexpr Spacing kTable[5] = {
    {20000, 30000, 5000, 5000, 30000, 30000, 30000, 30000}, {10000, 15000, 5000, 5000, 30000, 30000, 30000, 30000},
    {5000, 7500, 2500, 2500, 15000, 30000, 30000, 30000},   {2000, 3750, 1875, 2000, 7500, 15000, 30000, 30000},
    {1000, 2500, 1250, 1000, 5000, 15000, 30000, 30000},
};

// Both candidate lists must stay in descending order: the pickers return the first entry that is
// small enough.
constexpr double kLatitudeCandidates[] = {20,        10,        5,         2,          1,         0.5,
                                          0.25,      1.0 / 6,   1.0 / 12,  1.0 / 30,   1.0 / 60,  1.0 / 120,
                                          1.0 / 240, 1.0 / 360, 1.0 / 720, 1.0 / 1800, 1.0 / 3600};
constexpr double kLongitudeCandidates[] = {30,        15,        7.5,       5,         2.5,        1.25,
                                           0.5,       0.25,      0.125,     0.0625,    1.0 / 24,   1.0 / 48,
                                           1.0 / 120, 1.0 / 240, 1.0 / 360, 1.0 / 720, 1.0 / 1800, 1.0 / 3600};

bool LabelsOn(const CSkyChart &c) { return (OptionWord(*c.options, OPT_LAYERS) & LAYER_LABELS) != 0; }

// The table grids' points, their numbers and the patch centres all lie on a
// lattice of 0.625 degrees of longitude by 0.5 degrees of latitude: its
// cosines and sines are computed once.
constexpr int32_t kLatticeLon = 625, kLatticeLat = 500;  // millidegrees
// 576 steps of longitude and 360 of latitude. The arrays hold one entry more so that 360 degrees
// and the north pole have their own entries; latitude entry 0 is the south pole.
constexpr int kLatticeLonSteps = 360000 / kLatticeLon, kLatticeLatSteps = 180000 / kLatticeLat;

struct LatticeTrig {
    GridTrig lon[kLatticeLonSteps + 1], lat[kLatticeLatSteps + 1];
};

const LatticeTrig &Lattice()
{
    // Built on the first call and kept for the life of the program.
    static const LatticeTrig table = [] {
        LatticeTrig t{};
        for (int k = 0; k <= kLatticeLonSteps; ++k) t.lon[k] = LongitudeTrig(int32_t(k * kLatticeLon) * 1e-3);
        for (int k = 0; k <= kLatticeLatSteps; ++k) t.lat[k] = LatitudeTrig(int32_t(k * kLatticeLat - 90000) * 1e-3);
        return t;
    }();
    return table;
}

// A grid point's direction in the chart-epoch frame from its place in the
// grid's own system.
Vec3 GridToChartFrame(const CSkyChart &c, Vec3 d)
{
    // Equatorial grids, and a currentGrid of 0, leave the direction as it is. A caller outside
    // DrawGrid has to set currentGrid itself or its points are taken as equatorial.
    switch (c.currentGrid) {
    case COORD_ALTAZIMUTH: EquatorialFromHorizon(c, d); break;
    case COORD_ECLIPTIC: EquatorialFromEcliptic(c, d); break;
    case COORD_GALACTIC:
        // The galactic pole and centre are J2000 places: to the chart's epoch after.
        EquatorialFromGalactic(d);
        d = PrecessVector(c, d);
        break;
    default: break;
    }
    return d;
}

Vec3 GridPointMilli(const CSkyChart &c, int32_t lon, int32_t lat)
{
    return GridToChartFrame(c, GridUnitVector(lon, lat));
}

// The limits stay inside 16 bits, so a coordinate that passes can be cast to SInt16 for a label
// without wrapping.
bool FitsPort(int32_t h, int32_t v) { return h > -32000 && h < 32000 && v > -32000 && v < 32000; }

// Whether a grid point is within a squared reach of the view (the maps take all).
bool InReach(const CSkyChart &c, int32_t lon, int32_t lat, int32_t reach)
{
    // Elsewhere the test uses only the patch's centre, so `reach` must allow for the patch's own
    // size as well as the view's; it is already squared.
    if (c.viewProjection == PROJ_MAP360 || c.viewProjection == PROJ_SINUSOIDAL) return true;
    const Vec16 v = VectorToIntVector(GridPointMilli(c, lon, lat));
    return CentreDistanceSquared(c, v) < reach;
}

bool OnLattice(int32_t lon, int32_t lat)
{
    return lon >= 0 && lon <= 360000 && lon % kLatticeLon == 0 && lat >= -90000 && lat <= 90000 &&
           lat % kLatticeLat == 0;
}

// A grid line of `count` points from (lon, lat) in steps of (dLon, dLat)
// millidegrees: a move to the first point, lines to the others.
void DrawGridChain(CSkyChart &c, int32_t lon, int32_t lat, int32_t dLon, int32_t dLat, int count)
{
    const int16_t mode = ChartLineMode(c);
    const int32_t lastLon = lon + (count - 1) * dLon, lastLat = lat + (count - 1) * dLat;
    // Checking the two ends and the steps is enough to use table indices for the whole chain. From
    // longitude 0 in steps of 5000 the entries are 0, 8, 16 and so on. Other chains work out each
    // point by itself, with the same moves and lines.
    if (count > 0 && OnLattice(lon, lat) && OnLattice(lastLon, lastLat) && dLon % kLatticeLon == 0 &&
        dLat % kLatticeLat == 0) {
        // Every point between two lattice points in lattice steps is one.
        const LatticeTrig &t = Lattice();
        const int i = lon / kLatticeLon, j = (lat + 90000) / kLatticeLat, di = dLon / kLatticeLon,
                  dj = dLat / kLatticeLat;
        for (int k = 0; k < count; ++k)
            ChartDrawLineDouble(c, GridToChartFrame(c, UnitVectorFromTrig(t.lon[i + k * di], t.lat[j + k * dj])),
                                k ? mode : LINE_MOVE);
        return;
    }
    for (int k = 0; k < count; ++k)
        ChartDrawLineDouble(c, GridPointMilli(c, lon + k * dLon, lat + k * dLat), k ? mode : LINE_MOVE);
}

// How many whole steps fit in a span (none in a negative one).
int StepsWithin(int32_t span, int32_t step) { return span < 0 ? 0 : span / step; }

// Parallels from `from` in steps of s (away from the equator, `dir` +1 north,
// -1 south) while short of `to`; meridians every d from lonStart below lonEnd,
// from `from` to `to` inclusive.
void DrawBand(CSkyChart &c, int32_t lonStart, int32_t lonEnd, int32_t from, int32_t to, int dir, int32_t s, int32_t d,
              const Spacing &t)
{
    // Points are one more than steps: a patch 15000 wide with segments of 5000 needs 4 points for
    // 3 segments.
    const int alongParallel = 1 + StepsWithin(lonEnd - lonStart, t.alongParallel);
    // The parallel at `to` is left out because the next band poleward starts with it; at a pole it
    // would be a single point. The meridian at lonEnd is left out below for the same reason, as it
    // belongs to the next patch or is longitude 0 again. Meridians do run the full way to `to`, so
    // bands join without gaps.
    for (int32_t lat = from; dir > 0 ? lat < to : lat > to; lat += dir * s)
        DrawGridChain(c, lonStart, lat, t.alongParallel, 0, alongParallel);
    const int alongMeridian = 1 + StepsWithin(dir * (to - from), t.alongMeridian);
    for (int32_t lon = lonStart; lon < lonEnd; lon += d)
        DrawGridChain(c, lon, from, 0, dir * t.alongMeridian, alongMeridian);
}

// A patch 15 degrees wide centred at (L, B), height h, meridians every d.
void DrawPatch(CSkyChart &c, int32_t L, int32_t B, int32_t h, int32_t d, const Spacing &t)
{
    // Each patch starts from its edge nearer the equator, so the parallel it omits is the poleward
    // one in both hemispheres. Patches must not straddle the equator, and the rows used by
    // DrawTableGrid do not.
    if (B >= 0) DrawBand(c, L - 7500, L + 7500, B - h / 2, B + h / 2, +1, t.lat, d, t);
    else DrawBand(c, L - 7500, L + 7500, B + h / 2, B - h / 2, -1, t.lat, d, t);
}

void DrawTableGrid(CSkyChart &c, int i)
{
    const Spacing &t = kTable[i];
    if (i <= 1) {
        // The parallels at 60 degrees north and south are not in this loop; the two bands below
        // begin with them. Row 0 gives 40, 20, 0, -20 and -40 here. These wide grids are drawn
        // whole, with no test against the view.
        for (int32_t lat = 60000 - t.lat; lat > -60000; lat -= t.lat)
            DrawGridChain(c, 0, lat, t.alongParallel, 0, 1 + 360000 / t.alongParallel);
        for (int32_t lon = 0; lon < 360000; lon += t.lon)
            DrawGridChain(c, lon, 60000, 0, -t.alongMeridian, 1 + 120000 / t.alongMeridian);
        DrawBand(c, 0, 360000, 60000, 90000, +1, t.lat, t.band60, t);
        DrawBand(c, 0, 360000, -60000, -90000, -1, t.lat, t.band60, t);
        return;
    }
    if (i == 2) {
        // Six rows of patches cover 60 south to 60 north, each 20 degrees high and 15 wide. Only
        // those whose centre is in reach are drawn.
        for (int32_t B = -50000; B <= 50000; B += 20000)
            for (int32_t L = 7500; L < 360000; L += 15000)
                if (InReach(c, L, B, c.radii.grid)) DrawPatch(c, L, B, 20000, t.lon, t);
        DrawBand(c, 0, 360000, 60000, 80000, +1, t.lat, t.band60, t);
        DrawBand(c, 0, 360000, -60000, -80000, -1, t.lat, t.band60, t);
        // Around the pole the cap is drawn whole or not at all, by the distance of the pole itself
        // from the view.
        if (InReach(c, 0, 90000, c.radii.grid)) DrawBand(c, 0, 360000, 80000, 90000, +1, t.lat, t.band80, t);
        if (InReach(c, 0, -90000, c.radii.grid)) DrawBand(c, 0, 360000, -80000, -90000, -1, t.lat, t.band80, t);
        return;
    }
    // The two finest rows use patches half as high. The spacing of meridians widens in stages
    // toward the poles, at 60, 80 and 86 degrees, and each stage has its own patches or cap so
    // that no patch mixes two spacings.
    for (int32_t B = -55000; B <= 55000; B += 10000)
        for (int32_t L = 7500; L < 360000; L += 15000)
            if (InReach(c, L, B, c.radii.margin9)) DrawPatch(c, L, B, 10000, t.lon, t);
    for (int32_t B : {65000, 75000, -65000, -75000})
        for (int32_t L = 7500; L < 360000; L += 15000)
            if (InReach(c, L, B, c.radii.margin9)) DrawPatch(c, L, B, 10000, t.band60, t);
    for (int32_t B : {83000, -83000})
        for (int32_t L = 7500; L < 360000; L += 15000)
            if (InReach(c, L, B, c.radii.margin9)) DrawPatch(c, L, B, 6000, t.band80, t);
    for (int dir : {+1, -1}) {
        if (!InReach(c, 0, dir * 90000, c.radii.margin5)) continue;
        // Row 3 keeps one spacing from 86 degrees to the pole. Row 4 changes it at 89, so its cap
        // is drawn in two bands that meet there.
        if (i == 3) {
            DrawBand(c, 0, 360000, dir * 86000, dir * 90000, dir, t.lat, t.band86, t);
        } else {
            DrawBand(c, 0, 360000, dir * 86000, dir * 89000, dir, t.lat, t.band86, t);
            DrawBand(c, 0, 360000, dir * 89000, dir * 90000, dir, t.lat, t.band89, t);
        }
    }
}

// Numbers of a table grid at its crossings, thinned by the index and field.
void DrawTableGridLabels(CSkyChart &c, int system, int i, int32_t F, SInt16 size)
{
    int32_t lonStep, latStep, latMax;
    if (i == 0 || F > 1200) lonStep = 30000, latStep = 20000, latMax = 80000;
    else if ((i == 1 || i == 2) && F > 600) lonStep = 15000, latStep = 10000, latMax = 80000;
    else if (i == 2 && F <= 300) lonStep = 7500, latStep = 5000, latMax = 85000;
    else if (i == 3) lonStep = 2500, latStep = 4000, latMax = 88000;
    else if (i == 4) lonStep = 1250, latStep = 2000, latMax = 88000;
    else lonStep = 15000, latStep = 10000, latMax = 80000;
    // These flags repeat the conditions of the step choice above and must change together with it,
    // or the thinning below would be applied to the wrong steps.
    const bool wide = i == 0 || F > 1200, checker = !wide && (i == 1 || i == 2) && F > 600;
    const bool fine2 = !wide && !checker && i == 2 && F <= 300;
    for (int32_t lat = -latMax; lat <= latMax; lat += latStep) {
        // Rejects a whole parallel before its crossings are converted and projected one by one.
        if (GridParallelCulled(c, lat)) continue;
        const int32_t a = std::abs(lat);
        for (int32_t lon = 0; lon < 360000; lon += lonStep) {
            int32_t multiple;
            // `multiple` keeps only longitudes it divides, to thin the numbers where meridians
            // crowd together. A value of 90000 leaves 0, 90, 180 and 270 degrees; a value of 1
            // keeps every step.
            if (wide) multiple = a > 70000 ? 90000 : 1;
            else if (checker) {
                // Up to 60 degrees the numbers alternate like a chessboard: longitude 15 is
                // numbered at latitudes 10, 30 and 50, longitude 30 at 0, 20, 40 and 60. Using the
                // absolute latitude makes both hemispheres alike.
                if (a > 60000) multiple = 90000;
                else if ((lon / 15000) % 2 != (a / 10000) % 2) continue;
                else multiple = 1;
            } else if (fine2) multiple = a > 60000 ? 30000 : 1;
            else if (i == 3)
                multiple = a > 84000 ? 90000 : a > 80000 ? 30000 : a > 60000 ? 15000 : a > 30000 ? 7500 : 3750;
            else if (i == 4)
                multiple = a > 88000 ? 90000 : a > 84000 ? 30000 : a > 76000 ? 15000 : a > 40000 ? 5000 : 2500;
            else multiple = a > 60000 ? 30000 : 1;
            if (lon % multiple != 0) continue;
            const Vec16 v = VectorToIntVector(GridPointMilli(c, lon, lat));
            int32_t h, vv;
            if (!ProjectVector(c, v, false, h, vv) || !FitsPort(h, vv)) continue;
            DrawGridCoordinateLabel(SInt16(h), SInt16(vv), SInt16(system), kGridLabelBoth, 0, size, lon * 1000,
                                    lat * 1000);
        }
    }
}

// A grid laid out around the view's centre, all in degrees: S and L are the picked spacings of
// latitude and longitude, and t is S capped at 5, the step between `first` and `last`. `first` is
// the end toward the nearer pole, so it is the larger value in the north and the smaller in the
// south.
struct ScaledGrid {
    double S, L, lonStart, lonEnd, first, last, t;
};

ScaledGrid LayOutScaledGrid(const CSkyChart &c, int system, uint32_t word)
{
    ScaledGrid g{};
    const double F = GridFieldTenths(c) / 10.0;
    const double x = (word & GRID_COARSE) ? F : (word & GRID_FINE) ? 0.4 * F : 0.7 * F;
    // A field of 1.5 degrees without coarse or fine gives x = 1.05 and S = 0.5. With the centre at
    // latitude 30, L is also 0.5, and the grid reaches 2 degrees each way: latitudes 32 to 28.
    g.S = PickLatitudeSpacing(x);
    const int n = (word & GRID_COARSE) ? 3 : (word & GRID_FINE) ? 5 : 4;
    double lonC, latC;
    GridSystemOfVector(c, system, IntVectorToVector(*c.activeCentre), lonC, latC);
    g.L = PickLongitudeSpacing(g.S, latC);
    // Snapping the centre to whole multiples of the spacing keeps the lines on round values and
    // stops them from sliding with the view.
    const double lon0 = std::round(lonC / g.L) * g.L, lat0 = std::round(latC / g.S) * g.S;
    const double a = std::fabs(latC);
    // Meridians draw together toward a pole, so a view near one spans more longitude than n
    // spacings. With a field of 1.5 degrees, a centre at 88 takes 60 degrees each way (88 + 3
    // passes 90), and at 89.5 the pole may be in view and the full circle is drawn.
    const double range = a + F / 2 > 90 ? 180 : a + F > 90 ? 90 : a + 2 * F > 90 ? 60 : a + 3 * F > 90 ? 30 : n * g.L;
    g.lonStart = lon0 - range;
    g.lonEnd = lon0 + range;
    g.t = std::min(g.S, 5.0);
    const double sign = lat0 >= 0 ? 1 : -1;
    g.first = lat0 + sign * n * g.t;
    g.last = lat0 - sign * n * g.t;
    // A grid that would pass the pole is shifted back to start on it, with its length kept: around
    // 89.5 with n = 4 and t = 0.5 it runs from 90 to 86 instead of from 91.5.
    if (std::fabs(g.first) > 90) {
        g.first = sign * 90;
        g.last = sign * (90 - 2 * n * g.t);
    }
    return g;
}

void DrawScaledGrid(CSkyChart &c, const ScaledGrid &g)
{
    const double sign = g.first >= g.last ? -1 : 1;  // from first towards last
    const int16_t mode = ChartLineMode(c);
    // Parallels are drawn in pieces of at most 2.5 degrees, since long chords would not follow
    // their curve.
    const double along = std::min(g.L, 2.5);
    // The quotients are whole numbers apart from floating-point error; truncating could lose the
    // last line, so they are rounded. DrawScaledGridLabels counts in the same way and has to agree
    // with this.
    const int meridians = int(std::lround((g.lonEnd - g.lonStart) / g.L));
    const int steps = int(std::lround(std::fabs(g.last - g.first) / g.t));
    const int pieces = int(std::lround((g.lonEnd - g.lonStart) / along));
    // Each parallel and meridian angle's cosine and sine once, not at every crossing.
    std::vector<GridTrig> lats(size_t(steps) + 1), meridianLons(size_t(meridians) + 1), pieceLons(size_t(pieces) + 1);
    for (int k = 0; k <= steps; ++k) lats[size_t(k)] = LatitudeTrig(g.first + sign * k * g.t);
    for (int m = 0; m <= meridians; ++m) meridianLons[size_t(m)] = LongitudeTrig(g.lonStart + m * g.L);
    for (int p = 0; p <= pieces; ++p) pieceLons[size_t(p)] = LongitudeTrig(g.lonStart + p * along);
    for (int m = 0; m <= meridians; ++m)
        for (int k = 0; k <= steps; ++k)
            ChartDrawLineDouble(c, GridToChartFrame(c, UnitVectorFromTrig(meridianLons[size_t(m)], lats[size_t(k)])),
                                k ? mode : LINE_MOVE);
    for (int k = 0; k <= steps; ++k)
        for (int p = 0; p <= pieces; ++p)
            ChartDrawLineDouble(c, GridToChartFrame(c, UnitVectorFromTrig(pieceLons[size_t(p)], lats[size_t(k)])),
                                p ? mode : LINE_MOVE);
}

void DrawScaledGridLabels(CSkyChart &c, int system, uint32_t word, const ScaledGrid &g, SInt16 size)
{
    const double sign = g.first >= g.last ? -1 : 1;
    const int meridians = int(std::lround((g.lonEnd - g.lonStart) / g.L));
    const int steps = int(std::lround(std::fabs(g.last - g.first) / g.t));
    for (int m = 0; m <= meridians; ++m) {
        const double lon = g.lonStart + m * g.L;
        // Unless the grid is coarse, only the meridians at even multiples of L are numbered, so
        // the choice stays with the same meridians as the view moves. Odd negative multiples leave
        // -1, which is also rejected.
        if (!(word & GRID_COARSE) && std::llround(lon / g.L) % 2 != 0) continue;
        for (int k = 0; k <= steps; ++k) {
            const double lat = g.first + sign * k * g.t;
            int32_t h, v;
            if (!ProjectDirection(c, GridPointVector(c, lon, lat), h, v) || !FitsPort(h + 4, v - 4)) continue;
            // lonStart can be negative and lonEnd can pass 360, so the printed longitude is
            // brought back to 0 to 360.
            double l = std::fmod(lon, 360.0);
            if (l < 0) l += 360;
            DrawGridCoordinateLabel(SInt16(h + 4), SInt16(v - 4), SInt16(system), kGridLabelBoth, 1, size,
                                    SInt32(std::llround(l * 1e6)), SInt32(std::llround(lat * 1e6)));
        }
    }
}

// One edge of the chart scanned every 2 pixels for the grid's lines.
struct EdgeScan {
    // The starting distance of 2 is more than a real one can be (at most 0.5), so the first sample
    // after a start or a gap can only begin a fall and never ends one. `last` is the value most
    // recently numbered.
    double previousValue = 0, previousDistance = 2;
    bool falling = false;
    bool hasLast = false;
    double last = 0;
};

// The meridians' spacing of table grid i at latitude |lat| (degrees): the
// row of the table the grid draws there.
double TableLongitudeSpacing(int i, double lat)
{
    // The limits mirror the stages of DrawTableGrid: rows 0 and 1 keep the 60-degree spacing to
    // the pole, row 2 changes once more at 80, row 3 again at 86 and row 4 again at 89. A change
    // to one must be made in the other, or numbers would appear where no meridian is drawn.
    const Spacing &t = kTable[i];
    lat = std::fabs(lat);
    int32_t d = t.lon;
    if (lat >= 60) d = t.band60;
    if (lat >= 80 && i >= 2) d = t.band80;
    if (lat >= 86 && i >= 3) d = t.band86;
    if (lat >= 89 && i == 4) d = t.band89;
    return d * 1e-3;
}

// The edges' samples, every 2 pixels: whether each is in the sky and its
// direction, found once for all the grids numbered along the edges in one
// drawing of the chart (the view does not change between them).
class EdgeSamples {
public:
    bool Direction(const CSkyChart &c, int edge, int32_t p, int32_t h, int32_t v, Vec3 &d)
    {
        // One row of samples for each edge, indexed by half the even position p. Samples are found
        // when first asked for because each grid skips different stretches after its labels.
        // Points outside the sky are remembered too. The entries hold only while the view and its
        // bounds stay the same.
        std::vector<Sample> &row = rows_[edge];
        const size_t k = size_t(p / 2);
        if (k >= row.size()) row.resize(k + 1);
        Sample &s = row[k];
        if (s.state == 0) s.state = SampleDirection(c, h, v, s.d) ? 2 : 1;
        d = s.d;
        return s.state == 2;
    }

    static bool SampleDirection(const CSkyChart &c, int32_t h, int32_t v, Vec3 &d)
    {
        // Returns before the conversion, so d is left untouched for a point outside the sky.
        if (!PointInSkyHV(c, h, v)) return false;
        Vec16 v16;
        TransformChartCoordinates(c, h, v, v16, d);
        return true;
    }

private:
    struct Sample {
        int state = 0;  // 0 not found yet, 1 outside the sky, 2 in it
        Vec3 d{};
    };
    std::vector<Sample> rows_[3];
};

// table: the table grid's index, whose meridians are numbered where they
// are drawn (their spacing changes with the latitude); -1 for the scaled grid,
// whose spacing is picked from its latitude spacing. shared: the samples of
// the other grids numbered in this drawing, or null.
void DrawEdgeLabels(CSkyChart &c, int system, double spacing, int table, SInt16 size, SInt16 fine, EdgeSamples *shared)
{
    double lonC, latC;
    GridSystemOfVector(c, system, IntVectorToVector(*c.activeCentre), lonC, latC);
    const double scaledL = PickLongitudeSpacing(spacing, latC);
    EdgeScan lonScan, latScan;
    // Walks one edge (0 left, 1 right, 2 top) and follows the distance of longitude and latitude
    // from their nearest grid line, in units of the spacing. A line is crossed where that distance
    // stops falling and starts to rise. With L = 5 and longitudes 9.90, 9.98 and 10.06 the
    // distances are 0.020, 0.004 and 0.012, so the third sample reports the meridian of 10. The
    // last value numbered carries over from edge to edge.
    auto scanEdge = [&](int edge) {
        lonScan.previousDistance = latScan.previousDistance = 2;
        lonScan.falling = latScan.falling = false;
        const int32_t end = edge == 2 ? c.viewRight : c.viewBottom;
        for (int32_t p = edge == 2 ? 0 : 2; p < end; p += 2) {
            const int32_t h = edge == 0 ? c.viewLeft : edge == 1 ? c.viewRight : p;
            const int32_t v = edge == 2 ? c.viewTop : p;
            Vec3 d;
            if (!(shared ? shared->Direction(c, edge, p, h, v, d) : EdgeSamples::SampleDirection(c, h, v, d))) {
                // A gap in the sky breaks the sequence; samples on its two sides must not be
                // compared as neighbours.
                lonScan.previousDistance = latScan.previousDistance = 2;
                continue;
            }
            double lon, lat;
            GridSystemOfVector(c, system, d, lon, lat);
            const double L = table >= 0 ? TableLongitudeSpacing(table, lat) : scaledL;
            bool drew = false;
            // Longitude comes first, and once it is numbered the latitude is not tried at the same
            // sample, so two numbers are not placed on one spot.
            for (int kind = 0; kind < 2 && !drew; ++kind) {
                EdgeScan &s = kind == 0 ? lonScan : latScan;
                const double x = kind == 0 ? lon / L : lat / spacing;
                const double dist = std::fabs(x - std::round(x));
                // The limit of 0.04 of a spacing drops minima where the edge comes near a line and
                // turns away without reaching it.
                if (dist > s.previousDistance && s.falling && s.previousDistance < 0.04) {
                    // Uses the previous sample, the one at the minimum; the current one is already
                    // past the line.
                    double value = std::round(s.previousValue) * (kind == 0 ? L : spacing);
                    if (kind == 0) {
                        value = std::fmod(value, 360.0);
                        if (value < 0) value += 360;
                    }
                    if (!s.hasLast || std::fabs(value - s.last) > 1e-9) {
                        // The label call has room for two coordinates and only one is numbered, so
                        // `just` travels in the other's place: -1 on the right edge, where the
                        // anchor is 4 pixels inside it, and 1 on the other edges.
                        const SInt16 just = edge == 1 ? -1 : 1;
                        const int32_t lh = edge == 0 ? c.viewLeft + 4 : edge == 1 ? c.viewRight - 4 : h + 2;
                        const int32_t lv = edge == 2 ? c.viewTop + 14 : v - 4;
                        const SInt32 micro = SInt32(std::llround(value * 1e6));
                        if (kind == 0)
                            DrawGridCoordinateLabel(SInt16(lh), SInt16(lv), SInt16(system), kGridLabelLongitude, fine,
                                                    size, micro, just);
                        else
                            DrawGridCoordinateLabel(SInt16(lh), SInt16(lv), SInt16(system), kGridLabelLatitude, fine,
                                                    size, just, micro);
                        s.hasLast = true;
                        s.last = value;
                        drew = true;
                    }
                    s.falling = false;
                } else {
                    s.falling = dist < s.previousDistance;
                }
                s.previousDistance = dist;
                s.previousValue = x;
            }
            if (drew) {
                // With the loop's own step the next sample is 22 pixels on, which leaves room for
                // the number. Both steps are even, as the sample index p / 2 requires.
                p += 20;
                lonScan.previousDistance = latScan.previousDistance = 2;
                lonScan.falling = latScan.falling = false;
            }
        }
    };
    scanEdge(0);
    scanEdge(1);
    scanEdge(2);
}

}  // namespace

int32_t GridFieldTenths(const CSkyChart &c) { return RoundToLong(GetChartFieldWidth(c, c.viewWidth) * 10.0); }

int GridSpacingIndex(int32_t F, uint32_t word)
{
    // With scaling on, each limit the field is below moves the index up one row. A 10-degree field
    // (F = 100) starting from 1 passes 320 and 160 and gives 3; a 3-degree field gives 5, past the
    // end of the table, and DrawGrid then uses the scaled grid.
    int i = (word & GRID_COARSE) ? 0 : (word & GRID_FINE) ? 2 : 1;
    if (word & GRID_SCALE)
        for (int32_t limit : {320, 160, 80, 40, 12, 6})
            if (F < limit) ++i;
    return i;
}

double PickLatitudeSpacing(double x)
{
    // The largest candidate not above 0.6 of x, held between 20 degrees and the last entry, one
    // second of arc.
    const double y = 0.6 * x;
    if (y >= 20) return 20;
    for (double s : kLatitudeCandidates)
        if (s <= y) return s;
    return kLatitudeCandidates[std::size(kLatitudeCandidates) - 1];
}

double PickLongitudeSpacing(double S, double latC)
{
    // The cosine below vanishes at the poles, so they are answered first. Elsewhere the division
    // makes up for the narrowing of meridians: S = 1 at latitude 60 gives v = 4 and a spacing of
    // 2.5.
    if (std::fabs(latC) > 89.999) return 30;
    const double v = 2 * S / std::cos(latC * kRad);
    if (v >= 30) return 30;
    for (double s : kLongitudeCandidates)
        if (s <= v) return s;
    return kLongitudeCandidates[std::size(kLongitudeCandidates) - 1];
}

GridTrig LongitudeTrig(double lonDegrees)
{
    // On the equator the vector's first two components are the cosine and sine of the longitude;
    // LatitudeTrig uses the meridian of 0 in the same way. UnitVectorFromTrig multiplies the pairs
    // back into a direction.
    const Vec3 u = VectorFromRadians(lonDegrees * kRad, 0);
    return {u[0], u[1]};
}

GridTrig LatitudeTrig(double latDegrees)
{
    const Vec3 u = VectorFromRadians(0, latDegrees * kRad);
    return {u[0], u[2]};
}

Vec3 UnitVectorFromTrig(GridTrig lon, GridTrig lat) { return {lat.cos * lon.cos, lat.cos * lon.sin, lat.sin}; }

Vec3 GridPointVector(const CSkyChart &c, double lon, double lat)
{
    return GridToChartFrame(c, VectorFromRadians(lon * kRad, lat * kRad));
}

Vec3 GridUnitVector(int32_t lon, int32_t lat)
{
    if (OnLattice(lon, lat)) {
        const LatticeTrig &t = Lattice();
        return UnitVectorFromTrig(t.lon[lon / kLatticeLon], t.lat[(lat + 90000) / kLatticeLat]);
    }
    return VectorFromRadians(lon * 1e-3 * kRad, lat * 1e-3 * kRad);
}

void GridSystemOfVector(const CSkyChart &c, int system, Vec3 v, double &lon, double &lat)
{
    switch (system) {
    case COORD_ALTAZIMUTH: HorizonFromEquatorial(c, v); break;
    case COORD_ECLIPTIC: EclipticFromEquatorial(c, v); break;
    case COORD_GALACTIC:
        // The steps of GridToChartFrame in reverse order: the precession is undone first, because
        // the galactic conversion works on J2000 directions.
        v = MatrixTransposeApply(c.precessMatrixD, v);
        GalacticFromEquatorial(v);
        break;
    default: break;
    }
    const double r = VectorLength(v);
    lon = std::atan2(v[1], v[0]) / kRad;
    if (lon < 0) lon += 360;
    // Dividing by the length lets callers pass vectors that are not quite unit length; the clamp
    // guards asin against rounding, and a zero vector gives latitude 0.
    lat = r > 0 ? std::asin(std::clamp(v[2] / r, -1.0, 1.0)) / kRad : 0;
}

bool GridParallelCulled(const CSkyChart &c, int32_t lat)
{
    if (c.viewProjection != PROJ_ORTHOGRAPHIC && c.viewProjection != PROJ_AZIMUTHAL) return false;
    // The parallel's nearest point to the centre lies on the centre's
    // meridian, |lat - latC| away. ProjectVector culls a point whose halved
    // difference from the centre in sky units (32000 to a unit vector) exceeds
    // the cull radius; rounding the point to sky units and halving moves that
    // distance by under 1.5 units, and 4 are kept in hand.
    const Vec16 &ce = *c.activeCentre;
    double lonC, latC;
    GridSystemOfVector(c, c.currentGrid, IntVectorToVector(ce), lonC, latC);
    const double rho = std::sqrt(double(ce[0]) * ce[0] + double(ce[1]) * ce[1] + double(ce[2]) * ce[2]);
    const double angle = std::fabs(lat * 1e-3 - latC) * kRad;
    // Law of cosines between the centre and the parallel's nearest point. For 30 degrees apart and
    // rho = 32000 the distance is about 16564; halved and less 4 it is 8278, and the parallel is
    // dropped if that exceeds the root of radii.base, which is a square.
    const double nearest =
        std::sqrt(std::max(0.0, 32000.0 * 32000.0 + rho * rho - 2 * 32000.0 * rho * std::cos(angle)));
    return nearest / 2 - 4 > std::sqrt(double(c.radii.base));
}

namespace {

bool EdgeNumbered(const CSkyChart &c, uint32_t word)
{
    return (word & GRID_SHOWN) && LabelsOn(c) && (word & GRID_LABELS) && (word & GRID_LABELS_EDGE);
}

void DrawGrid(CSkyChart &c, int system, uint32_t word, EdgeSamples *shared)
{
    if (!c.options || system < 1 || system > 4) return;
    c.currentGrid = uint16_t(system);
    ChartBeginLineStyle(c, SInt16(149 + system), kPrintGrids, word & GRID_DASHED, false);
    const int32_t F = GridFieldTenths(c);
    const int i = GridSpacingIndex(F, word);
    // The first test keeps the index inside kTable; the second sends fields under 2 degrees to the
    // scaled grid even when scaling is off and the index stays at 2 or less.
    const bool table = i < 5 && F >= 20;
    ScaledGrid g{};
    {
        // The inner block ends the batch's life before ChartEndLineStyle closes the style its
        // lines were drawn in.
        ChartLineBatch batch;
        if (table) {
            DrawTableGrid(c, i);
        } else {
            g = LayOutScaledGrid(c, system, word);
            DrawScaledGrid(c, g);
        }
    }
    ChartEndLineStyle(c);
    if (LabelsOn(c) && (word & GRID_LABELS) && (word & (GRID_LABELS_CHART | GRID_LABELS_EDGE))) {
        ChartSetLabelColor(&c, kColorGridLineNumbers, 0x80, 1);
        SetLabelTextStyle(kLabelGridNumbers, SInt16(c.outputScale));
        const SInt16 size = GetLabelTextSize(kLabelGridNumbers, SInt16(c.outputScale));
        if (word & GRID_LABELS_CHART) {
            if (table) DrawTableGridLabels(c, system, i, F, size);
            else DrawScaledGridLabels(c, system, word, g, size);
        }
        // The table index is passed so that meridians are numbered with the spacing drawn at each
        // latitude; -1 makes the scan pick one spacing for the whole view, as the scaled grid
        // does.
        if (word & GRID_LABELS_EDGE)
            DrawEdgeLabels(c, system, table ? kTable[i].lat * 1e-3 : g.S, table ? i : -1, size, SInt16(F < 5 ? 1 : 0),
                           shared);
    }
    c.currentGrid = 0;
}

}  // namespace

void DrawCoordinateGrid(CSkyChart &c, int system, uint32_t word) { DrawGrid(c, system, word, nullptr); }

void DrawChartGrids(CSkyChart &c, int pass)
{
    if (!c.options) return;
    // The horizon grid has pass 1 to itself; a call with another value draws the other three
    // systems.
    if (pass == 1) {
        const uint32_t w = OptionWord(*c.options, GridWordOffset(COORD_ALTAZIMUTH));
        if (w & GRID_SHOWN) DrawCoordinateGrid(c, COORD_ALTAZIMUTH, w);
        return;
    }
    const int systems[] = {COORD_EQUATORIAL, COORD_ECLIPTIC, COORD_GALACTIC};
    int numbered = 0;
    for (int system : systems) numbered += EdgeNumbered(c, OptionWord(*c.options, GridWordOffset(system)));
    // Grids numbered along the same edges share the edges' samples.
    EdgeSamples edges;
    // Keeping samples pays only when at least two grids read them, so a single numbered grid gets
    // null and finds its directions directly. `edges` lives for this one call, during which the
    // view stays put.
    for (int system : systems) {
        const uint32_t w = OptionWord(*c.options, GridWordOffset(system));
        if (w & GRID_SHOWN) DrawGrid(c, system, w, numbered > 1 ? &edges : nullptr);
    }
}
