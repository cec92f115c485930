// The Guide Star Catalog: zone and region tables, the two record forms, the
// readers, the chart layer and the identify lister.
#include "catalog/guide_star_catalog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "catalog/catalog_reads.h"
#include "catalog/data_extensions.h"
#include "toolbox/record_bytes.h"
#include "catalog/star_record.h"
#include "chart/chart_options.h"
#include "chart/chartcolors.h"
#include "chart/identify.h"
#include "chart/projections.h"
#include "chart/star_images.h"
#include "engine/packed_vector.h"
#include "toolbox/files.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"

// chart/chart_layers.h declares the layer with these names; the render calls them.
#include "chart/chart_layers.h"

namespace {

// The zones of 7.5 degrees of declination with their regions (GSC 1.1).
constexpr CGscZone kZones[GSC_ZONES] = {
    {"N0000", 1, 593, 1},     {"N0730", 594, 1177, 1},  {"N1500", 1178, 1728, 1}, {"N2230", 1729, 2258, 1},
    {"N3000", 2259, 2780, 1}, {"N3730", 2781, 3245, 1}, {"N4500", 3246, 3651, 1}, {"N5230", 3652, 4013, 1},
    {"N6000", 4014, 4293, 1}, {"N6730", 4294, 4491, 1}, {"N7500", 4492, 4614, 1}, {"N8230", 4615, 4662, 1},
    {"S0000", 4663, 5259, 1}, {"S0730", 5260, 5837, 2}, {"S1500", 5838, 6411, 2}, {"S2230", 6412, 6988, 2},
    {"S3000", 6989, 7522, 2}, {"S3730", 7523, 8021, 2}, {"S4500", 8022, 8463, 2}, {"S5230", 8464, 8839, 2},
    {"S6000", 8840, 9133, 2}, {"S6730", 9134, 9345, 2}, {"S7500", 9346, 9489, 2}, {"S8230", 9490, 9537, 2},
};

CGscTables gTables;
UInt8 gRecord[GSC_RECORD_SIZE];
UInt8 gRecord13[HC13_RECORD_SIZE];
double gVector[3];

// The region tables are complete only with an entry for every region.
bool HaveCentres() { return gTables.centres.size() >= size_t(GSC_REGIONS); }
bool HaveFirst() { return gTables.first.size() >= size_t(GSC_REGIONS); }
bool HaveEnds13() { return gTables.ends13.size() >= size_t(GSC_REGIONS + 1); }

bool CDFound() { return !DataExtensions().cdRoot.empty(); }

std::string ZonePath(const char *folder, int zone, const char *extension)
{
    return std::string(folder) + ":" + kZones[zone].name + extension;
}

long FileRecords(SInt16 ref, size_t size)
{
    long eof = 0;
    if (GetEOF(ref, &eof) != noErr || eof < 0) return 0;
    return eof / long(size);
}

// The 7-byte packed vector of a record: three components and the refinement byte.
Vec3 UnpackComponents(SInt16 x, SInt16 y, SInt16 z, UInt8 refinement)
{
    CPackedVector7 p;
    p.x = x, p.y = y, p.z = z, p.refinement = refinement;
    return UnpackVector7(p);
}

Vec3 GscRecordVector(const UInt8 *r) { return UnpackComponents(GetLES16(r + 2), GetLES16(r + 4), GetLES16(r + 6), r[8]); }

// An HC13 record swapped to host order: x, y, z, magnitude word.
void SwapHC13(const UInt8 *in, SInt16 w[4])
{
    for (int i = 0; i < 4; ++i) w[i] = GetBES16(in + 2 * i);
}

Vec3 HC13Vector(const SInt16 w[4]) { return UnpackComponents(w[0], w[1], w[2], UInt8(UInt16(w[3]) & 0xFF)); }

CStarRecord StarAt(const Vec3 &u, SInt32 magnitudeByte)
{
    CStarRecord s;
    s.position = PackVector8(u);
    s.magnitude = SInt16(std::clamp<SInt32>(10 * magnitudeByte - 50, -32000, 32000));
    s.colorIndex = STAR_COLOUR_WHITE;
    s.pmRA = s.pmDec = 0;
    return s;
}

// Reads `count` records of `size` bytes from `first` in chunks the shared
// buffer holds, handing each chunk to `each` (records, number of the first,
// how many). False when a read fails (the rest of the run is dropped).
template <typename Each>
bool ReadRun(SInt16 ref, size_t size, SInt32 first, SInt32 count, Each each)
{
    UInt8 *buffer = CatalogBuffer();
    if (!buffer) return false;
    const SInt32 capacity = SInt32(CATALOG_BUFFER_SIZE / size);
    for (SInt32 done = 0; done < count;) {
        const SInt32 k = std::min(capacity, count - done);
        if (!ReadCatalogBytes(ref, long(first + done) * long(size), long(k) * long(size), buffer)) return false;
        each(buffer, done, k);
        done += k;
    }
    return true;
}

struct CGscSwitches {
    bool stars, nonStars, dots;
};

CGscSwitches Switches(const CSkyChart &c)
{
    const UInt32 w = OptionWord(*c.options, OPT_GSC_OPTIONS);
    return {(w & 0x2) != 0, (w & 0x4) != 0, (w & 0x8) != 0};
}

void DrawDot(CSkyChart &c, const CStarRecord &s)
{
    int32_t h, v;
    if (!ProjectStarRecordFine(c, s, h, v)) return;
    h >>= 4, v >>= 4;
    const int32_t scale = c.outputScale ? c.outputScale : 1;
    if (scale == 2) {
        Rect r;
        SetRect(&r, SInt16(h), SInt16(v), SInt16(h + 2), SInt16(v + 2));
        PaintRect(&r);
        return;
    }
    MoveTo(SInt16(h), SInt16(v));
    LineTo(SInt16(h + (scale == 1 ? 1 : 2)), SInt16(v));
}

// Every region of the source's zones whose centre `wanted` accepts, its
// records handed to `each` (region, index in the region, record bytes).
template <typename Wanted, typename Each>
void WalkRegions(SInt32 source, Wanted wanted, Each each)
{
    const bool full = source == 4;
    const size_t size = full ? GSC_RECORD_SIZE : HC13_RECORD_SIZE;
    for (int zone = 0; zone < GSC_ZONES; ++zone) {
        // The regions are chosen by their centres before any file is opened.
        bool any = false;
        for (SInt32 r = kZones[zone].firstRegion; r <= kZones[zone].lastRegion && !any; ++r)
            any = wanted(gTables.centres[size_t(r - 1)]);
        if (!any) continue;
        const SInt16 ref = full ? OpenGscZoneFile(zone) : OpenHC13ZoneFile(zone);
        if (!ref) continue;
        const long records = FileRecords(ref, size);
        for (SInt32 r = kZones[zone].firstRegion; r <= kZones[zone].lastRegion; ++r) {
            if (!wanted(gTables.centres[size_t(r - 1)])) continue;
            SInt32 first = 0, count = 0;
            if (!(full ? GscRegionRun(r, records, first, count) : HC13RegionRun(r, records, first, count))) continue;
            ReadRun(ref, size, first, count, [&](const UInt8 *p, SInt32 done, SInt32 k) {
                for (SInt32 i = 0; i < k; ++i) each(r, done + i, p + size_t(i) * size);
            });
        }
        FSClose(ref);
    }
}

}  // namespace

