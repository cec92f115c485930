// The city table, the island names and the user locations.
#include "catalog/city_table.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "toolbox/record_bytes.h"
#include "engine/angles.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"

namespace {

std::vector<CLocationRecord> gCities;
std::array<SInt16, CITY_GROUP_ITEMS> gGroupFirst{}, gGroupCount{};
bool gCitiesLoaded = false;

const char *const kGroupNames[13] = {
    " ",         "North America",  "South America", "Europe",        "Africa", "Middle East",      "Central Asia",
    "East Asia", "Pacific Region", "----",          "Observatories", "----",   "Special Locations"};

void LoadCities()
{
    if (gCitiesLoaded) return;
    gCitiesLoaded = true;
    gCities.clear();
    gGroupFirst.fill(0);
    gGroupCount.fill(0);
    Handle h = GetResource(FOUR_CHAR_CODE("NDAT"), 541);
    if (!h || !*h) return;
    const size_t n = size_t(GetHandleSize(h)) / LOCATION_RECORD_SIZE;
    const UInt8 *p = reinterpret_cast<const UInt8 *>(*h);
    gCities.reserve(n);
    for (size_t i = 0; i < n; ++i) gCities.push_back(DecodeLocationRecordLE(p + i * LOCATION_RECORD_SIZE));
    // The records are copied; the resource's memory goes back.
    ReleaseResource(h);
    // The grouping: a group that runs past the table is dropped whole.
    Handle g = GetResource(FOUR_CHAR_CODE("NIDX"), 541);
    if (!g || !*g) return;
    if (GetHandleSize(g) >= Size(4 * CITY_GROUP_ITEMS)) {
        const UInt8 *q = reinterpret_cast<const UInt8 *>(*g);
        for (int item = 0; item < CITY_GROUP_ITEMS; ++item) {
            const SInt16 first = GetLES16(q + 2 * item), count = GetLES16(q + 2 * (CITY_GROUP_ITEMS + item));
            if (first < 0 || count < 0 || size_t(first) + size_t(count) > gCities.size()) continue;
            gGroupFirst[size_t(item)] = first;
            gGroupCount[size_t(item)] = count;
        }
    }
    ReleaseResource(g);
}

CLocationRecord Place(const char *name, SInt16 lon, SInt16 lat, SInt16 zone, SInt16 elevation, SInt8 dv, SInt8 dh,
                      UInt8 rank)
{
    CLocationRecord r;
    std::strncpy(r.name, name, 47);
    r.longitude = lon;
    r.latitude = lat;
    r.zone = zone;
    r.elevation = elevation;
    r.labelDv = dv;
    r.labelDh = dh;
    r.rank = rank;
    return r;
}

CLocationRecord Island(const char *name, SInt16 lon, SInt16 lat, SInt8 dh, UInt8 rank)
{
    return Place(name, lon, lat, 0, 0, 0, dh, rank);
}

const std::array<CLocationRecord, ISLAND_COUNT> kIslands = {
    Island("Aruba", -7000, 1240, 0, 4),
    Island("Bermuda", -6440, 3205, 0, 4),
    Island("Barbados", -5920, 1300, 0, 4),
    Island("Canary Islands", -1600, 2900, -9, 6),
    Island("Easter Island", -10902, -2700, -9, 6),
    Island("Falkland Islands", -5730, -5130, 0, 4),
    Island("Figi", 17900, -1730, 0, 6),
    Island("Grenada", -6130, 1200, 0, 4),
    Island("Guadeloupe Islands", -6105, 1610, 0, 4),
    Island("Guam", 14500, 1330, 0, 6),
    Island("Hawaiian Islands", -15500, 2000, 0, 8),
    Island("Martinique", -6050, 1445, 0, 4),
    Island("Midway", -17724, 2815, 0, 4),
    Island("New Caledonia", 16700, -2100, 0, 6),
    Island("Pitcairn Island", -13002, -2502, 0, 6),
    Island("Saipan", 14600, 1520, -9, 4),
    Island("Puerto Rico", -6640, 1620, 0, 4),
    Island("Tahiti", -14850, -1740, 0, 6),
    Island("Wake Island", 16630, 1922, 0, 4),
    Island("Western Samoa", -17200, -1330, 0, 6),
};

CLocationRecord UserRecord(const char *name, SInt16 lon, SInt16 lat, SInt16 zone, SInt16 elevation, SInt8 dv,
                           UInt8 inUse)
{
    return Place(name, lon, lat, zone, elevation, dv, 0, inUse);
}

void RecordData(const CLocationRecord &r, SInt32 &lon, SInt32 &lat, SInt32 &elevation, SInt32 &zone, char *name)
{
    DdmmToMilliDegrees(r.longitude, lon);
    DdmmToMilliDegrees(r.latitude, lat);
    elevation = r.elevation;
    zone = ZoneFieldToMinutes(r.zone);
    if (name) {
        std::memcpy(name, r.name, 48);
        name[47] = 0;
    }
}

std::array<CLocationRecord, USER_LOCATION_COUNT> DefaultUserLocations()
{
    std::array<CLocationRecord, USER_LOCATION_COUNT> u = {
        UserRecord("Blue Canyon", -12042, 3916, -800, 1800, 0, 1),
        UserRecord("Cabo San Lucas", -10941, 2303, -700, 30, 0, 1),
        UserRecord("Fremont Peak", -12130, 3645, -800, 1400, 0, 1),
        UserRecord("Palenque", -9200, 1730, 100, 347, 0, 1),
        UserRecord("RTM Conference", -11660, 3410, -800, 2300, 0, 1),
        UserRecord("Star Hill Inn", -10533, 3577, -700, 2000, 0, 1),
        UserRecord("Stellafane", -7229, 4315, -500, 500, 0, 1),
        UserRecord("Stonehenge", -149, 5111, 0, 200, 6, 1),
        UserRecord("Texas Star Party", -10354, 3035, -600, 400, 0, 1),
        UserRecord("Yosemite", -11935, 3745, -800, 1500, 0, 1),
    };
    for (int slot = 10; slot < USER_LOCATION_COUNT; ++slot) {
        char name[16];
        std::snprintf(name, sizeof name, "City #%d ", slot);
        const SInt16 lon = slot <= 12 ? 12000 : slot == 13 ? 13000 : 14000;
        const SInt16 lat = slot <= 12 ? 6000 : slot == 13 ? 5000 : 4000;
        u[size_t(slot)] = UserRecord(name, lon, lat, 100, 100, 0, 0);
    }
    return u;
}

std::array<CLocationRecord, USER_LOCATION_COUNT> gUser = DefaultUserLocations();

}  // namespace

