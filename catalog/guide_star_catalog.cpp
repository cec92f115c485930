// The Guide Star Catalog: zone and region tables, the two record forms and
// the readers.
#include "catalog/guide_star_catalog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "catalog/catalog_reads.h"
#include "catalog/data_extensions.h"
#include "toolbox/record_bytes.h"
#include "catalog/star_record.h"
#include "engine/packed_vector.h"
#include "toolbox/files.h"
#include "toolbox/resources.h"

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

Vec3 GscRecordVector(const UInt8 *r)
{
    return UnpackComponents(GetLES16(r + 2), GetLES16(r + 4), GetLES16(r + 6), r[8]);
}

// An HC13 record swapped to host order: x, y, z, magnitude word.
void SwapHC13(const UInt8 *in, SInt16 w[4])
{
    for (int i = 0; i < 4; ++i) w[i] = GetBES16(in + 2 * i);
}

Vec3 HC13Vector(const SInt16 w[4]) { return UnpackComponents(w[0], w[1], w[2], UInt8(UInt16(w[3]) & 0xFF)); }

void WalkGscRegions(SInt32 source, const std::function<bool(const Vec16 &)> &wanted,
                    const std::function<void(SInt32 region, SInt32 first, SInt32 count, const UInt8 *records)> &run)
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
            ReadRun(ref, size, first, count, [&](const UInt8 *p, SInt32 done, SInt32 k) { run(r, done, k, p); });
        }
        FSClose(ref);
    }
}
