// The city table NDAT 541 and its grouping NIDX 541, from stellarium-data's
// places (data/base_locations.bin.gz) and the time zones of tzdata.
//
// base_locations.bin.gz inflates to a Qt data stream (big-endian): a count,
// then per place a key string and the place: name, state, region (strings),
// role (a 16-bit character: C capital, R regional centre, N other place,
// O observatory, ...), population (i32), latitude and longitude (f64,
// degrees), altitude (i32, metres), light pollution (i32), time zone name,
// planet, landscape (strings) and one byte. Strings are a byte length
// (0xFFFFFFFF null) and UTF-16BE characters.
#include "catalog/location_record.h"
#include "catalog/record_bytes.h"
#include "data_product.h"
#include "city_sources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace databuild {

namespace {

const std::string kPlaces = "usr/share/stellarium/data/base_locations.bin.gz";
const std::string kZoneInfo = "usr/share/zoneinfo/";

std::string Utf16(const std::vector<UInt8> &b, size_t &off, const std::string &name)
{
    if (b.size() - off < 4) throw BuildError("damaged source file " + name + ": cut short");
    const UInt32 n = GetBE32(b.data() + off);
    off += 4;
    if (n == 0xFFFFFFFF) return {};
    if (n % 2 || n > b.size() - off) throw BuildError("damaged source file " + name + ": bad string");
    std::string s;
    for (UInt32 i = 0; i < n; i += 2) {
        const UInt16 c = GetBE16(b.data() + off + i);
        if (c < 0x80) s += char(c);
        else if (c < 0x800) {
            s += char(0xC0 | (c >> 6));
            s += char(0x80 | (c & 0x3F));
        } else {
            s += char(0xE0 | (c >> 12));
            s += char(0x80 | ((c >> 6) & 0x3F));
            s += char(0x80 | (c & 0x3F));
        }
    }
    off += n;
    return s;
}

}  // namespace

std::vector<Place> DecodePlaces(const std::vector<UInt8> &b, const std::string &name)
{
    size_t off = 0;
    auto need = [&](size_t n) {
        if (b.size() - off < n) throw BuildError("damaged source file " + name + ": cut short");
    };
    auto f64 = [&]() {
        need(8);
        UInt64 u = (UInt64(GetBE32(b.data() + off)) << 32) | GetBE32(b.data() + off + 4);
        off += 8;
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    };
    auto i32 = [&]() {
        need(4);
        const SInt32 v = GetBES32(b.data() + off);
        off += 4;
        return v;
    };
    const SInt32 count = i32();
    if (count < 0 || count > 10000000) throw BuildError("damaged source file " + name + ": bad count");
    std::vector<Place> out;
    for (SInt32 i = 0; i < count; ++i) {
        Place p;
        Utf16(b, off, name);  // key
        p.name = Utf16(b, off, name);
        p.state = Utf16(b, off, name);
        p.region = Utf16(b, off, name);
        need(2);
        p.role = char(GetBE16(b.data() + off));
        off += 2;
        p.population = i32();
        p.latitude = f64();
        p.longitude = f64();
        p.altitude = i32();
        i32();  // light pollution
        p.timeZone = Utf16(b, off, name);
        p.planet = Utf16(b, off, name);
        Utf16(b, off, name);  // landscape
        need(1);
        ++off;
        out.push_back(std::move(p));
    }
    if (off != b.size()) throw BuildError("damaged source file " + name + ": data after the last place");
    return out;
}

bool StandardOffsetFromTzif(const std::vector<UInt8> &b, SInt32 *seconds)
{
    // RFC 8536: "TZif", version, 15 reserved bytes, six counts; the version 1
    // body: transition times, their types, the local time types (offset,
    // daylight flag, name index), ...
    if (b.size() < 44 || std::memcmp(b.data(), "TZif", 4) != 0) return false;
    const UInt32 timecnt = GetBE32(b.data() + 32), typecnt = GetBE32(b.data() + 36);
    const size_t types = 44 + 5 * size_t(timecnt);
    if (typecnt == 0 || types + 6 * size_t(typecnt) > b.size()) return false;
    // The standard type of the latest transition; with none, the first
    // standard type.
    int chosen = -1;
    for (UInt32 t = timecnt; t-- > 0;) {
        const UInt8 k = b[44 + 4 * size_t(timecnt) + t];
        if (k < typecnt && b[types + 6 * size_t(k) + 4] == 0) {
            chosen = k;
            break;
        }
    }
    if (chosen < 0)
        for (UInt32 k = 0; k < typecnt; ++k)
            if (b[types + 6 * size_t(k) + 4] == 0) {
                chosen = int(k);
                break;
            }
    if (chosen < 0) chosen = 0;
    *seconds = GetBES32(b.data() + types + 6 * size_t(chosen));
    return true;
}

int CityGroupOf(const Place &p)
{
    if (p.role == 'O') return 10;
    static const std::map<std::string, int> groups = {
        {"Northern America", 1}, {"Central America", 1}, {"Caribbean", 1}, {"Southern America", 2},
        {"Northern Europe", 3}, {"Western Europe", 3}, {"Eastern Europe", 3}, {"Southern Europe", 3},
        {"Northern Africa", 4}, {"Western Africa", 4}, {"Eastern Africa", 4}, {"Central Africa", 4},
        {"Southern Africa", 4}, {"Western Asia", 5}, {"Central Asia", 6}, {"Southern Asia", 6},
        {"Northern Asia", 6}, {"Eastern Asia", 7}, {"South-eastern Asia", 7}, {"Australasia", 8},
        {"Melanesia", 8}, {"Micronesia", 8}, {"Polynesia", 8}};
    auto it = groups.find(p.region);
    return it == groups.end() ? 0 : it->second;
}

