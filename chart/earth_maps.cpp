// The Earth's vector maps, the stand-alone orthographic view and the map on a
// chart's Earth globe.
#include "chart/earth_maps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "catalog/city_table.h"
#include "toolbox/record_bytes.h"
#include "chart/chart_options.h"
#include "chart/sky_chart.h"
#include "engine/angles.h"
#include "engine/int_trig.h"
#include "engine/solar_system.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/textdrawing.h"

namespace {

// One record of a map table: a polygon or a line of unit vectors x 32000.
struct MapRecord {
    SInt16 kind = 0;  // simple map: 0 land, 1 and 2 special areas; detailed: 1 a major river
    bool hasCentre = false;
    Vec16 centre{};
    std::vector<Vec16> points;
};
using MapTable = std::vector<MapRecord>;

enum : SInt16 {
    kSimpleMap = 501,
    kMainMap = 505,
    kArcticMap = 509,
    kIslandsMap = 513,
    kMajorLakesMap = 517,
    kMinorLakesMap = 521,
    kRiversMap = 525,
};

enum : SInt16 {
    kLandColor = kColorMidGreen,
    kSpecial1Color = kColorGray93,
    kIceColor = kColorGray87,
    kWaterColor = kColorBlue,
    kFaintRiverColor = kColorDarkGreen,
};

Vec16 ReadVector(const UInt8 *p) { return {GetLES16(p), GetLES16(p + 2), GetLES16(p + 4)}; }

// Records until a count of 0; a record that runs past the resource ends the
// table there (what came before stays usable).
MapTable ParseTable(SInt16 id)
{
    MapTable table;
    Handle h = GetResource(FOUR_CHAR_CODE("NDAT"), id);
    if (!h || !*h) return table;
    const UInt8 *p = reinterpret_cast<const UInt8 *>(*h);
    const size_t size = size_t(GetHandleSize(h));
    const bool simple = id == kSimpleMap;
    const size_t head = simple ? 4 : 12;
    size_t off = 0;
    while (off + 2 <= size) {
        const SInt16 n = GetLES16(p + off);
        if (n <= 0) break;
        if (size - off < head || (size - off - head) / 6 < size_t(n)) break;
        MapRecord r;
        if (simple) {
            r.kind = GetLES16(p + off + 2);
        } else {
            r.kind = GetLES16(p + off + 4);
            r.hasCentre = true;
            r.centre = ReadVector(p + off + 6);
        }
        off += head;
        r.points.reserve(size_t(n));
        for (SInt16 i = 0; i < n; ++i, off += 6) r.points.push_back(ReadVector(p + off));
        table.push_back(std::move(r));
    }
    // The records are copied; the resource's memory goes back.
    ReleaseResource(h);
    return table;
}

const MapTable &Table(SInt16 id)
{
    static MapTable tables[7];
    static bool loaded[7];
    const int k = id == kSimpleMap ? 0 : (id - kMainMap) / 4 + 1;
    if (!loaded[k]) {
        tables[k] = ParseTable(id);
        loaded[k] = true;
    }
    return tables[k];
}

// ---- the stand-alone view ----

struct EarthView {
    SInt16 scale = 120;
    SInt32 divisor = 521;
    SInt16 h = 0, v = 0;
    std::array<Vec16, 3> rows{{{32000, 0, 0}, {0, 32000, 0}, {0, 0, 32000}}};
    SInt32 cullRange = 16000000;
} gView;

SInt32 Dot(const Vec16 &a, const Vec16 &b) { return SInt32(a[0]) * b[0] + SInt32(a[1]) * b[1] + SInt32(a[2]) * b[2]; }

// The point through the view; near reports the side.
Point ProjectView(const Vec16 &p, bool &near)
{
    SInt16 h, v;
    near = ProjectEarthPoint(p, h, v) != 0;
    return Point{v, h};
}

bool Culled(const MapRecord &r)
{
    if (!r.hasCentre) return false;
    if (Dot(gView.rows[0], r.centre) < 0) return true;
    const Vec16 &c = gView.rows[0];
    // The view centre in Earth-fixed form is the first row, x 1/32000.
    SInt32 sum = 0;
    for (int k = 0; k < 3; ++k) {
        const SInt32 d = (SInt32(r.centre[size_t(k)]) - c[size_t(k)]) / 2;
        sum += d * d;
    }
    return sum > gView.cullRange;
}

// A projection of either view into pixels.
using Projector = Point (*)(const Vec16 &p, bool &near);

// The pixels that are drawn (a large globe reaches far beyond its window):
// outlines wholly outside them are skipped, lines outside are not drawn.
Rect gBounds = {-32000, -32000, 32000, 32000};

bool InBounds(Point p, SInt16 margin)
{
    return p.h >= gBounds.left - margin && p.h < gBounds.right + margin && p.v >= gBounds.top - margin &&
           p.v < gBounds.bottom + margin;
}

// Filled when more than minNear points (polygons of the main and simple maps:
// 3; ice and lakes: 0) face the viewer; far points lie on the rim.
void PaintRecord(const MapRecord &r, Projector project, int minNear)
{
    int nearCount = 0;
    std::vector<Point> pts;
    pts.reserve(r.points.size());
    for (const Vec16 &p : r.points) {
        bool near;
        pts.push_back(project(p, near));
        nearCount += near;
    }
    if (nearCount <= minNear || pts.size() < 3) return;
    SInt16 left = 32767, top = 32767, right = -32768, bottom = -32768;
    for (const Point &q : pts) {
        left = std::min(left, q.h), right = std::max(right, q.h);
        top = std::min(top, q.v), bottom = std::max(bottom, q.v);
    }
    if (right < gBounds.left || left >= gBounds.right || bottom < gBounds.top || top >= gBounds.bottom) return;
    PolyHandle poly = OpenPoly();
    MoveTo(pts[0].h, pts[0].v);
    for (size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].h, pts[i].v);
    LineTo(pts[0].h, pts[0].v);
    ClosePoly();
    PaintPoly(poly);
    KillPoly(poly);
}

