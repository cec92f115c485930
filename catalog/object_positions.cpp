// Catalogue directions of object references.
#include "catalog/object_positions.h"
#include "catalog/tycho_stars.h"
#include "catalog/user_data_file.h"

#include <array>
#include <cmath>

#include "catalog/bright_star_lookups.h"
#include "catalog/catalog_reads.h"
#include "catalog/bright_star_records.h"
#include "catalog/deep_sky_files.h"
#include "catalog/constellation_records.h"
#include "catalog/deep_sky_record.h"
#include "catalog/guide_star_catalog.h"
#include "catalog/hipparcos.h"
#include "toolbox/record_bytes.h"
#include "catalog/constellation_tables.h"
#include "engine/vectors.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"

namespace {

// Both direction lookups below share this buffer through Keep, so a result from one is lost when
// the other ends there too; copy the three numbers before asking for a second object.
std::array<double, 3> gDirection{};

const double *Keep(double x, double y, double z)
{
    gDirection = {x, y, z};
    return gDirection.data();
}

// Divides each stored component by 32000, so 16000 becomes 0.5. The result is not normalised
// again: its length is only as close to 1 as the stored integers make it.
const double *FromVector16(const SInt16 v[3]) { return Keep(v[0] / 32000.0, v[1] / 32000.0, v[2] / 32000.0); }

// The unpacked vector is a local array that ends with the call, so it leaves through Keep, whose
// buffer outlives the function.
const double *YaleDirection(SInt32 index)
{
    const UInt8 *p = ResourceTableRecord(FOUR_CHAR_CODE("NDAT"), 601, YALE_STAR_RECORD_SIZE, index);
    if (!p) return nullptr;
    double d[3];
    UnpackDirection(DecodeYaleStarRecord(p).position, d);
    return Keep(d[0], d[1], d[2]);
}

const double *SaoDirection(SInt32 index)
{
    CSaoStarRecord r;
    if (!ReadWS2Record(index, r)) return nullptr;
    double d[3];
    UnpackDirection(r.position, d);
    return Keep(d[0], d[1], d[2]);
}

}  // namespace

// Every class other than 24 is looked up with ReadWH4Record, not just 25, so a caller has to sort
// out the classes first, as the case labels of GetStarCatalogVector do.
const CStarRecord *HipparcosStarRecord(SInt32 objClass, SInt32 index)
{
    if (objClass == 24) {
        const CHippStarRecord *r = LoadHippStarRecord(index);
        // The null test must come before the member's address is taken, since the address of a
        // member of a null record is no dependable null.
        return r ? &r->star : nullptr;
    }
    return ReadWH4Record(index);
}

// The catalog argument counts only for classes 30 and 33; the other cases look the object up by
// index alone and ignore it.
const double *GetCatalogObjectDirection(SInt32 objClass, SInt32 catalog, SInt32 index)
{
    switch (objClass) {
    case 21: return YaleDirection(index);
    case 60: {
        const UInt8 *p = ResourceTableRecord(FOUR_CHAR_CODE("NDAT"), 621, CONSTELLATION_RECORD_SIZE, index);
        return p ? FromVector16(DecodeConstellationRecord(p).centre) : nullptr;
    }
    case 64: {
        // The record is checked first because the centre comes as a plain vector, which has no
        // null to report a missing row.
        if (!GetAsterismRecord(index)) return nullptr;
        const Vec16 v = GetAsterismCenterVector(index);
        return FromVector16(v.data());
    }
    case 80: {
        // The last index answered is 2577; higher ones are refused whatever the length of the
        // table.
        if (index >= 2578) return nullptr;
        const UInt8 *p = ResourceTableRecord(FOUR_CHAR_CODE("NDAT"), 701, DEEP_SKY_RECORD_SIZE, index);
        return p ? FromVector16(DecodeDeepSkyRecord(p, false).vector) : nullptr;
    }
    case 22: return SaoDirection(index);
    case 84: {
        CDeepSkyRecord r;
        return ReadDeepSkyExtRecord(index, r) ? FromVector16(r.vector) : nullptr;
    }
    // This pointer and those of classes 29, 30 and 33 come straight from their own lookups and do
    // not pass through gDirection.
    case 28: return GetWS6StarVector(index);
    case 29: return GetWTS2StarVector(index);
    case 90: {
        const CDataFileObject *o = GetDataObjectRecord(index);
        return o ? FromVector16(o->direction.data()) : nullptr;
    }
    case 30: return GetGscStarVector(catalog, index);
    case 33: return GetHC13StarVector(catalog, index);
    // Variable and double stars have no direction of their own; class 32
    // has no base table.
    default: return nullptr;
    }
}

const double *GetStarCatalogVector(SInt32 objClass, SInt32 catalog, SInt32 index)
{
    switch (objClass) {
    case 21: return YaleDirection(index);
    case 22: return SaoDirection(index);
    case 28: return GetWS6StarVector(index);
    case 29: return GetWTS2StarVector(index);
    case 30: return GetGscStarVector(catalog, index);
    case 33: return GetHC13StarVector(catalog, index);
    case 24:
    case 25: {
        // Both Hipparcos tables yield the same star record type, so one unpacking step serves both
        // classes.
        const CStarRecord *r = HipparcosStarRecord(objClass, index);
        if (!r) return nullptr;
        double d[3];
        UnpackDirection(r->position, d);
        return Keep(d[0], d[1], d[2]);
    }
    default: return nullptr;
    }
}