int GetCityCount()
{
    LoadCities();
    return int(gCities.size());
}

const CLocationRecord *GetCityRecord(int i)
{
    LoadCities();
    return i >= 0 && size_t(i) < gCities.size() ? &gCities[size_t(i)] : nullptr;
}

int CityGroupFirst(int item)
{
    LoadCities();
    return item >= 1 && item < CITY_GROUP_ITEMS ? gGroupFirst[size_t(item)] : 0;
}

int CityGroupCount(int item)
{
    LoadCities();
    return item >= 1 && item < CITY_GROUP_ITEMS ? gGroupCount[size_t(item)] : 0;
}

const char *CityGroupName(int item) { return item >= 0 && item <= 12 ? kGroupNames[item] : kGroupNames[0]; }

void DdmmToMilliDegrees(SInt16 v, SInt32 &out)
{
    const SInt32 a = std::abs(SInt32(v));
    out = (a / 100) * 1000 + RoundToLong((a % 100) * 16.666666666666668);
    if (v < 0) out = -out;
}

SInt16 MicroDegreesToDdmm(SInt32 micro)
{
    const SInt64 a = std::llabs(SInt64(micro));
    SInt64 d = a / 1000000, m = (a % 1000000 * 60 + 500000) / 1000000;
    if (m == 60) ++d, m = 0;
    return SInt16((micro < 0 ? -1 : 1) * (d * 100 + m));
}