namespace {

void Build(BuildContext &ctx)
{
    const auto places = DecodePlaces(ctx.Sources().ReadBytes(kPlaces), kPlaces);
    // Places per group, the most populous first (observatories by altitude,
    // the highest first); the group sizes follow the program's menus.
    const int wanted[CITY_GROUP_ITEMS] = {0, 344, 20, 102, 44, 32, 32, 88, 28, 0, 84, 0};
    std::vector<std::vector<const Place *>> byGroup(CITY_GROUP_ITEMS);
    for (auto &p : places)
        if (p.planet == "Earth" && !p.name.empty()) {
            const int g = CityGroupOf(p);
            if (g > 0) byGroup[size_t(g)].push_back(&p);
        }
    std::map<std::string, SInt32> zoneCache;
    std::vector<CLocationRecord> records;
    std::vector<SInt16> firsts(CITY_GROUP_ITEMS, 0), counts(CITY_GROUP_ITEMS, 0);
    for (int g = 1; g < CITY_GROUP_ITEMS; ++g) {
        auto &v = byGroup[size_t(g)];
        std::stable_sort(v.begin(), v.end(), [&](const Place *a, const Place *b) {
            if (g == 10) return a->altitude > b->altitude;
            if ((a->role == 'C') != (b->role == 'C')) return a->role == 'C';
            return a->population > b->population;
        });
        std::vector<const Place *> chosen;
        for (auto *p : v) {
            if (int(chosen.size()) >= wanted[g]) break;
            // One place of a name per group and state.
            bool dup = false;
            for (auto *c : chosen) dup = dup || (c->name == p->name && c->state == p->state);
            if (!dup) chosen.push_back(p);
        }
        // Listed by name within the group.
        std::sort(chosen.begin(), chosen.end(), [](auto *a, auto *b) { return a->name < b->name; });
        firsts[size_t(g)] = chosen.empty() ? 0 : SInt16(records.size());
        counts[size_t(g)] = SInt16(chosen.size());
        for (size_t k = 0; k < chosen.size(); ++k) {
            const Place &p = *chosen[k];
            CLocationRecord r;
            std::string name = p.name;
            if (!p.state.empty() && g != 10) name += ", " + p.state;
            name = Utf8ToMacRoman(name);
            std::strncpy(r.name, name.c_str(), 47);
            r.longitude = DegreesToDdmm(p.longitude);
            r.latitude = DegreesToDdmm(p.latitude);
            auto z = zoneCache.find(p.timeZone);
            if (z == zoneCache.end()) {
                SInt32 s = 0;
                const std::string file = kZoneInfo + p.timeZone;
                if (p.timeZone.empty() || !ctx.Sources().Exists(file) ||
                    !StandardOffsetFromTzif(ctx.Sources().ReadBytes(file), &s))
                    s = SInt32(std::lround(p.longitude / 15)) * 3600;  // no zone: the nominal one
                z = zoneCache.emplace(p.timeZone, s).first;
            }
            r.zone = SInt16(std::lround(z->second / 36.0));
            r.elevation = SInt16(std::clamp(p.altitude, -500, 9000));
            // Importance: the largest places and the large capitals show on
            // the whole globe, the other capitals from the next scale, so
            // that a globe of the whole Earth is not covered in names.
            const int pop = p.population;
            const bool capital = p.role == 'C';
            r.rank = UInt8(g == 10                                   ? 0
                           : pop >= 5000000 || (capital && pop >= 1000000) ? 8
                           : capital || pop >= 2000000               ? 6
                           : pop >= 1000000                          ? 4
                           : pop >= 300000                           ? 2
                           : pop >= 100000                           ? 1
                                                                     : 0);
            r.shortName = (!p.state.empty() && g != 10) ? 1 : 0;
            records.push_back(r);
        }
    }
    if (records.empty()) throw BuildError("no places in " + kPlaces);
    std::vector<SInt16> groups(firsts);
    groups.insert(groups.end(), counts.begin(), counts.end());
    ctx.WriteTable("NDAT", 541, EncodeAll(records, LOCATION_RECORD_SIZE, EncodeLocationRecordLE));
    ctx.WriteTable("NIDX", 541, EncodeAll(groups, 2, [](SInt16 v, UInt8 *p) { PutLE16(p, UInt16(v)); }));
    ctx.Note("cities: " + std::to_string(records.size()) + " places in NDAT 541");
}

}  // namespace

DataProduct CityProduct()
{
    DataProduct p;
    p.name = "cities";
    p.version = 2;
    p.sources = {{"stellarium-data 0.22.2", "GPL-2+ (places from GeoNames, CC-BY 4.0)", {kPlaces}},
                 {"tzdata", "public domain", {kZoneInfo + "Europe/London"}}};
    p.outputs = {"tables/NDAT_541.bin", "tables/NIDX_541.bin"};
    p.build = Build;
    return p;
}

}  // namespace databuild