void StrokeRecord(const MapRecord &r, Projector project)
{
    bool first = true;
    for (const Vec16 &p : r.points) {
        bool near;
        const Point q = project(p, near);
        if (near && !first && InBounds(q, 64)) LineTo(q.h, q.v);
        else MoveTo(q.h, q.v);
        first = false;
    }
}

void PaintTable(SInt16 id, SInt16 color, Projector project, int minNear, bool cull)
{
    SetForeColorIndex(color, 1);
    for (const MapRecord &r : Table(id)) {
        if (cull && Culled(r)) continue;
        PaintRecord(r, project, minNear);
    }
}

// Rivers: major ones from 201 pixels, minor ones above 400; the wide pen and
// the brighter colour from thickPen and bright on.
void DrawRivers(Projector project, SInt32 size, SInt32 thickFrom, bool cull)
{
    if (size < 201) return;
    for (const MapRecord &r : Table(kRiversMap)) {
        const bool major = r.kind == 1;
        if (!major && size <= 400) continue;
        if (cull && Culled(r)) continue;
        if (major) {
            SetForeColorIndex(size < 400 ? kFaintRiverColor : kWaterColor, 1);
            if (size >= thickFrom) PenSize(2, 2);
        } else {
            SetForeColorIndex(size > thickFrom - 1 ? kWaterColor : kFaintRiverColor, 1);
        }
        StrokeRecord(r, project);
        PenSize(1, 1);
    }
}

// ---- the chart globe ----

