#include "catalog/constellation_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "catalog/hipparcos.h"
#include "catalog/hr_index.h"
#include "toolbox/record_bytes.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"

namespace {

// A resource-backed table, read again whenever the resource's handle or size changes.
struct Source {
    Handle handle = nullptr;
    Size size = -1;
    bool Changed(ResType type, SInt16 id)
    {
        Handle h = GetResource(type, id);
        const Size s = (h && *h) ? GetHandleSize(h) : 0;
        if (h == handle && s == size) return false;
        handle = h;
        size = s;
        return true;
    }
    const UInt8 *Bytes() const { return handle && *handle ? reinterpret_cast<const UInt8 *>(*handle) : nullptr; }
};

struct Records {
    Source src;
    std::vector<CConstellationRecord> records;
};
Records &RecordTable()
{
    static Records t;
    if (t.src.Changed(FOUR_CHAR_CODE("NDAT"), 621)) {
        t.records.clear();
        const size_t n = std::min<size_t>(size_t(t.src.size) / CONSTELLATION_RECORD_SIZE, kConstellationRecords);
        for (size_t i = 0; i < n; ++i)
            t.records.push_back(DecodeConstellationRecord(t.src.Bytes() + i * CONSTELLATION_RECORD_SIZE));
    }
    return t;
}

struct Patterns {
    Source src;
    std::vector<SInt16> words;
};
Patterns &PatternTable(bool extended)
{
    static Patterns basic, ext;
    Patterns &t = extended ? ext : basic;
    if (t.src.Changed(FOUR_CHAR_CODE("NIDX"), extended ? 628 : 627)) {
        t.words.clear();
        const size_t per = extended ? LINE_PATTERN_EXTENDED_WORDS : LINE_PATTERN_BASIC_WORDS;
        // Only a whole table is used: a short one is damaged.
        if (size_t(t.src.size) >= per * 2 * kConstellationCount) {
            t.words.resize(per * kConstellationCount);
            for (size_t k = 0; k < t.words.size(); ++k) t.words[k] = GetLES16(t.src.Bytes() + 2 * k);
        }
    }
    return t;
}

struct Boundaries {
    Source src;
    std::vector<CBoundaryChain> chains;
    std::vector<CBoundaryEdge> edges;
};
Boundaries &BoundaryTable()
{
    static Boundaries t;
    if (t.src.Changed(FOUR_CHAR_CODE("NDAT"), 625)) {
        t.chains.clear();
        t.edges.clear();
        std::map<std::array<SInt32, 4>, int> edgeOf;
        std::vector<std::vector<CBoundaryCorner>> blocks;
        if (t.src.Bytes() && DecodeBoundaryBlocks(t.src.Bytes(), size_t(t.src.size), &blocks)) {
            for (size_t b = 0; b < blocks.size() && b < size_t(kConstellationRecords); ++b) {
                CBoundaryChain chain;
                const auto &corners = blocks[b];
                const size_t n = corners.size();
                if (n >= 2) {
                    auto lon = [&](size_t k) { return SInt32(corners[k % n].ra) * 8; };
                    auto lat = [&](size_t k) { return SInt32(corners[k % n].dec) * 8; };
                    chain.points.push_back(BoundaryPointToJ2000(lon(0), lat(0)));
                    for (size_t k = 0; k < n; ++k) {
                        const size_t from = chain.points.size() - 1;
                        AppendBoundaryEdge(lon(k), lat(k), lon(k + 1), lat(k + 1), chain.points);
                        chain.points.push_back(BoundaryPointToJ2000(lon(k + 1), lat(k + 1)));
                        std::array<SInt32, 4> key = {lon(k), lat(k), lon(k + 1), lat(k + 1)};
                        if (std::make_pair(key[2], key[3]) < std::make_pair(key[0], key[1]))
                            key = {key[2], key[3], key[0], key[1]};
                        auto [it, added] = edgeOf.emplace(key, int(t.edges.size()));
                        if (added)
                            t.edges.push_back(
                                {std::vector<Vec16>(chain.points.begin() + long(from), chain.points.end())});
                        chain.edges.push_back(it->second);
                    }
                    // The extent: a cap around the middle of the points.
                    Vec3 sum{0, 0, 0};
                    for (const Vec16 &p : chain.points)
                        for (int a = 0; a < 3; ++a) sum[a] += p[a];
                    MakeUnitVector(sum[0], sum[1], sum[2], chain.centre);
                    double minDot = 1;
                    for (const Vec16 &p : chain.points) {
                        const Vec3 u = IntVectorToVector(p);
                        minDot = std::min(minDot, VectorDot(u, chain.centre) / std::max(1e-9, VectorLength(u)));
                    }
                    chain.radius = std::acos(std::clamp(minDot, -1.0, 1.0));
                }
                t.chains.push_back(std::move(chain));
            }
        }
    }
    return t;
}

struct Figures {
    Source words, offsets;
    CFigureTable table;
    const CFigureTable *override = nullptr;
};
Figures gFigures;

constexpr SInt16 kZodiacal[] = {3, 6, 11, 15, 37, 45, 48, 58, 65, 71, 72, 77, 85};

// HR numbers are stored less one (0 ends the list).
constexpr CAsterismRecord kAsterisms[kAsterismCount] = {
    {"The Baseball Diamond", 3545, 220, 200, 600, 4, {14, 8774, 8780, 38}},
    {"The Big Dipper", 1850, 570, 250, 600, 7, {5190, 5053, 4904, 4659, 4553, 4294, 4300}},
    {"The Butterfly", 2530, 310, 180, 600, 6, {6417, 6323, 6211, 6219, 6409, 6147}},
    {"Cassiopeia's Chair", 140, 610, 120, 500, 6, {541, 402, 263, 167, 20, 129}},
    {"The Circlet", 3525, 35, 70, 500, 7, {8915, 8968, 9003, 8983, 8910, 8851, 8877}},
    {"The Diamond", 1970, -10, 240, 600, 4, {5055, 4824, 4931, 5106}},
    {"The False Cross", 1340, -570, 100, 500, 4, {3733, 3698, 3306, 3484}},
    {"The Fishhook", 2590, -390, 120, 500, 9, {6240, 6246, 6270, 6379, 6552, 6614, 6579, 6526, 6507}},
    {"The Great Square", 3545, 220, 200, 600, 4, {14, 8774, 8780, 38}},
    {"The Guardians of the Pole", 2260, 732, 40, 400, 2, {5734, 5562}},
    {"The Hyades", 666, 170, 50, 400, 5, {1456, 1411, 1345, 1372, 1408}},
    {"The Ice Cream Cone", 2200, 290, 240, 700, 6, {5339, 5504, 5680, 5601, 5434, 5428}},
    {"Job's Coffin", 3102, 154, 30, 400, 4, {7946, 7905, 7881, 7927}},
    {"The Keystone", 2535, 350, 80, 500, 4, {6417, 6323, 6211, 6219}},
    {"The Kids", 756, 420, 30, 400, 3, {1604, 1640, 1611}},
    {"The Kite", 2200, 290, 240, 600, 6, {5339, 5504, 5680, 5601, 5434, 5428}},
    {"The Little Dipper", 2420, 820, 180, 500, 7, {423, 6788, 6321, 5902, 6115, 5734, 5562}},
    {"The Milk Dipper", 2830, -275, 70, 500, 5, {6912, 7038, 7193, 7233, 7120}},
    {"The Northern Cross", 3020, 380, 250, 700, 5, {7923, 7948, 7795, 7527, 7416}},
    {"Orion's Belt", 840, -13, 40, 400, 3, {1947, 1902, 1851}},
    {"Orion's Shield", 730, 71, 120, 500, 7, {1579, 1568, 1569, 1543, 1542, 1551, 1566}},
    {"Orion's Sword", 835, -52, 40, 400, 6, {1900, 1891, 1894, 1896, 1898, 1886}},
    {"The Pleiades", 562, 242, 30, 200, 7, {1179, 1177, 1164, 1155, 1141, 1148, 1144}},
    {"The Backwards Question Mark", 1500, 200, 150, 600, 6, {3981, 3974, 4056, 4030, 3904, 3872}},
    {"The Seven Sisters", 562, 242, 30, 200, 7, {1179, 1177, 1164, 1155, 1141, 1148, 1144}},
    {"The Sickle", 1500, 200, 150, 600, 6, {3981, 3974, 4056, 4030, 3904, 3872}},
    {"The Southern Cross", 1870, -600, 70, 600, 4, {4762, 4852, 4655, 4729}},
    {"The Summer Triangle", 2960, 280, 360, 960, 3, {7923, 7000, 7556}},
    {"The Teapot", 2780, -300, 140, 500, 8, {6878, 6745, 6858, 6912, 7038, 7120, 7233, 7193}},
    {"Venus' Mirror", 830, -34, 70, 500, 6, {1787, 1851, 1902, 1947, 1891, 1898}},
    {"The Water Jar", 3365, 0, 40, 400, 4, {8596, 8557, 8517, 8538}},
    {"The Winter Octagon", 900, 120, 650, 1200, 8, {1707, 2087, 2890, 2989, 2942, 2490, 1712, 1456}},
};

// The fixed B1875 -> J2000 rotation of the boundary corners (scale 32000).
constexpr Mat16 kB1875ToJ2000 = {{{31985, -895, -388}, {895, 31987, -5}, {388, -5, 31998}}};

SInt32 NormaliseMilli(SInt32 lon)
{
    lon %= 360000;
    return lon < 0 ? lon + 360000 : lon;
}

}  // namespace

