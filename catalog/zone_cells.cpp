#include "catalog/zone_cells.h"

#include "toolbox/record_bytes.h"

#include <cmath>

int ZoneCellOf(double raDegrees, double decDegrees)
{
    int band = int(std::floor((90.0 - decDegrees) / 10.0));
    if (band < 0) band = 0;
    if (band >= ZONE_BANDS) band = ZONE_BANDS - 1;
    double ra = std::fmod(raDegrees, 360.0);
    if (ra < 0) ra += 360.0;
    int hour = int(std::floor(ra / 15.0));
    if (hour >= ZONE_HOURS) hour = ZONE_HOURS - 1;
    if (hour < 0) hour = 0;
    return band * ZONE_HOURS + hour;
}

int ZoneGroupSize(int band)
{
    const int centre = std::abs(85 - 10 * band);
    if (centre <= 60) return 1;
    if (centre <= 80) return 2;
    return 4;
}

std::string ZoneTableFileName(const std::string &catalogueName)
{
    const auto dot = catalogueName.rfind('.');
    return (dot == std::string::npos ? catalogueName : catalogueName.substr(0, dot)) + ".zones";
}

void EncodeZoneTable(const CZoneTable &t, UInt8 *p)
{
    for (size_t i = 0; i < ZONE_TABLE_ENTRIES; ++i) PutLE32(p + 4 * i, t[i]);
}

CZoneTable DecodeZoneTable(const UInt8 *p)
{
    CZoneTable t{};
    for (size_t i = 0; i < ZONE_TABLE_ENTRIES; ++i) t[i] = GetLE32(p + 4 * i);
    return t;
}

std::string CheckZoneTable(const CZoneTable &t, UInt32 recordCount)
{
    if (t[0] != 0) return "zone table does not start at record 0";
    for (size_t i = 1; i < ZONE_TABLE_ENTRIES; ++i)
        if (t[i] < t[i - 1]) return "zone table decreases at cell " + std::to_string(i);
    if (t[ZONE_CELLS] != recordCount)
        return "zone table ends at " + std::to_string(t[ZONE_CELLS]) + ", not at the record count " +
               std::to_string(recordCount);
    return {};
}

std::string CheckZoneWalk(const CZoneTable &t, UInt32 maxRunRecords)
{
    for (int band = 0; band < ZONE_BANDS; ++band) {
        const int k = ZoneGroupSize(band);
        bool stopped = false;
        for (int hour = 0; hour < ZONE_HOURS; hour += k) {
            const int c = band * ZONE_HOURS + hour;
            const UInt32 n = t[c + k] - t[c];
            if (n > maxRunRecords)
                return "band " + std::to_string(band) + " hour " + std::to_string(hour) + ": group of " +
                       std::to_string(n) + " records is larger than the shared buffer";
            if (n == 0) stopped = true;
            else if (stopped)
                return "band " + std::to_string(band) + " hour " + std::to_string(hour) +
                       ": records after an empty group that ends the walk";
        }
    }
    return {};
}
