// The Hipparcos stars: readers, lookups, the chart layer and the identify listers.
#include "catalog/hipparcos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "catalog/catalog_reads.h"
#include "catalog/data_extensions.h"
#include "catalog/zone_cells.h"
#include "chart/chart_options.h"
#include "chart/chartcolors.h"
#include "chart/identify.h"
#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "chart/projections.h"
#include "chart/star_images.h"
#include "engine/observer_site.h"
#include "toolbox/files.h"
#include "toolbox/memory.h"
#include "toolbox/record_bytes.h"
#include "toolbox/resources.h"

namespace {

SInt16 gWH4 = 0, gWHP2K = 0, gWH5 = 0;
SInt32 gFaintCount = 0;
CZoneTable gZones{};
bool gZonesValid = false;

// The bright table decoded once: the resource is read in place and never released.
bool gBrightLoaded = false;
std::vector<CHippStarRecord> gBright;
Handle gBrightDetails = nullptr;
SInt32 gBrightDetailCount = 0;

CHippStarRecord gCurrentBright;
CStarRecord gStarBuffer;
CHippDetailRecord gDetailBuffer;

void LoadBrightTable()
{
    if (gBrightLoaded) return;
    gBrightLoaded = true;
    gBright.clear();
    Handle h = GetResource(FOUR_CHAR_CODE("NDAT"), 603);
    if (h && *h) {
        const SInt32 n = SInt32(GetHandleSize(h) / Size(HIPP_STAR_RECORD_SIZE));
        gBright.reserve(size_t(n));
        const UInt8 *p = reinterpret_cast<const UInt8 *>(*h);
        for (SInt32 i = 0; i < n; ++i) gBright.push_back(DecodeHippStarRecord(p + size_t(i) * HIPP_STAR_RECORD_SIZE));
    }
    gBrightDetails = GetResource(FOUR_CHAR_CODE("NDAT"), 605);
    gBrightDetailCount = gBrightDetails && *gBrightDetails
                             ? SInt32(GetHandleSize(gBrightDetails) / Size(HIPP_DETAIL_RECORD_SIZE))
                             : 0;
}

// The zone table beside the file must fit it, or the faint pass has nothing to walk.
void LoadZoneTable()
{
    gZonesValid = false;
    SInt16 ref = OpenCatalogFile("DizIvud:WH4.zones");
    if (!ref) return;
    UInt8 bytes[ZONE_TABLE_FILE_SIZE];
    long n = long(ZONE_TABLE_FILE_SIZE);
    const bool ok = FSRead(ref, &n, bytes) == noErr && n == long(ZONE_TABLE_FILE_SIZE);
    FSClose(ref);
    if (!ok) return;
    gZones = DecodeZoneTable(bytes);
    gZonesValid = CheckZoneTable(gZones, UInt32(gFaintCount)).empty() &&
                  CheckZoneWalk(gZones, UInt32(CATALOG_BUFFER_SIZE / Size(STAR_RECORD_SIZE))).empty();
}

bool BrightEnough(const CStarRecord &r, SInt32 limit) { return r.magnitude <= limit + 150; }

Vec16 GroupCentre(int band, int hour, int k)
{
    const SInt32 lon = SInt32((7.5 * k + 15.0 * hour) * 1000.0);
    const SInt32 lat = (85 - 10 * band) * 1000;
    return IntVectorFromMilli(lon, lat);
}

bool FaintPassPossible(const CSkyChart &c, SInt32 limit)
{
    if (!CatalogBuffer() || !gWH4 || !gZonesValid || limit < 700) return false;
    if (c.options && (c.options->bytes[OPT_STAR_OPTIONS] & 0x10)) return false;  // SAO chosen for faint stars
    return true;
}

// Walks the zone groups of WH4.bin whose centre passes `wanted`, reading each
// run into the shared buffer in chunks it holds and handing its records to
// `each`. A group that reads nothing is skipped; the rest of its band still walks.
template <typename Wanted, typename Each>
void WalkFaintZones(Wanted wanted, Each each)
{
    const UInt8 *buffer = CatalogBuffer();
    // The file mapped: its records are decoded where they lie, without a
    // read and a copy on every render. Read in chunks when it cannot be mapped.
    long mappedSize = 0;
    const UInt8 *mapped = gWH4 ? FSMapFile(gWH4, &mappedSize) : nullptr;
    const SInt32 mappedRecords = mapped ? SInt32(mappedSize / long(STAR_RECORD_SIZE)) : 0;
    for (int band = 0; band < ZONE_BANDS; ++band) {
        const int k = ZoneGroupSize(band);
        for (int hour = 0; hour < ZONE_HOURS; hour += k) {
            if (!wanted(GroupCentre(band, hour, k))) continue;
            SInt32 first = 0;
            SInt32 left = GetWH4ZoneRange(band * ZONE_HOURS + hour, k, &first);
            if (mapped) {
                const SInt32 end = first + std::min(left, std::max<SInt32>(0, mappedRecords - first));
                for (SInt32 i = first; i < end; ++i) {
                    // The records some way ahead are on their way while this one is drawn.
                    if (i + 16 < end) __builtin_prefetch(mapped + size_t(i + 16) * STAR_RECORD_SIZE);
                    each(i, DecodeStarRecord(mapped + size_t(i) * STAR_RECORD_SIZE));
                }
                continue;
            }
            while (left > 0) {
                const SInt32 got = ReadWH4Block(first, left);
                if (got <= 0) break;
                for (SInt32 i = 0; i < got; ++i) each(first + i, DecodeStarRecord(buffer + size_t(i) * STAR_RECORD_SIZE));
                first += got;
                left -= got;
            }
        }
    }
}

// The first star whose detail record carries the number: the bright table
// first, then WH5.bin record by record.
template <typename Field>
SInt32 FindHippByNumber(SInt32 number, Field field)
{
    if (number <= 0) return -1;
    LoadBrightTable();
    for (SInt32 i = 0; i < gBrightDetailCount; ++i) {
        const CHippDetailRecord d = DecodeHippDetailRecord(reinterpret_cast<const UInt8 *>(*gBrightDetails) +
                                                           size_t(i) * HIPP_DETAIL_RECORD_SIZE);
        if (field(d) == number) return i;
    }
    if (!gWH5) return -1;
    long eof = 0;
    const SInt32 count = GetEOF(gWH5, &eof) == noErr ? SInt32(eof / long(HIPP_DETAIL_RECORD_SIZE)) : 0;
    for (SInt32 n = 0; n < count; ++n) {
        const CHippDetailRecord *d = ReadWH5Record(n);
        if (!d) return -1;
        if (field(*d) == number) return HIPP_EXT_BASE + n;
    }
    return -1;
}

Vec3 gVectorBuffer{};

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
    for (const CHippStarRecord &b : gBright) {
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
            if (filtered && (!SpectralAdmitted(spectral, r) || ((luminosity & 1) && !LuminosityAdmitted(luminosity, r))))
                continue;
            DrawStarAlt(c, h, v, m, r.colorIndex);
        } else {
            DrawStar(c, h >> 4, v >> 4, m, c.starColourMode == 1 ? STAR_COLOUR_BLACK : STAR_COLOUR_WHITE);
        }
    }
}

}  // namespace

