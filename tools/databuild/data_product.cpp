/*
 * Holds what the products share: writing files below the output folder, loading common inputs
 * once, and building zone tables. A product passes a table from one of the two zone builders to
 * WriteZoneTable, which checks it before writing. The first builder suits records sorted by cell,
 * the second records whose order may not be changed.
 */
#include "data_product.h"

#include <cctype>

#include "constellations.h"
#include "hipparcos_sources.h"

#include <cstdio>

namespace databuild {

void BuildContext::WriteCatalogue(const std::string &name, const std::vector<UInt8> &bytes)
{
    WriteFileAtomic(out_ / "DizIvud" / name, bytes);
}

void BuildContext::WriteZoneTable(const std::string &catalogueName, const CZoneTable &t, UInt32 recordCount,
                                  size_t recordSize)
{
    std::string err = CheckZoneTable(t, recordCount);
    // The limit is in whole records: 24-byte records, for example, allow 360000 / 24 = 15000 in
    // one run. recordSize must not be 0.
    if (err.empty()) err = CheckZoneWalk(t, UInt32(360000 / recordSize));
    if (!err.empty()) throw BuildError("self-check of " + catalogueName + " failed: " + err);
    std::vector<UInt8> bytes(ZONE_TABLE_FILE_SIZE);
    EncodeZoneTable(t, bytes.data());
    WriteCatalogue(ZoneTableFileName(catalogueName), bytes);
}

void BuildContext::WriteTable(const std::string &type, int id, const std::vector<UInt8> &bytes)
{
    WriteFileAtomic(out_ / "tables" / (type + "_" + std::to_string(id) + ".bin"), bytes);
}

void BuildContext::Note(const std::string &text) { std::printf("databuild: %s\n", text.c_str()); }

const ConstellationTable &BuildContext::Constellations()
{
    // The member is set only after Load succeeds, so after a failed load the next product that
    // asks tries again.
    if (!constellations_) {
        auto t = std::make_shared<ConstellationTable>();
        t->Load(src_);
        constellations_ = t;
    }
    return *constellations_;
}

const std::vector<HipStar> &BuildContext::HipparcosStars()
{
    if (!hipStars_) hipStars_ = std::make_shared<std::vector<HipStar>>(LoadHipparcosStars(src_, Constellations()));
    return *hipStars_;
}

CZoneTable ZoneTableFromCells(const std::vector<int> &cellOfRecord)
{
    // Entry c is the first record whose cell is c or later; records need
    // not be perfectly sorted (a suffix minimum keeps the table monotone).
    CZoneTable t{};
    const UInt32 n = UInt32(cellOfRecord.size());
    for (auto &e : t) e = n;
    // Going backwards, the last write for a cell is its lowest index. Cells 0, 2, 2, 5 set t[0] =
    // 0, t[2] = 1 and t[5] = 3; the pass below then gives t[1] = 1 and t[3] = t[4] = 3, and later
    // entries stay at 4.
    for (UInt32 i = n; i-- > 0;) {
        const int c = cellOfRecord[i];
        if (c >= 0 && c < ZONE_CELLS && i < t[c]) t[c] = i;
    }
    for (int c = ZONE_CELLS - 1; c >= 0; --c)
        if (t[c + 1] < t[c]) t[c] = t[c + 1];
    // The first run starts at record 0 even when the leading records have a negative cell.
    t[0] = 0;
    return t;
}

CZoneTable ZoneTableForOrderedRecords(const std::vector<int> &cells)
{
    const size_t n = cells.size();
    CZoneTable t{};
    t[ZONE_CELLS] = UInt32(n);
    // cost(i) = records before i with a cell >= c + records from i on with a
    // cell < c; walked from i = 0 upward for each boundary c.
    for (int c = 1; c < ZONE_CELLS; ++c) {
        long cost = 0;
        for (size_t i = 0; i < n; ++i)
            if (cells[i] >= 0 && cells[i] < c) ++cost;
        long best = cost;
        size_t bestI = 0;
        for (size_t i = 0; i < n; ++i) {
            if (cells[i] >= 0) cost += cells[i] >= c ? 1 : -1;
            // Strictly less keeps the earliest of equally good places. For cells 0, 2, 1, 2 and c
            // = 2 the cost runs 2, 1, 2, 1, 2, so the boundary is 1 and not 3.
            if (cost < best) {
                best = cost;
                bestI = i + 1;
            }
        }
        t[c] = UInt32(bestI);
    }
    for (int c = 1; c <= ZONE_CELLS; ++c)
        if (t[c] < t[c - 1]) t[c] = t[c - 1];
    return t;
}

std::vector<DataProduct> AllProducts()
{
    // The driver builds in this order and takes a product's signature just before building it, so
    // a product must stand after those whose outputs it reads.
    return {StarCatalogueProduct(), ConstellationProduct(), DeepSkyProduct(),           CityProduct(),
            CometProduct(),         AsteroidProduct(),      VariableAndDoubleProduct(), TychoProduct(),
            PlanetMapProduct(),     EarthMapProduct(),      MilkyWayProduct(),          OrbitPathProduct(),
            PictureProduct(),       MessierPictureProduct()};
}

std::string PlainJsonNumbers(const std::string &text)
{
    std::string out;
    out.reserve(text.size() + 64);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A dot that follows a digit, as in "1.5", is left alone, and so is one with no digit
        // after it.
        if (c == '.' && i + 1 < text.size() && std::isdigit(UInt8(text[i + 1])) &&
            (i == 0 || !std::isdigit(UInt8(text[i - 1]))))
            out += '0';
        out += c;
    }
    return out;
}

}  // namespace databuild