const UInt8 *GetConstellationsData(int i)
{
    Records &t = RecordTable();
    if (i < 0 || size_t(i) >= t.records.size()) return nullptr;
    return t.src.Bytes() + size_t(i) * CONSTELLATION_RECORD_SIZE;
}

const CConstellationRecord *GetConstellationRecord(int i)
{
    Records &t = RecordTable();
    return i >= 0 && size_t(i) < t.records.size() ? &t.records[size_t(i)] : nullptr;
}

const char *GetConstellationAbbrev(int i)
{
    const CConstellationRecord *r = GetConstellationRecord(i);
    return r ? r->abbreviation : "";
}

const char *GetConstellationMeaning(int i)
{
    const CConstellationRecord *r = GetConstellationRecord(i);
    return r ? r->meaning : "";
}

SInt16 GetConstellationArea(int i)
{
    const CConstellationRecord *r = GetConstellationRecord(i);
    return r ? r->area : 0;
}

Vec16 GetConstellationCenterVector(int i)
{
    const CConstellationRecord *r = GetConstellationRecord(i);
    if (!r) return {32000, 0, 0};
    return {r->centre[0], r->centre[1], r->centre[2]};
}

void GetConstellationCenterRaDec(int i, SInt32 &ra, SInt32 &dec)
{
    IntVectorToMilli(GetConstellationCenterVector(i), ra, dec);
}