SInt32 ZoneFieldToMinutes(SInt16 zone) { return SInt32(zone) * 6 / 10; }

SInt16 ZoneMinutesToField(SInt32 minutes) { return SInt16(RoundToLong(minutes * 100 / 60.0)); }

bool GetCityData(int i, SInt32 &lon, SInt32 &lat, SInt32 &elevation, SInt32 &zone, char *name)
{
    const CLocationRecord *r = GetCityRecord(i);
    if (!r) return false;
    RecordData(*r, lon, lat, elevation, zone, name);
    return true;
}

bool GetUserLocationData(int slot, SInt32 &lon, SInt32 &lat, SInt32 &elevation, SInt32 &zone, char *name)
{
    if (slot < 0 || slot >= USER_LOCATION_COUNT) return false;
    RecordData(gUser[size_t(slot)], lon, lat, elevation, zone, name);
    return true;
}

const CLocationRecord &GetIslandRecord(int i) { return kIslands[size_t(i < 0 ? 0 : i >= ISLAND_COUNT ? 0 : i)]; }

void InitUserLocations() { gUser = DefaultUserLocations(); }

CLocationRecord &UserLocation(int slot) { return gUser[size_t(slot < 0 || slot >= USER_LOCATION_COUNT ? 0 : slot)]; }

bool UserLocationInUse(int slot) { return slot >= 0 && slot < USER_LOCATION_COUNT && gUser[size_t(slot)].rank != 0; }

int AddUserLocation(const char *name, SInt32 lonMicro, SInt32 latMicro, SInt32 elevation, SInt32 zoneMinutes)
{
    int slot = 0;
    while (slot < USER_LOCATION_COUNT && gUser[size_t(slot)].rank != 0) ++slot;
    if (slot == USER_LOCATION_COUNT) return -1;
    CLocationRecord r;
    std::strncpy(r.name, name ? name : "", 47);
    r.longitude = MicroDegreesToDdmm(lonMicro);
    r.latitude = MicroDegreesToDdmm(latMicro);
    r.elevation = SInt16(elevation < -32768 ? -32768 : elevation > 32767 ? 32767 : elevation);
    r.zone = ZoneMinutesToField(zoneMinutes);
    r.rank = 1;
    gUser[size_t(slot)] = r;
    return slot;
}

void DeleteUserLocation(int slot)
{
    if (slot >= 0 && slot < USER_LOCATION_COUNT) gUser[size_t(slot)].rank = 0;
}

void GetUserLocationsBlock(UInt8 *out)
{
    for (int i = 0; i < SAVED_USER_LOCATIONS; ++i)
        EncodeLocationRecordLE(gUser[size_t(i)], out + size_t(i) * LOCATION_RECORD_SIZE);
}

bool IsValidLocationRecord(const UInt8 *p)
{
    if (std::memchr(p, 0, 48) == nullptr) return false;
    // Minutes above 59 occur in stored places (the default "Star Hill Inn"
    // has 35 77); the angle they make is what must lie on the globe.
    const CLocationRecord r = DecodeLocationRecordLE(p);
    SInt32 lon, lat;
    DdmmToMilliDegrees(r.longitude, lon);
    DdmmToMilliDegrees(r.latitude, lat);
    return std::abs(lon) <= 180000 && std::abs(lat) <= 90000;
}

int SetUserLocationsBlock(const UInt8 *in)
{
    int dropped = 0;
    for (int i = 0; i < SAVED_USER_LOCATIONS; ++i) {
        const UInt8 *p = in + size_t(i) * LOCATION_RECORD_SIZE;
        if (IsValidLocationRecord(p)) gUser[size_t(i)] = DecodeLocationRecordLE(p);
        else ++dropped;
    }
    return dropped;
}
