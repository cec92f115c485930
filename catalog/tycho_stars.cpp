// The Tycho and Tycho-2 stars: readers, layers and identify listers.
#include "catalog/tycho_stars.h"

#include <algorithm>
#include <cmath>

#include "catalog/bright_star_lookups.h"
#include "catalog/catalog_reads.h"
#include "catalog/data_extensions.h"
#include "catalog/hipparcos.h"
#include "toolbox/record_bytes.h"
#include "catalog/zone_file.h"
#include "chart/identify.h"
#include "engine/angles.h"
#include "chart/projections.h"
#include "chart/star_images.h"
#include "toolbox/files.h"

namespace {

CZoneFile gWS6, gWTS2;
SInt16 gWS7 = 0;
CStarRecord gWS6Buffer;
CTychoIdRecord gWS7Buffer;
CTycho2StarRecord gWTS2Buffer;
Vec3 gVector{};

bool FiltersOn(const CSkyChart &c)
{
    if (!c.options) return false;
    return (OptionWord(*c.options, OPT_STAR_SPECTRAL_FILTER) & 1) || (OptionWord(*c.options, OPT_STAR_LUMINOSITY_FILTER) & 1);
}

bool LayerPossible(const CSkyChart &c, const CZoneFile &f, SInt32 limit, SInt32 from)
{
    return CatalogBuffer() && f.ref && limit >= from && !FiltersOn(c);
}

bool ListerPossible(const CSkyChart &c, const CZoneFile &f, SInt32 limit)
{
    if (!c.options || !(c.options->bytes[OPT_STAR_OPTIONS] & 0x04)) return false;
    return LayerPossible(c, f, limit, 900);
}

SInt16 Clamp16(long v) { return SInt16(std::clamp<long>(v, -32767, 32767)); }

}  // namespace

SInt16 OpenTychoFiles()
{
    if (gWS7) FSClose(gWS7);
    gWS7 = 0;
    if (!OpenZoneFile(gWS6, "WS6.bin", STAR_RECORD_SIZE)) return 0;
    gWS7 = OpenCatalogFile("DizIvud:WS7.bin");
    if (!gWS7) gWS7 = OpenCatalogFileOnCD("DizIvud:WS7.bin");
    return gWS7 ? 2 : 1;
}

SInt16 OpenWTS2File() { return OpenZoneFile(gWTS2, "WTS2.bin", TYCHO2_STAR_RECORD_SIZE) ? 1 : 0; }

SInt16 TychoFilesOpen() { return SInt16((gWS6.ref ? 1 : 0) + (gWS7 ? 1 : 0)); }
SInt16 Tycho2FileOpen() { return gWTS2.ref ? 1 : 0; }

void CloseTychoFiles()
{
    CloseZoneFile(gWS6);
    CloseZoneFile(gWTS2);
    if (gWS7) FSClose(gWS7);
    gWS7 = 0;
}

SInt32 TychoCount() { return gWS6.ref ? gWS6.count : 0; }
SInt32 Tycho2Count() { return gWTS2.ref ? gWTS2.count : 0; }

std::string TychoFileProblems()
{
    std::string s = gWS6.problem;
    if (!gWTS2.problem.empty()) s += (s.empty() ? "" : "; ") + gWTS2.problem;
    return s;
}

const CStarRecord *ReadWS6Record(SInt32 n)
{
    UInt8 bytes[STAR_RECORD_SIZE];
    if (!ReadZoneFileRecord(gWS6, n, bytes)) return nullptr;
    gWS6Buffer = DecodeStarRecord(bytes);
    return &gWS6Buffer;
}

const CTychoIdRecord *ReadWS7Record(SInt32 n)
{
    UInt8 bytes[TYCHO_ID_RECORD_SIZE];
    if (n < 0 || !ReadCatalogBytes(gWS7, long(n) * long(TYCHO_ID_RECORD_SIZE), long(TYCHO_ID_RECORD_SIZE), bytes))
        return nullptr;
    gWS7Buffer = DecodeTychoIdRecord(bytes);
    return &gWS7Buffer;
}

const CTycho2StarRecord *ReadWTS2Record(SInt32 n)
{
    UInt8 bytes[TYCHO2_STAR_RECORD_SIZE];
    if (!ReadZoneFileRecord(gWTS2, n, bytes)) return nullptr;
    gWTS2Buffer = DecodeTycho2StarRecord(bytes);
    return &gWTS2Buffer;
}

const double *GetWS6StarVector(SInt32 n)
{
    const CStarRecord *r = ReadWS6Record(n);
    if (!r) return nullptr;
    gVector = UnpackVector8(r->position);
    return gVector.data();
}

const double *GetWTS2StarVector(SInt32 n)
{
    const CTycho2StarRecord *r = ReadWTS2Record(n);
    if (!r) return nullptr;
    gVector = UnpackVector8(r->position);
    return gVector.data();
}

SInt32 FindWS7ByHd(SInt32 hd)
{
    if (!gWS7 || hd <= 0) return -1;
    long eof = 0;
    if (GetEOF(gWS7, &eof) != noErr) return -1;
    const SInt32 count = SInt32(eof / long(TYCHO_ID_RECORD_SIZE));
    UInt8 chunk[TYCHO_ID_RECORD_SIZE * 4096];
    for (SInt32 n = 0; n < count;) {
        const SInt32 k = std::min<SInt32>(4096, count - n);
        if (!ReadCatalogBytes(gWS7, long(n) * long(TYCHO_ID_RECORD_SIZE), long(k) * long(TYCHO_ID_RECORD_SIZE), chunk))
            return -1;
        for (SInt32 i = 0; i < k; ++i)
            if (DecodeTychoIdRecord(chunk + size_t(i) * TYCHO_ID_RECORD_SIZE).hd == hd) return n + i;
        n += k;
    }
    return -1;
}