SInt16 OpenHipparcosFiles()
{
    CloseHipparcosFiles();
    gWH4 = OpenCatalogFile("DizIvud:WH4.bin");
    if (!gWH4) return 0;
    long eof = 0;
    gFaintCount = GetEOF(gWH4, &eof) == noErr ? SInt32(eof / long(STAR_RECORD_SIZE)) : 0;
    LoadZoneTable();
    gWHP2K = OpenCatalogFile("DizIvud:WHP2K.bin");
    const SInt16 index = gWHP2K ? 1 : 0;
    gWH5 = OpenCatalogFile("DizIvud:WH5.bin");
    if (!gWH5 && !DataExtensions().cdRoot.empty()) gWH5 = OpenFileOnVolume("WN3CD:DizIvud:WS5.bin");
    return SInt16(gWH5 ? 2 + index : 1 + index);
}

SInt16 HipparcosFilesOpen() { return SInt16((gWH4 ? 1 : 0) + (gWHP2K ? 1 : 0) + (gWH5 ? 1 : 0)); }

void CloseHipparcosFiles()
{
    for (SInt16 *ref : {&gWH4, &gWHP2K, &gWH5}) {
        if (*ref) FSClose(*ref);
        *ref = 0;
    }
    gFaintCount = 0;
    gZonesValid = false;
    gBrightLoaded = false;
    gBright.clear();
    gBrightDetails = nullptr;
    gBrightDetailCount = 0;
}

SInt32 HippBrightCount()
{
    LoadBrightTable();
    return SInt32(gBright.size());
}

SInt32 HippFaintCount() { return gWH4 ? gFaintCount : 0; }

const CHippStarRecord *LoadHippStarRecord(SInt32 i)
{
    LoadBrightTable();
    if (i < 0 || i >= SInt32(gBright.size())) return nullptr;
    gCurrentBright = gBright[size_t(i)];
    return &gCurrentBright;
}