const CGscZone &GscZone(int zone) { return kZones[std::clamp(zone, 0, GSC_ZONES - 1)]; }

void LoadGscTables()
{
    CGscTables t;
    const ResType ndat = FOUR_CHAR_CODE("NDAT");
    if (ResourceTableCount(ndat, 641, 6) >= GSC_REGIONS) {
        t.centres.resize(size_t(GSC_REGIONS));
        for (SInt32 i = 0; i < GSC_REGIONS; ++i) {
            const UInt8 *p = ResourceTableRecord(ndat, 641, 6, i);
            t.centres[size_t(i)] = Vec16{GetBES16(p), GetBES16(p + 2), GetBES16(p + 4)};
        }
    }
    auto table = [&](SInt16 id, std::vector<SInt32> &out) {
        const SInt32 n = ResourceTableCount(ndat, id, 4);
        if (n < GSC_REGIONS + 1) return;
        out.resize(size_t(n));
        for (SInt32 i = 0; i < n; ++i) out[size_t(i)] = GetBES32(ResourceTableRecord(ndat, id, 4, i));
    };
    table(643, t.first);
    table(645, t.ends13);
    gTables = std::move(t);
}

void SetGscTables(const CGscTables &tables) { gTables = tables; }
bool GscTablesPresent() { return HaveCentres(); }

bool GSCAvailable()
{
    const CDataExtensions &e = DataExtensions();
    return HaveCentres() && (CDFound() || e.hgscFlag || e.hc13Flag);
}