const SInt16 *GetConstellationPattern(int i, bool extended, int &words)
{
    words = 0;
    if (i < 0 || i >= kConstellationCount) return nullptr;
    Patterns &t = PatternTable(extended);
    if (t.words.empty()) return nullptr;
    const int per = int(extended ? LINE_PATTERN_EXTENDED_WORDS : LINE_PATTERN_BASIC_WORDS);
    const SInt16 *p = t.words.data() + size_t(i) * size_t(per);
    if (p[0] == 0) return nullptr;
    words = per;
    return p;
}

Vec16 BoundaryPointToJ2000(SInt32 lonMilli, SInt32 latMilli)
{
    return IntMatrixApply(kB1875ToJ2000, IntVectorFromMilli(lonMilli, latMilli));
}

void AppendBoundaryEdge(SInt32 lon1, SInt32 lat1, SInt32 lon2, SInt32 lat2, std::vector<Vec16> &out)
{
    SInt32 dlon = NormaliseMilli(lon2 - lon1);
    if (dlon > 180000) dlon -= 360000;
    const SInt32 dlat = lat2 - lat1;
    const SInt32 k = std::clamp<SInt32>((std::abs(dlat) + std::abs(dlon)) / 2000, 2, 30);
    // Points 1..k-1; the caller adds the end corner itself.
    for (SInt32 j = 1; j < k; ++j)
        out.push_back(BoundaryPointToJ2000(NormaliseMilli(lon1 + j * dlon / k), lat1 + j * dlat / k));
}