const CHippDetailRecord *GetHippDataRecord(SInt32 i)
{
    LoadBrightTable();
    if (i < 0 || i >= gBrightDetailCount) return nullptr;
    gDetailBuffer = DecodeHippDetailRecord(reinterpret_cast<const UInt8 *>(*gBrightDetails) +
                                           size_t(i) * HIPP_DETAIL_RECORD_SIZE);
    return &gDetailBuffer;
}

const CStarRecord *ReadWH4Record(SInt32 n)
{
    UInt8 bytes[STAR_RECORD_SIZE];
    if (n < 0 || n >= gFaintCount || !ReadCatalogBytes(gWH4, long(n) * long(STAR_RECORD_SIZE), long(STAR_RECORD_SIZE), bytes))
        return nullptr;
    gStarBuffer = DecodeStarRecord(bytes);
    return &gStarBuffer;
}

const CHippDetailRecord *ReadWH5Record(SInt32 n)
{
    UInt8 bytes[HIPP_DETAIL_RECORD_SIZE];
    if (n < 0 || !ReadCatalogBytes(gWH5, long(n) * long(HIPP_DETAIL_RECORD_SIZE), long(HIPP_DETAIL_RECORD_SIZE), bytes))
        return nullptr;
    gDetailBuffer = DecodeHippDetailRecord(bytes);
    return &gDetailBuffer;
}

SInt32 HipparcosNumberToIndex(SInt32 hip)
{
    UInt8 bytes[4];
    if (hip < 0 || !ReadCatalogBytes(gWHP2K, long(hip) * 4, 4, bytes)) return -1;
    return GetLES32(bytes);
}

SInt32 GetWH4ZoneRange(SInt32 firstCell, SInt32 cells, SInt32 *firstRecord)
{
    *firstRecord = 0;
    if (!gZonesValid || firstCell < 0 || cells < 1 || firstCell + cells > ZONE_CELLS) return 0;
    *firstRecord = SInt32(gZones[size_t(firstCell)]);
    return SInt32(gZones[size_t(firstCell + cells)] - gZones[size_t(firstCell)]);
}

SInt32 ReadWH4Block(SInt32 first, SInt32 count)
{
    UInt8 *buffer = CatalogBuffer();
    if (count < 1 || !buffer || !gWH4 || first < 0) return 0;
    const SInt32 capacity = SInt32(CATALOG_BUFFER_SIZE / Size(STAR_RECORD_SIZE));
    if (count > capacity) count = capacity;
    if (SetFPos(gWH4, fsFromStart, long(first) * long(STAR_RECORD_SIZE)) != noErr) return 0;
    long n = long(count) * long(STAR_RECORD_SIZE);
    const OSErr err = FSRead(gWH4, &n, buffer);
    if (err != noErr && !(err == eofErr && n > 0)) return 0;
    return SInt32(n / long(STAR_RECORD_SIZE));
}

bool StarPassesFilters(const CSkyChart &c, const CStarRecord &r)
{
    if (!c.options) return true;
    const UInt32 spectral = OptionWord(*c.options, OPT_STAR_SPECTRAL_FILTER);
    const UInt32 luminosity = OptionWord(*c.options, OPT_STAR_LUMINOSITY_FILTER);
    if (spectral & 1) return SpectralAdmitted(spectral, r);
    if (luminosity & 1) return LuminosityAdmitted(luminosity, r);
    return true;
}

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
    LoadBrightTable();
    if (gBright.empty()) return;
    if (c.starColourMode != 3) SetStarColor(c.starSaturation, c.starColourMode == 1 ? STAR_COLOUR_BLACK : STAR_COLOUR_WHITE);
    if (c.site && SiteIsTravelling(*c.site)) {
        DrawViewpointPass(c, limit);
    } else {
        for (const CHippStarRecord &b : gBright)
            if (BrightEnough(b.star, limit) && StarPassesFilters(c, b.star)) DrawStarRecord(c, b.star);
    }
    if (!FaintPassPossible(c, limit)) return;
    CStarBlock block(c);
    WalkFaintZones([&](const Vec16 &centre) { return VectorInChartRange(c, centre, c.radii.margin9); },
                   [&](SInt32, const CStarRecord &r) {
                       if (BrightEnough(r, limit) && StarPassesFilters(c, r)) block.Add(r);
                   });
}