bool GSCSourceAvailable(SInt32 source)
{
    const CDataExtensions &e = DataExtensions();
    if (!HaveCentres()) return false;
    if (source == 4) return HaveFirst() && (CDFound() || e.hgscFlag);
    // The compact files are opened only from their installed folder.
    if (source == 3) return HaveEnds13() && e.hc13Flag;
    return false;
}

bool GscZoneOfRegion(SInt32 region, int &zone)
{
    for (int z = 0; z < GSC_ZONES; ++z)
        if (region >= kZones[z].firstRegion && region <= kZones[z].lastRegion) {
            zone = z;
            return true;
        }
    return false;
}

SInt16 OpenGscZoneFile(int zone)
{
    if (zone < 0 || zone >= GSC_ZONES) return 0;
    const std::string name = ZonePath("HGSC", zone, ".GSC");
    if (DataExtensions().hgscFlag) {
        if (const SInt16 ref = OpenCatalogFile(name.c_str())) return ref;
    }
    return OpenCatalogFileOnCD(name.c_str());
}

SInt16 OpenHC13ZoneFile(int zone)
{
    if (zone < 0 || zone >= GSC_ZONES || !DataExtensions().hc13Flag) return 0;
    return OpenCatalogFile(ZonePath("HC13", zone, ".H13").c_str());
}

bool GscRegionRun(SInt32 region, long fileRecords, SInt32 &first, SInt32 &count)
{
    int zone = 0;
    if (!HaveFirst() || !GscZoneOfRegion(region, zone)) return false;
    first = gTables.first[size_t(region - 1)];
    // The last region of a zone runs to the end of its file (the table's next
    // entry starts the following zone).
    const long end = region == kZones[zone].lastRegion ? fileRecords : long(gTables.first[size_t(region)]);
    if (first < 0 || first > fileRecords) return false;
    count = SInt32(std::clamp<long>(std::min(end, fileRecords) - first, 0, fileRecords));
    return true;
}

bool HC13RegionRun(SInt32 region, long fileRecords, SInt32 &first, SInt32 &count)
{
    int zone = 0;
    if (!HaveEnds13() || !GscZoneOfRegion(region, zone)) return false;
    // The first region of a zone starts at record 0 of its file, whatever the
    // entry before it (the end of the previous zone's last region) says.
    first = region == kZones[zone].firstRegion ? 0 : gTables.ends13[size_t(region - 1)];
    const long end = gTables.ends13[size_t(region)];
    if (first < 0 || first > fileRecords) return false;
    count = SInt32(std::clamp<long>(std::min(end, fileRecords) - first, 0, fileRecords));
    return true;
}

const UInt8 *ReadGscRecord(SInt32 region, SInt32 n)
{
    int zone = 0;
    if (n < 0 || !GscZoneOfRegion(region, zone)) return nullptr;
    const SInt16 ref = OpenGscZoneFile(zone);
    if (!ref) return nullptr;
    SInt32 first = 0, count = 0;
    const bool ok = GscRegionRun(region, FileRecords(ref, GSC_RECORD_SIZE), first, count) && n < count &&
                    ReadCatalogBytes(ref, long(first + n) * long(GSC_RECORD_SIZE), long(GSC_RECORD_SIZE), gRecord);
    FSClose(ref);
    return ok ? gRecord : nullptr;
}

const UInt8 *ReadHC13Record(SInt32 region, SInt32 n)
{
    int zone = 0;
    if (n < 0 || !GscZoneOfRegion(region, zone)) return nullptr;
    const SInt16 ref = OpenHC13ZoneFile(zone);
    if (!ref) return nullptr;
    SInt32 first = 0, count = 0;
    UInt8 raw[HC13_RECORD_SIZE];
    const bool ok = HC13RegionRun(region, FileRecords(ref, HC13_RECORD_SIZE), first, count) && n < count &&
                    ReadCatalogBytes(ref, long(first + n) * long(HC13_RECORD_SIZE), long(HC13_RECORD_SIZE), raw);
    FSClose(ref);
    if (!ok) return nullptr;
    SInt16 w[4];
    SwapHC13(raw, w);
    std::memcpy(gRecord13, w, sizeof w);
    return gRecord13;
}

const double *GetGscStarVector(SInt32 region, SInt32 n)
{
    const UInt8 *r = ReadGscRecord(region, n);
    if (!r) return nullptr;
    const Vec3 u = GscRecordVector(r);
    std::copy(u.begin(), u.end(), gVector);
    return gVector;
}

