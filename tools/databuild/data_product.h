// One product of the data builder: a group of output files made together
// from a set of source files. The driver rebuilds a product only when one
// of its outputs is missing or its sources or version changed since the
// last build.
#pragma once

#include "catalog/zone_cells.h"
#include "source_files.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace databuild {

class ConstellationTable;
struct HipStar;

// Where a source comes from, for the NOTICE file.
struct SourcePackage {
    std::string package;             // "stellarium-data 0.22.2"
    std::string licence;             // "GPL-2+"
    std::vector<std::string> files;  // relative to the source root
};

class BuildContext {
public:
    BuildContext(SourceTree src, std::filesystem::path out) : src_(std::move(src)), out_(std::move(out)) {}
    const SourceTree &Sources() const { return src_; }
    const std::filesystem::path &OutDir() const { return out_; }

    // DizIvud/<name>
    void WriteCatalogue(const std::string &name, const std::vector<UInt8> &bytes);
    // DizIvud/<name without extension>.zones, after checking it against the
    // catalogue's record count and the drawing walk (no run of records larger
    // than the shared 360,000-byte catalogue buffer).
    void WriteZoneTable(const std::string &catalogueName, const CZoneTable &t, UInt32 recordCount, size_t recordSize);
    // tables/<TYPE>_<id>.bin
    void WriteTable(const std::string &type, int id, const std::vector<UInt8> &bytes);
    // A line for the build log.
    void Note(const std::string &text);

    // Shared inputs, loaded on first use.
    const ConstellationTable &Constellations();
    const std::vector<HipStar> &HipparcosStars();

private:
    SourceTree src_;
    std::filesystem::path out_;
    std::shared_ptr<ConstellationTable> constellations_;
    std::shared_ptr<std::vector<HipStar>> hipStars_;
};

struct DataProduct {
    std::string name;
    int version = 1;  // raised whenever the product's code changes its output
    std::vector<SourcePackage> sources;
    std::vector<std::string> outputs;  // relative to the data folder
    // Outputs of earlier products that this one reads (relative to the data
    // folder): it is made again whenever one of them changes.
    std::vector<std::string> inputs;
    std::function<void(BuildContext &)> build;
};

// The records of one size packed one after another; the size is checked.
template <class R, class F>
std::vector<UInt8> EncodeAll(const std::vector<R> &records, size_t size, F encode)
{
    std::vector<UInt8> bytes(records.size() * size);
    for (size_t i = 0; i < records.size(); ++i) encode(records[i], bytes.data() + i * size);
    return bytes;
}

// A zone table for records already sorted by cell.
CZoneTable ZoneTableFromCells(const std::vector<int> &cellOfRecord);

// A zone table for records whose order is fixed by their numbers and only
// roughly follows the cells (SAO numbers run in B1950 zones). Each boundary
// is placed where the fewest records fall on its wrong side; records with a
// cell below 0 (empty ones) do not count.
CZoneTable ZoneTableForOrderedRecords(const std::vector<int> &cellOfRecord);

// Every product, in build order.
std::vector<DataProduct> AllProducts();

// Product factories, one per file.
DataProduct StarCatalogueProduct();
DataProduct ConstellationProduct();
DataProduct DeepSkyProduct();
// After DeepSkyProduct: the pictures are tied to its bright records.
DataProduct PictureProduct();
DataProduct CityProduct();
DataProduct CometProduct();
DataProduct AsteroidProduct();
DataProduct VariableAndDoubleProduct();
DataProduct TychoProduct();
DataProduct PlanetMapProduct();
DataProduct EarthMapProduct();
DataProduct MilkyWayProduct();
DataProduct OrbitPathProduct();
DataProduct MessierPictureProduct();

// stellarium-data's textures.json writes some numbers without a leading zero
// (".5", "-.98"); the text with them made plain JSON.
std::string PlainJsonNumbers(const std::string &text);


}  // namespace databuild