void ListBrightStarsNear(CSkyChart &c, SInt32 limit)
{
    LoadBrightTable();
    for (SInt32 i = 0; i < SInt32(gBright.size()); ++i) {
        const CStarRecord &r = gBright[size_t(i)].star;
        SInt32 d;
        if (BrightEnough(r, limit) && StarPassesFilters(c, r) && ProjectStarRecordWithMotion(c, r, d))
            InsertNearCandidate(d, 24, 0, i);
    }
}

void ListFaintStarsNear(CSkyChart &c, SInt32 limit)
{
    if (!FaintPassPossible(c, limit)) return;
    WalkFaintZones([&](const Vec16 &centre) { return IsNearClickVector(c, centre, 6480000); },
                   [&](SInt32 n, const CStarRecord &r) {
                       SInt32 d;
                       if (BrightEnough(r, limit) && StarPassesFilters(c, r) && ProjectStarRecordWithMotion(c, r, d))
                           InsertNearCandidate(d, 25, 0, n);
                   });
}

SInt32 FindHippBySao(SInt32 sao)
{
    return FindHippByNumber(sao, [](const CHippDetailRecord &d) { return d.sao; });
}

SInt32 FindHippByHd(SInt32 hd)
{
    return FindHippByNumber(hd, [](const CHippDetailRecord &d) { return d.hd; });
}

const double *GetHippStarVector(SInt32 i)
{
    const CHippStarRecord *s = LoadHippStarRecord(i);
    if (!s) return nullptr;
    gVectorBuffer = UnpackVector8(s->star.position);
    return gVectorBuffer.data();
}

const double *GetWH4StarVector(SInt32 n)
{
    const CStarRecord *s = ReadWH4Record(n);
    if (!s) return nullptr;
    gVectorBuffer = UnpackVector8(s->position);
    return gVectorBuffer.data();
}

bool ProjectStarFromViewpoint(const double viewpoint[3], const CPackedDirection &star, SInt16 parallax,
                              CPackedDirection &out, SInt32 &magnitude)
{
    if (parallax <= 0) return false;
    // The refined components, away from zero; a zero one takes the sign bit.
    const SInt16 raw[3] = {star.x, star.y, star.z};
    double p[3];
    for (int k = 0; k < 3; ++k) {
        const double f = ((star.refinement >> (5 * k)) & 31) / 32.0;
        p[k] = raw[k] > 0 ? raw[k] + f : (raw[k] < 0 ? raw[k] - f : ((star.refinement & 0x8000) ? -f : f));
    }
    const double distance = 40000.0 / parallax;
    Vec3 unit;
    const double moved = MakeUnitVector(p[0] * distance / 32000.0 - viewpoint[0], p[1] * distance / 32000.0 - viewpoint[1],
                                        p[2] * distance / 32000.0 - viewpoint[2], unit);
    if (!(moved > 0)) return false;
    UInt16 refinement = 0;
    SInt16 c[3];
    for (int k = 0; k < 3; ++k) {
        const double exact = unit[size_t(k)] * 32000.0;
        long whole = long(exact);  // toward zero
        long fraction = std::lround(std::fabs(exact - double(whole)) * 32.0);
        if (fraction > 31) {
            whole += exact < 0 ? -1 : 1;
            fraction = 0;
        }
        c[k] = SInt16(whole);
        refinement = UInt16(refinement | (UInt16(fraction) << (5 * k)));
        if (whole == 0 && exact < 0) refinement = UInt16(refinement | 0x8000);
    }
    out = CPackedDirection{c[0], c[1], c[2], refinement};
    magnitude += SInt32(std::lround(500.0 * std::log10(moved / distance)));
    return true;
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
    UInt32 kind;       // the star-label option bit
    SInt16 colour, style, position;
    bool wide;         // offset one and a half text sizes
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
    LoadBrightTable();
    if (gBright.empty() || !gBrightDetails) return;
    const SInt32 z = c.fieldClass;
    const SInt32 t[5] = {HrThreshold(z), KindThreshold(14, limit, z), KindThreshold(15, limit, z),
                         KindThreshold(16, limit, z), KindThreshold(18, limit, z)};
    for (SInt32 i = 0; i < SInt32(gBright.size()); ++i) {
        const CStarRecord &r = gBright[size_t(i)].star;
        if (!BrightEnough(r, limit)) continue;
        const CHippDetailRecord *d = GetHippDataRecord(i);
        if (d) LabelStar(c, r, *d, kinds, t, true);
    }
    if (!(kinds & (0x20 | 0x40 | 0x1000)) || !CatalogBuffer() || !gWH4 || !gWH5 || !gZonesValid || limit + 150 < 700)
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
