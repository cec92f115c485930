// The designation search reads the file record by record from its start; it
// runs on a button press, not while drawing.
#include "catalog/double_star_lookup.h"

#include <cmath>

#include "catalog/catalog_reads.h"
#include "catalog/data_extensions.h"
#include "catalog/packed_direction.h"
#include "chart/chart_time.h"
#include "toolbox/files.h"
#include "toolkit/cstrings.h"

namespace {

SInt32 gPending = -1;
SInt16 gFile = 0;
SInt32 gRecords = 0;

// The file, opened on first use and kept; its count of whole records.
SInt16 DoubleStarFile(SInt32 *count)
{
    if (!gFile) {
        gFile = OpenCatalogFile("DizIvud:WDBS1.bin");
        long eof = 0;
        gRecords = gFile && GetEOF(gFile, &eof) == noErr ? SInt32(eof / long(DOUBLE_STAR_RECORD_SIZE)) : 0;
    }
    *count = gRecords;
    return gFile;
}

}  // namespace

void CloseDoubleStarLookup()
{
    if (gFile) FSClose(gFile);
    gFile = 0;
    gRecords = 0;
}

bool ReadDoubleStarRecord(SInt32 n, CDoubleStarRecord *out)
{
    SInt32 count = 0;
    const SInt16 ref = DoubleStarFile(&count);
    if (!ref || n < 0 || n >= count) return false;
    UInt8 bytes[DOUBLE_STAR_RECORD_SIZE];
    if (!ReadCatalogBytes(ref, long(n) * long(DOUBLE_STAR_RECORD_SIZE), long(DOUBLE_STAR_RECORD_SIZE), bytes))
        return false;
    *out = DecodeDoubleStarRecord(bytes);
    return true;
}

SInt32 FindDoubleStarByName(const char *name)
{
    if (!name || !*name) return -1;
    SInt32 count = 0;
    if (!DoubleStarFile(&count)) return -1;
    for (SInt32 n = 0; n < count; ++n) {
        CDoubleStarRecord r;
        if (!ReadDoubleStarRecord(n, &r)) return -1;
        if (MatchPrefixNoCase(name, r.designation)) return n;
    }
    return -1;
}

void GetDoubleStarRaDec(SInt32 n, SInt32 *ra, SInt32 *dec)
{
    *ra = *dec = 0;
    CDoubleStarRecord r;
    if (!ReadDoubleStarRecord(n, &r)) return;
    double raDegrees = 0, decDegrees = 0;
    UnpackRaDec(r.position, &raDegrees, &decDegrees);
    *ra = SInt32(std::lround(raDegrees * 1e6));
    *dec = SInt32(std::lround(decDegrees * 1e6));
}

void SetPendingBinaryStar(SInt32 doubleStarIndex) { gPending = doubleStarIndex; }

void CenterChartOnBinaryStar(CSkyChart &c)
{
    if (gPending < 0) return;
    SInt32 ra = 0, dec = 0;
    GetDoubleStarRaDec(gPending, &ra, &dec);
    ChartSetCenterAndRecompute(c, ra, dec);
}
