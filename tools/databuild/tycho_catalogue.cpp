// The Tycho files: WS6.bin and WS7.bin from the stars of stellarium-data's
// files 0 to 2 that have no Hipparcos number (Tycho-2 stars to V 9), and
// WTS2.bin from its file 3 (Tycho-2 stars from V 9 to 10.5). The package
// gives neither Tycho identifiers nor BT and VT: the identification records
// are empty, VT is the package's V and BT is absent; proper motions, which
// it gives only in its own zone units, are 0.
#include "catalog/star_record.h"
#include "catalog/tycho_record.h"
#include "data_product.h"
#include "star_zone_file.h"

#include <algorithm>
#include <cmath>

namespace databuild {

namespace {

const std::string kStars = "usr/share/stellarium/stars/default/";

struct Placed {
    int cell;
    double ra;
    ZoneStar star;
};

std::vector<Placed> ZoneSorted(const std::vector<ZoneStar> &stars)
{
    std::vector<Placed> v;
    v.reserve(stars.size());
    for (auto &s : stars) {
        const double ra = RaDegrees(s.direction);
        v.push_back({ZoneCellOf(ra, DecDegrees(s.direction)), ra, s});
    }
    std::stable_sort(v.begin(), v.end(),
                     [](auto &a, auto &b) { return a.cell != b.cell ? a.cell < b.cell : a.ra < b.ra; });
    return v;
}

SInt16 Stored(double magnitude)
{
    return SInt16(std::clamp<long>(std::lround((magnitude + 1.5) * 100), -32768, 32767));
}

void Build(BuildContext &ctx)
{
    std::vector<ZoneStar> tycho, tycho2;
    for (int f = 0; f < 3; ++f) {
        const std::string name = kStars + "stars_" + std::to_string(f) + "_0v0_8.cat";
        for (auto &s : DecodeZoneFile(ctx.Sources().ReadBytes(name), name).stars)
            if (s.hip == 0) tycho.push_back(s);
    }
    const std::string name3 = kStars + "stars_3_1v0_4.cat";
    tycho2 = DecodeZoneFile(ctx.Sources().ReadBytes(name3), name3).stars;

    const auto ws6 = ZoneSorted(tycho);
    std::vector<CStarRecord> stars;
    std::vector<CTychoIdRecord> ids(ws6.size());
    std::vector<int> cells;
    for (auto &p : ws6) {
        CStarRecord r;
        r.position = PackDirection(p.star.direction[0], p.star.direction[1], p.star.direction[2]);
        r.magnitude = Stored(p.star.magnitude);
        r.colorIndex = SInt16(std::lround(p.star.colorIndex * 1000));
        stars.push_back(r);
        cells.push_back(p.cell);
    }
    const auto wts2 = ZoneSorted(tycho2);
    std::vector<CTycho2StarRecord> stars2;
    std::vector<int> cells2;
    for (auto &p : wts2) {
        CTycho2StarRecord r;
        r.position = PackDirection(p.star.direction[0], p.star.direction[1], p.star.direction[2]);
        r.magnitudeVT = Stored(p.star.magnitude);
        stars2.push_back(r);
        cells2.push_back(p.cell);
    }
    ctx.WriteCatalogue("WS6.bin", EncodeAll(stars, STAR_RECORD_SIZE, EncodeStarRecord));
    ctx.WriteCatalogue("WS7.bin", EncodeAll(ids, TYCHO_ID_RECORD_SIZE, EncodeTychoIdRecord));
    ctx.WriteZoneTable("WS6.bin", ZoneTableFromCells(cells), UInt32(stars.size()), STAR_RECORD_SIZE);
    ctx.WriteCatalogue("WTS2.bin", EncodeAll(stars2, TYCHO2_STAR_RECORD_SIZE, EncodeTycho2StarRecord));
    ctx.WriteZoneTable("WTS2.bin", ZoneTableFromCells(cells2), UInt32(stars2.size()), TYCHO2_STAR_RECORD_SIZE);
    ctx.Note("tycho: " + std::to_string(stars.size()) + " in WS6.bin/WS7.bin, " + std::to_string(stars2.size()) +
             " in WTS2.bin");
}

}  // namespace

DataProduct TychoProduct()
{
    DataProduct p;
    p.name = "tycho";
    p.version = 1;
    p.sources = {{"stellarium-data 0.22.2",
                  "GPL-2+ (Tycho-2 stars)",
                  {kStars + "stars_0_0v0_8.cat", kStars + "stars_1_0v0_8.cat", kStars + "stars_2_0v0_8.cat",
                   kStars + "stars_3_1v0_4.cat"}}};
    p.outputs = {"DizIvud/WS6.bin", "DizIvud/WS7.bin", "DizIvud/WS6.zones", "DizIvud/WTS2.bin", "DizIvud/WTS2.zones"};
    p.build = Build;
    return p;
}

}  // namespace databuild
