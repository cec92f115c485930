// The catalogue records and tables the program reads from its data files
// and built-in resources: the first byte picks the decoder, the rest is the
// bytes: zone tables (checked and walked), constellation boundary blocks,
// and the star records whose names are made from their fields.
#include "fuzz/fuzz_support.h"

#include "catalog/bright_star_records.h"
#include "catalog/constellation_records.h"
#include "catalog/deep_sky_record.h"
#include "catalog/object_names.h"
#include "catalog/tycho_record.h"
#include "catalog/zone_cells.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    const UInt8 *p = data + 1;
    const size_t n = size - 1;
    char name[256];
    switch (data[0] % 6) {
    case 0:
        if (n >= ZONE_TABLE_FILE_SIZE) {
            CZoneTable t = DecodeZoneTable(p);
            UInt32 records = n > ZONE_TABLE_FILE_SIZE ? UInt32(p[ZONE_TABLE_FILE_SIZE]) << 12 : 100000;
            (void)CheckZoneTable(t, records);
            (void)CheckZoneWalk(t, 18000);
        }
        break;
    case 1: {
        std::vector<std::vector<CBoundaryCorner>> blocks;
        (void)DecodeBoundaryBlocks(p, n, &blocks);
        break;
    }
    case 2:
        if (n >= YALE_STAR_RECORD_SIZE) {
            CYaleStarRecord r = DecodeYaleStarRecord(p);
            YaleStarNameFrom(name, 1, &r);
        }
        break;
    case 3:
        if (n >= TYCHO_ID_RECORD_SIZE + 4) {
            CTychoIdRecord r = DecodeTychoIdRecord(p);
            TychoStarNameFrom(name, 1, &r, SInt32(p[16] | p[17] << 8 | p[18] << 16 | p[19] << 24));
        }
        break;
    case 4:
        if (n >= TYCHO2_STAR_RECORD_SIZE) {
            CTycho2StarRecord r = DecodeTycho2StarRecord(p);
            Tycho2StarNameFrom(name, 1, &r);
        }
        break;
    case 5:
        if (n >= DEEP_SKY_RECORD_SIZE) {
            CDeepSkyRecord r = DecodeDeepSkyRecord(p, n & 1);
            (void)RestoreDeepSkyName(r);
        }
        break;
    }
    return 0;
}