int TychoSpectralCode(SInt32 n)
{
    const CTychoIdRecord *r = ReadWS7Record(n);
    if (!r || r->hd <= 0) return 0;
    const SInt32 code = SaoSpectralFromHd(r->hd);
    return code > 0 ? int(code) : 0;
}

SInt16 Tycho2Magnitude(const CTycho2StarRecord &r)
{
    const bool vt = r.magnitudeVT < TYCHO2_NO_MAGNITUDE;
    const SInt16 btStored = SInt16(r.magnitudeBT & 0x0FFF);
    const bool bt = btStored < TYCHO2_NO_MAGNITUDE;
    if (vt && bt) return Clamp16(RoundToLong(r.magnitudeVT - 0.09 * (btStored - r.magnitudeVT)));
    if (vt) return r.magnitudeVT;
    if (bt) return btStored;
    return 1150 + STAR_MAGNITUDE_OFFSET;
}

CStarRecord Tycho2AsStarRecord(const CTycho2StarRecord &r)
{
    CStarRecord s;
    s.position = r.position;
    s.magnitude = Tycho2Magnitude(r);
    const SInt16 btStored = SInt16(r.magnitudeBT & 0x0FFF);
    s.colorIndex = (r.magnitudeVT < TYCHO2_NO_MAGNITUDE && btStored < TYCHO2_NO_MAGNITUDE)
                       ? Clamp16(RoundToLong(8.5 * (btStored - r.magnitudeVT)))
                       : STAR_NO_COLOR;
    s.pmRA = Clamp16(long(r.pmRA) * 2);  // mas/yr -> 0.0005"/yr
    s.pmDec = Clamp16(long(r.pmDec) * 2);
    return s;
}

SInt32 GetWS6ZoneRange(SInt32 firstCell, SInt32 cells, SInt32 *firstRecord)
{
    return ZoneFileRange(gWS6, firstCell, cells, firstRecord);
}
SInt32 ReadWS6Block(SInt32 first, SInt32 count) { return ReadZoneFileBlock(gWS6, first, count); }
SInt32 GetWTS2ZoneRange(SInt32 firstCell, SInt32 cells, SInt32 *firstRecord)
{
    return ZoneFileRange(gWTS2, firstCell, cells, firstRecord);
}
SInt32 ReadWTS2Block(SInt32 first, SInt32 count) { return ReadZoneFileBlock(gWTS2, first, count); }

void DrawStarBlock(CSkyChart &c, SInt32 count, const UInt8 *records, SInt32 bound)
{
    if (!records) return;
    for (SInt32 i = 0; i < count; ++i) {
        const UInt8 *p = records + size_t(i) * STAR_RECORD_SIZE;
        if (GetLES16(p + 8) <= bound) DrawStarRecord(c, DecodeStarRecord(p));
    }
}

void PlotWS6Stars(CSkyChart &c, SInt32 limit)
{
    if (!LayerPossible(c, gWS6, limit, 900)) return;
    if (c.starColourMode != 3) SetStarColor(c.starSaturation, c.starColourMode == 1 ? STAR_COLOUR_BLACK : STAR_COLOUR_WHITE);
    WalkZoneFile(gWS6, [&](const Vec16 &centre) { return VectorInChartRange(c, centre, c.radii.margin9); },
                 [&](SInt32, const UInt8 *p) { DrawStarBlock(c, 1, p, limit + 150); });
}

void PlotWTS2Stars(CSkyChart &c, SInt32 limit)
{
    if (!LayerPossible(c, gWTS2, limit, 950)) return;
    if (c.starColourMode != 3) SetStarColor(c.starSaturation, c.starColourMode == 1 ? STAR_COLOUR_BLACK : STAR_COLOUR_WHITE);
    WalkZoneFile(gWTS2, [&](const Vec16 &centre) { return VectorInChartRange(c, centre, c.radii.margin9); },
                 [&](SInt32, const UInt8 *p) {
                     if (GetLES16(p + 8) > limit + 150) return;
                     DrawStarRecord(c, Tycho2AsStarRecord(DecodeTycho2StarRecord(p)));
                 });
}

void FindWS6StarNear(CSkyChart &c, SInt32 limit)
{
    if (!ListerPossible(c, gWS6, limit)) return;
    WalkZoneFile(gWS6, [&](const Vec16 &centre) { return IsNearClickVector(c, centre, 6480000); },
                 [&](SInt32 n, const UInt8 *p) {
                     const SInt32 m = GetLES16(p + 8);
                     SInt32 d;
                     if (m >= 100 && m <= limit + 150 && ProjectStarRecordWithMotion(c, DecodeStarRecord(p), d))
                         InsertNearCandidate(d, 28, 0, n);
                 });
}

void FindWTS2StarNear(CSkyChart &c, SInt32 limit)
{
    if (!ListerPossible(c, gWTS2, limit)) return;
    WalkZoneFile(gWTS2, [&](const Vec16 &centre) { return IsNearClickVector(c, centre, 6480000); },
                 [&](SInt32 n, const UInt8 *p) {
                     const SInt32 m = GetLES16(p + 8);
                     SInt32 d;
                     if (m >= 100 && m <= limit + 150 &&
                         ProjectStarRecordWithMotion(c, Tycho2AsStarRecord(DecodeTycho2StarRecord(p)), d))
                         InsertNearCandidate(d, 29, 0, n);
                 });
}