const double *GetHC13StarVector(SInt32 region, SInt32 n)
{
    const UInt8 *r = ReadHC13Record(region, n);
    if (!r) return nullptr;
    SInt16 w[4];
    std::memcpy(w, r, sizeof w);
    const Vec3 u = HC13Vector(w);
    std::copy(u.begin(), u.end(), gVector);
    return gVector;
}

void GetGscRaDecOfDate(const double *m, const UInt8 *record, SInt32 &ra, SInt32 &dec)
{
    Vec3 u = GscRecordVector(record);
    if (m) {
        const Vec3 v = u;
        for (int i = 0; i < 3; ++i) u[size_t(i)] = m[3 * i] * v[0] + m[3 * i + 1] * v[1] + m[3 * i + 2] * v[2];
    }
    constexpr double kMicro = 57295779.51308232;
    double a = std::atan2(u[1], u[0]);
    if (a < 0) a += 2 * M_PI;
    ra = SInt32(a * kMicro);
    if (ra >= 360000000) ra -= 360000000;
    dec = SInt32(std::asin(std::clamp(u[2], -1.0, 1.0)) * kMicro);
}

SInt16 GscRecordNumber(const UInt8 *record) { return GetLES16(record); }
UInt8 GscMagnitudeByte(const UInt8 *record) { return record[8]; }

bool GscMagnitudeWindow(const CSkyChart &c, int32_t limit, int &lower, int &upper)
{
    if (!c.options) return false;
    const CChartOptions &o = *c.options;
    if (c.viewProjection != PROJ_ORTHOGRAPHIC && c.viewProjection != PROJ_AZIMUTHAL) return false;
    if (!CatalogBuffer() || c.fieldClass > OptionInt(o, OPT_GSC_ANGLE)) return false;
    const UInt32 star = OptionWord(o, OPT_STAR_OPTIONS);
    const bool tycho = star & 0x04, sao = star & 0x10;
    if ((tycho && limit < 1150) || (sao && limit < 950)) return false;
    if ((OptionWord(o, OPT_STAR_SPECTRAL_FILTER) & 1) || (OptionWord(o, OPT_STAR_LUMINOSITY_FILTER) & 1)) return false;
    if (!HaveCentres() || !GSCSourceAvailable(OptionInt(o, OPT_GSC_VERSION))) return false;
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
    if (c.starColourMode != 3) SetStarColor(c.starSaturation, c.starColourMode == 2 ? STAR_COLOUR_WHITE : STAR_COLOUR_BLACK);
    if (source == 4) {
        if (!sw.stars && !sw.nonStars) return;
        WalkRegions(4, inRange, [&](SInt32, SInt32, const UInt8 *p) {
            const int m = p[8];
            if (m <= lower || m > upper) return;
            const bool stellar = GetLES16(p) >= 1;
            if (stellar ? !sw.stars : !sw.nonStars) return;
            const CStarRecord s = StarAt(GscRecordVector(p), m);
            if (!stellar && sw.dots) {
                ChartSchemeForeColor(&c, 15);
                DrawDot(c, s);
            } else {
                star(s);
            }
        });
    } else if (source == 3) {
        WalkRegions(3, inRange, [&](SInt32, SInt32, const UInt8 *p) {
            SInt16 w[4];
            SwapHC13(p, w);
            if (w[3] <= lower || w[3] > upper) return;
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
    auto near = [&](const Vec16 &centre) { return IsNearClickVector(c, centre, 6480000); };
    if (source == 4) {
        WalkRegions(4, near, [&](SInt32 region, SInt32 index, const UInt8 *p) {
            const int m = p[8];
            if (m < lower || m > upper) return;
            const bool stellar = GetLES16(p) >= 1;
            if (stellar ? !sw.stars : !sw.nonStars) return;
            SInt32 d;
            if (ProjectStarRecordWithMotion(c, StarAt(GscRecordVector(p), m), d)) InsertNearCandidate(d, 30, region, index);
        });
    } else if (source == 3) {
        WalkRegions(3, near, [&](SInt32 region, SInt32 index, const UInt8 *p) {
            SInt16 w[4];
            SwapHC13(p, w);
            if (w[3] < lower || w[3] > upper) return;
            SInt32 d;
            if (ProjectStarRecordWithMotion(c, StarAt(HC13Vector(w), w[3] - 5), d)) InsertNearCandidate(d, 33, region, index);
        });
    }
}