struct GlobeFrame {
    Vec3 rows[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double h = 0, v = 0, r = 1;
} gGlobe;

Point ProjectGlobe(const Vec16 &p, bool &near)
{
    const double x0 = p[0] / 32000.0, y0 = p[1] / 32000.0, z0 = p[2] / 32000.0;
    auto dot = [&](const Vec3 &row) { return row[0] * x0 + row[1] * y0 + row[2] * z0; };
    double x = dot(gGlobe.rows[1]), y = dot(gGlobe.rows[2]);
    near = dot(gGlobe.rows[0]) >= 0;
    if (!near) {
        const double len = std::max(1e-9, std::hypot(x, y));
        x /= len, y /= len;
    }
    return Point{SInt16(std::lround(gGlobe.v - y * gGlobe.r)), SInt16(std::lround(gGlobe.h + x * gGlobe.r))};
}

// A 3 x 3 dot and the name 5 pixels right, raised by the label offset;
// with the short-name flag the name stops before its first comma.
// The place's dot and name; with `taken`, the name only where it overlaps no
// name drawn before (its box is then added), so names never pile up.
void DrawPlaceLabel(const CLocationRecord &r, SInt16 x, SInt16 y, bool shortName, std::vector<Rect> *taken = nullptr)
{
    Rect dot = {SInt16(y - 1), SInt16(x - 1), SInt16(y + 2), SInt16(x + 2)};
    PaintRect(&dot);
    char name[48];
    std::memcpy(name, r.name, 48);
    name[47] = 0;
    if (shortName)
        if (char *comma = std::strchr(name, ',')) *comma = 0;
    const SInt16 h = SInt16(x + 5), v = SInt16(y + r.labelDv);
    if (taken) {
        const Rect box = {SInt16(v - 10), SInt16(h - 1), SInt16(v + 3), SInt16(h + CStringWidth(name) + 1)};
        for (const Rect &t : *taken) {
            Rect common;
            if (SectRect(&box, &t, &common)) return;
        }
        taken->push_back(box);
    }
    DrawCStringAt(h, v, name);
}

Vec16 PlaceVector(const CLocationRecord &r)
{
    SInt32 lon, lat;
    DdmmToMilliDegrees(r.longitude, lon);
    DdmmToMilliDegrees(r.latitude, lat);
    return IntVectorFromMilli(lon, lat);
}

}  // namespace

// ---- the stand-alone view ----

void SetEarthMapScale(SInt16 scale)
{
    gView.scale = scale < 1 ? 1 : scale;
    gView.divisor = std::max<SInt32>(1, RoundToLong(62500.0 / gView.scale));
}

SInt16 GetEarthMapScale() { return gView.scale; }

void SetEarthMapCenter(SInt32 lonMilli, SInt32 latMilli)
{
    const SInt16 cl = IntCosMilli(lonMilli), sl = IntSinMilli(lonMilli);
    const SInt16 cp = IntCosMilli(latMilli), sp = IntSinMilli(latMilli);
    auto m = [](SInt16 a, SInt16 b) { return SInt16(MulScaled32000(a, b)); };
    gView.rows[0] = {m(cl, cp), m(sl, cp), sp};
    gView.rows[1] = {SInt16(-sl), cl, 0};
    gView.rows[2] = {SInt16(-m(cl, sp)), SInt16(-m(sl, sp)), cp};
}

void RotateEarthVector(const Vec16 &in, Vec16 &out)
{
    for (size_t k = 0; k < 3; ++k) {
        const SInt32 d = Dot(gView.rows[k], in);
        out[k] = SInt16(d >= 0 ? (d + 16000) / 32000 : -((-d + 16000) / 32000));
    }
}

int ProjectEarthPoint(const Vec16 &p, SInt16 &h, SInt16 &v)
{
    const SInt32 x = RoundToLong(double(Dot(gView.rows[1], p) >> 14) / gView.divisor);
    const SInt32 y = RoundToLong(double(Dot(gView.rows[2], p) >> 14) / gView.divisor);
    if (Dot(gView.rows[0], p) >= 0) {
        h = SInt16(gView.h + x);
        v = SInt16(gView.v - y);
        return 1;
    }
    const SInt32 len = std::max<SInt32>(1, RoundToLong(std::hypot(double(x), double(y))));
    h = SInt16(gView.h + RoundToLong(double(x) * gView.scale / len));
    v = SInt16(gView.v - RoundToLong(double(y) * gView.scale / len));
    return 0;
}

void SetEarthMapBounds(const Rect *r) { gBounds = r ? *r : Rect{-32000, -32000, 32000, 32000}; }

void SetEarthMapView(SInt16 h, SInt16 v)
{
    gView.h = h;
    gView.v = v;
    gView.cullRange = std::max<SInt32>(16000000, SInt32(std::min<SInt64>(SInt64(gView.divisor) * 1000000, 0x7FFFFFFF)));
    const SInt16 scale = gView.scale;
    if (scale >= 160) {
        PaintTable(kMainMap, kLandColor, ProjectView, 3, true);
        PaintTable(kArcticMap, kIceColor, ProjectView, 0, true);
        PaintTable(kMajorLakesMap, kWaterColor, ProjectView, 0, true);
    } else {
        for (const MapRecord &r : Table(kSimpleMap)) {
            SetForeColorIndex(r.kind == 1 ? kSpecial1Color : r.kind == 2 ? kIceColor : kLandColor, 1);
            PaintRecord(r, ProjectView, 3);
        }
    }
    if (scale > 400) PaintTable(kIslandsMap, kLandColor, ProjectView, 0, true);
    if (scale > 800) PaintTable(kMinorLakesMap, kWaterColor, ProjectView, 0, true);
    DrawRivers(ProjectView, scale, 1601, true);
    SetForeColorIndex(kColorWhite, 1);
}