const CBoundaryChain *GetBoundaryChain(int i)
{
    Boundaries &t = BoundaryTable();
    if (i < 0 || size_t(i) >= t.chains.size() || t.chains[size_t(i)].points.empty()) return nullptr;
    return &t.chains[size_t(i)];
}

const std::vector<CBoundaryEdge> &BoundaryEdges() { return BoundaryTable().edges; }

const CFigureTable &GetFigureTable()
{
    Figures &f = gFigures;
    if (f.override) return *f.override;
    const bool a = f.words.Changed(FOUR_CHAR_CODE("NDAT"), 629);
    const bool b = f.offsets.Changed(FOUR_CHAR_CODE("NIDX"), 629);
    if (a || b) {
        f.table.words.clear();
        f.table.offsets.fill(-1);
        // The offsets come with the strokes; without both there are no figures.
        if (f.words.Bytes() && f.offsets.Bytes() && size_t(f.offsets.size) >= 4 * size_t(kConstellationCount)) {
            f.table.words.resize(size_t(f.words.size) / 2);
            for (size_t k = 0; k < f.table.words.size(); ++k) f.table.words[k] = GetLES16(f.words.Bytes() + 2 * k);
            for (int k = 0; k < kConstellationCount; ++k)
                f.table.offsets[size_t(k)] = GetLES32(f.offsets.Bytes() + 4 * size_t(k));
        }
    }
    return f.table;
}

void SetFigureTableForTesting(const CFigureTable *table) { gFigures.override = table; }

bool IsZodiacalConstellation(int i)
{
    return std::find(std::begin(kZodiacal), std::end(kZodiacal), i) != std::end(kZodiacal);
}

std::vector<int> ConstellationGroup(int item)
{
    switch (item) {
    case 2:
        return {0,  3,  4,  6,  7,  8,  11, 13, 15, 16, 17, 19, 18, 26, 27, 29, 30, 33,
                37, 39, 45, 48, 51, 58, 59, 61, 62, 65, 71, 72, 77, 82, 83, 85, 0};
    case 3: return {std::begin(kZodiacal), std::end(kZodiacal)};
    case 4: return {10, 17, 19, 33, 82, 83};
    case 6: return {7, 8, 11, 13, 14, 16, 18, 27, 28, 29, 37, 41, 45, 59, 67, 77, 82, 85};
    case 7: return {4, 5, 8, 15, 25, 26, 27, 30, 31, 34, 39, 44, 48, 49, 51, 58, 61, 70, 71, 72, 85, 87};
    case 8: return {0, 3, 6, 7, 15, 17, 19, 20, 35, 30, 34, 38, 51, 65, 61, 62, 63, 66, 73, 77, 81};
    case 9: return {0, 6, 7, 13, 14, 17, 20, 23, 34, 35, 37, 47, 54, 59, 62, 61, 63, 64, 65, 73, 77};
    default: return {};
    }
}

const CAsterismRecord *GetAsterismRecord(int i) { return i >= 0 && i < kAsterismCount ? &kAsterisms[i] : nullptr; }

void GetAsterismName(char *out, int i)
{
    const CAsterismRecord *r = GetAsterismRecord(i);
    std::strcpy(out, r ? r->name : "");
}

Vec16 GetAsterismCenterVector(int i)
{
    const CAsterismRecord *r = GetAsterismRecord(i);
    if (!r) return {32000, 0, 0};
    return IntVectorFromMilli(SInt32(r->ra) * 100, SInt32(r->dec) * 100);
}
