// A zone-sorted catalogue file opened with its zone table: the record count
// from the file's length, the table checked against that count at open, and
// runs of zone groups read into the shared catalogue buffer in chunks the
// buffer can hold. Used by the Tycho, Tycho-2 and deep-sky layers.
#pragma once

#include <string>

#include "catalog/zone_cells.h"
#include "engine/vectors.h"
#include "toolbox/mactypes.h"

struct CZoneFile {
    SInt16 ref = 0;
    size_t recordSize = 0;
    SInt32 count = 0;
    CZoneTable zones{};
    bool zonesValid = false;
    // Why an existing file was refused ("" when it opened or was absent).
    std::string problem;
};

// Opens "DizIvud:<name>" and its zone table. A file whose length is not whole
// records, or whose table does not fit it, is closed again (treated as absent)
// with the reason in `problem`. True when open.
bool OpenZoneFile(CZoneFile &f, const char *name, size_t recordSize);
void CloseZoneFile(CZoneFile &f);
// The records of `cells` consecutive cells from `firstCell`; 0 when unknown.
SInt32 ZoneFileRange(const CZoneFile &f, SInt32 firstCell, SInt32 cells, SInt32 *firstRecord);
// Reads up to `count` records from `first` into the shared buffer, never more
// than it holds; the whole records read (an end of file after data counts).
SInt32 ReadZoneFileBlock(const CZoneFile &f, SInt32 first, SInt32 count);
// Reads one record; false when not open or short.
bool ReadZoneFileRecord(const CZoneFile &f, SInt32 n, UInt8 *out);

// The centre of the group of `cells` cells from `hour` in `band`, for the range tests.
Vec16 ZoneGroupCentre(int band, int hour, int cells);

// Walks the zone groups whose centre `wanted` accepts, reading each run in
// buffer-sized chunks and handing every record (number, bytes) to `each`.
// A group that reads nothing is skipped; the rest of its band still walks.
template <typename Wanted, typename Each>
void WalkZoneFile(const CZoneFile &f, Wanted wanted, Each each);

// ---- template body
const UInt8 *ZoneFileBuffer();

template <typename Wanted, typename Each>
void WalkZoneFile(const CZoneFile &f, Wanted wanted, Each each)
{
    if (!f.ref || !f.zonesValid || !ZoneFileBuffer()) return;
    for (int band = 0; band < ZONE_BANDS; ++band) {
        const int k = ZoneGroupSize(band);
        for (int hour = 0; hour < ZONE_HOURS; hour += k) {
            if (!wanted(ZoneGroupCentre(band, hour, k))) continue;
            SInt32 first = 0;
            SInt32 left = ZoneFileRange(f, band * ZONE_HOURS + hour, k, &first);
            while (left > 0) {
                const SInt32 got = ReadZoneFileBlock(f, first, left);
                if (got <= 0) break;
                const UInt8 *buffer = ZoneFileBuffer();
                for (SInt32 i = 0; i < got; ++i) each(first + i, buffer + size_t(i) * f.recordSize);
                first += got;
                left -= got;
            }
        }
    }
}