bool EarthMapPointToLonLat(SInt16 h, SInt16 v, SInt16 ch, SInt16 cv, SInt32 &lonMilli, SInt32 &latMilli)
{
    const SInt32 scale = gView.scale;
    if (IntHypot2(h - ch, v - cv) >= scale) return false;
    const SInt32 x = 32000 * (h - ch) / scale, y = 32000 * (cv - v) / scale;
    const SInt32 z = IntSqrt(SInt32(std::max<SInt64>(0, SInt64(32000) * 32000 - SInt64(x) * x - SInt64(y) * y)));
    // The view rows are orthonormal: back to the Earth-fixed frame by the
    // transpose.
    Vec3 e{};
    for (size_t k = 0; k < 3; ++k)
        e[k] = (double(gView.rows[0][k]) * z + double(gView.rows[1][k]) * x + double(gView.rows[2][k]) * y) / 32000.0;
    lonMilli = RoundToLong(std::atan2(e[1], e[0]) * 180000.0 / M_PI);
    latMilli = RoundToLong(std::atan2(e[2], std::hypot(e[0], e[1])) * 180000.0 / M_PI);
    NormalizeMilli180(lonMilli);
    return true;
}

// ---- the flat map ----

void DrawFlatEarthMap(const Rect &r, SInt16 zeroH)
{
    const double w = r.right - r.left, hgt = r.bottom - r.top, ve = (r.top + r.bottom) / 2.0;
    SetForeColorIndex(kWaterColor, 1);
    PaintRect(&r);
    SetForeColorIndex(kLandColor, 1);
    for (const MapRecord &rec : Table(kSimpleMap)) {
        if (rec.points.size() < 3) continue;
        // Longitudes unwrapped along the outline, so that a polygon crossing
        // the date line stays in one piece.
        std::vector<std::pair<double, double>> pts;
        double prev = 0;
        for (size_t i = 0; i < rec.points.size(); ++i) {
            const Vec16 &p = rec.points[i];
            double lon = std::atan2(double(p[1]), double(p[0])) * 180 / M_PI;
            const double lat = std::atan2(double(p[2]), std::hypot(double(p[0]), double(p[1]))) * 180 / M_PI;
            if (i > 0) {
                while (lon - prev > 180) lon -= 360;
                while (lon - prev < -180) lon += 360;
            }
            prev = lon;
            pts.emplace_back(lon, lat);
        }
        const double span = pts.back().first - pts.front().first;
        if (std::fabs(span) > 180) {
            // Around a pole: close along the pole's edge of the map.
            const double pole = pts.front().second > 0 ? 90 : -90;
            pts.emplace_back(pts.back().first, pole);
            pts.emplace_back(pts.front().first, pole);
        }
        for (int shift = -360; shift <= 360; shift += 360) {
            PolyHandle poly = OpenPoly();
            bool first = true;
            for (const auto &[lon, lat] : pts) {
                const SInt16 x = SInt16(std::lround(zeroH + w * (lon + shift) / 360.0));
                const SInt16 y = SInt16(std::lround(ve - hgt * lat / 180.0));
                if (first) MoveTo(x, y);
                else LineTo(x, y);
                first = false;
            }
            ClosePoly();
            PaintPoly(poly);
            KillPoly(poly);
        }
    }
    SetForeColorIndex(kColorWhite, 1);
}

// ---- the chart globe ----

void SetEarthGlobeFrame(const Vec3 &toViewer, const Vec3 &right, const Vec3 &up)
{
    gGlobe.rows[0] = toViewer;
    gGlobe.rows[1] = right;
    gGlobe.rows[2] = up;
}

void DrawEarthGlobeMap(CSkyChart &chart, SInt16 h, SInt16 v, SInt16 r)
{
    gGlobe.h = h, gGlobe.v = v, gGlobe.r = r;
    auto centreBehind = [](const MapRecord &rec) {
        bool near;
        ProjectGlobe(rec.centre, near);
        return rec.hasCentre && !near;
    };
    SetForeColorIndex(kLandColor, 1);
    for (const MapRecord &rec : Table(kMainMap))
        if (!centreBehind(rec)) PaintRecord(rec, ProjectGlobe, 3);
    auto fill = [&](SInt16 id, SInt16 color) {
        SetForeColorIndex(color, 1);
        for (const MapRecord &rec : Table(id))
            if (!centreBehind(rec)) PaintRecord(rec, ProjectGlobe, 0);
    };
    fill(kArcticMap, kIceColor);
    fill(kMajorLakesMap, kWaterColor);
    if (r > 320) fill(kIslandsMap, kLandColor);
    if (r > 720) fill(kMinorLakesMap, kWaterColor);
    DrawRivers(ProjectGlobe, r, 1201, false);
    if (chart.target && (TargetInt(*chart.target, TARGET_BODY_FLAGS + 4 * BODY_EARTH) & 0x4000)) {
        const int minRank = r < 360 ? 8 : r < 720 ? 6 : r < 1440 ? 4 : r < 2400 ? 2 : 1;
        SetForeColorIndex(kColorWhite, 1);
        const int n = std::min(GetCityCount(), CITY_DRAWN_RECORDS);
        for (int i = 0; i < n; ++i) {
            const CLocationRecord &rec = *GetCityRecord(i);
            if (rec.rank < minRank) continue;
            bool near;
            const Point q = ProjectGlobe(PlaceVector(rec), near);
            if (near) DrawPlaceLabel(rec, q.h, q.v, false);
        }
    }
    SetForeColorIndex(kColorWhite, 1);
}

// ---- place names ----

int MinRankForScale(SInt32 scale)
{
    return scale < 360 ? 8 : scale < 720 ? 6 : scale < 1440 ? 4 : scale < 2400 ? 2 : scale < 3200 ? 1 : 0;
}

void DrawCityNames(SInt32 scale)
{
    const int minRank = MinRankForScale(scale);
    const int n = std::min(GetCityCount(), CITY_DRAWN_RECORDS);
    // The higher-ranked places name themselves first; a name that would cover
    // another is left out (its dot stays), as near the globe's edge.
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
        if (GetCityRecord(i)->rank >= minRank) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [](int a, int b) { return GetCityRecord(a)->rank > GetCityRecord(b)->rank; });
    std::vector<Rect> taken;
    for (int i : order) {
        const CLocationRecord &r = *GetCityRecord(i);
        SInt16 x, y;
        if (ProjectEarthPoint(PlaceVector(r), x, y)) DrawPlaceLabel(r, x, y, r.shortName != 0, &taken);
    }
}

void DrawIslandNames(SInt32 scale)
{
    const int minRank = MinRankForScale(scale);
    for (int i = 0; i < ISLAND_COUNT; ++i) {
        const CLocationRecord &r = GetIslandRecord(i);
        if (r.rank < minRank) continue;
        SInt16 x, y;
        if (ProjectEarthPoint(PlaceVector(r), x, y)) DrawCStringAt(SInt16(x + r.labelDh), y, r.name);
    }
}

void DrawUserLocationNames()
{
    for (int slot = 0; slot < USER_LOCATION_COUNT; ++slot) {
        if (!UserLocationInUse(slot)) continue;
        const CLocationRecord &r = UserLocation(slot);
        SInt16 x, y;
        if (ProjectEarthPoint(PlaceVector(r), x, y)) DrawPlaceLabel(r, x, y, r.shortName != 0);
    }
}

int FindPlaceAt(Point pt, int minRank, int &index)
{
    auto near = [&](const CLocationRecord &r) {
        SInt16 x, y;
        return ProjectEarthPoint(PlaceVector(r), x, y) && std::abs(x - pt.h) + std::abs(y - pt.v) < 6;
    };
    const int n = std::min(GetCityCount(), CITY_DRAWN_RECORDS);
    for (int i = 0; i < n; ++i) {
        const CLocationRecord &r = *GetCityRecord(i);
        if (r.rank >= minRank && near(r)) {
            index = i;
            return 1;
        }
    }
    for (int slot = 0; slot < USER_LOCATION_COUNT; ++slot)
        if (UserLocationInUse(slot) && near(UserLocation(slot))) {
            index = slot;
            return 2;
        }
    return 0;
}
