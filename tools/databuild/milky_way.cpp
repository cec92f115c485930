// The Milky Way tables NDAT 721/723 (inner band) and 731/733 (outer band),
// and the nebula regions NDAT 741.
//
// The band comes from kstars-data's milkyway.dat, the outline of the Milky
// Way as a run of polygons: lines "M ra dec" start one, "D" and "S" add a
// vertex (right ascension in hours, declination in degrees, J2000). The
// file has one brightness level only: its polygons make the outer band. The
// inner band is traced from stellarium-data's brightness map of the Milky
// Way (milky_way_brightness.h). The nebula regions are the outlines of
// stellarium-data's nebulae/default/outlines.dat ("ra dec start|vertex|end
// designation"): bright nebulae, or dark ones for Barnard and LDN objects.
#include "toolbox/record_bytes.h"
#include "data_product.h"
#include "image_file.h"
#include "milky_way_brightness.h"
#include "star_zone_file.h"

#include <cmath>

namespace databuild {

namespace {

const std::string kMilkyWay = "usr/share/kstars/milkyway.dat";
const std::string kOutlines = "usr/share/stellarium/nebulae/default/outlines.dat";
const std::string kBrightness = "usr/share/stellarium/textures/milkyway.png";

using Polygon = std::vector<Vec3>;

void PutTriple(std::vector<UInt8> &out, SInt16 a, SInt16 b, SInt16 c)
{
    UInt8 t[6];
    PutLE16(t, UInt16(a));
    PutLE16(t + 2, UInt16(b));
    PutLE16(t + 4, UInt16(c));
    out.insert(out.end(), t, t + 6);
}

void PutVector(std::vector<UInt8> &out, const Vec3 &v)
{
    PutTriple(out, SInt16(std::lround(v[0] * 32000)), SInt16(std::lround(v[1] * 32000)),
              SInt16(std::lround(v[2] * 32000)));
}

Vec3 Centre(const Polygon &p)
{
    Vec3 c{0, 0, 0};
    for (auto &v : p)
        for (int k = 0; k < 3; ++k) c[size_t(k)] += v[size_t(k)];
    const double l = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    return l > 0 ? Vec3{c[0] / l, c[1] / l, c[2] / l} : Vec3{1, 0, 0};
}

std::vector<std::string> Words(const std::string &line)
{
    std::vector<std::string> w;
    for (auto &a : Split(line, ' '))
        for (auto &b : Split(a, '\t'))
            if (!b.empty()) w.push_back(b);
    return w;
}

}  // namespace

// Band table: header (p, whole length in triples, 0), p vertices, a closing
// triple (0, 0, 0) that adds no further vertices.
std::vector<UInt8> EncodeBandPolygons(const std::vector<Polygon> &polygons)
{
    std::vector<UInt8> out;
    for (auto &p : polygons) {
        PutTriple(out, SInt16(p.size()), SInt16(p.size() + 2), 0);
        for (auto &v : p) PutVector(out, v);
        PutTriple(out, 0, 0, 0);
    }
    return out;
}

namespace {

void Build(BuildContext &ctx)
{
    std::vector<Polygon> band;
    size_t n = 0;
    for (auto &line : ctx.Sources().ReadLines(kMilkyWay)) {
        ++n;
        const auto w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        double ra, dec;
        if (w.size() < 3 || !ParseDouble(w[1], &ra) || !ParseDouble(w[2], &dec) ||
            (w[0] != "M" && w[0] != "D" && w[0] != "S"))
            throw BuildError("damaged source file " + kMilkyWay + " at line " + std::to_string(n));
        if (w[0] == "M" || band.empty()) band.emplace_back();
        band.back().push_back(FromRaDec(ra * 15, dec));
    }
    std::vector<Polygon> kept;
    for (auto &p : band)
        if (p.size() >= 3 && p.size() < 30000) kept.push_back(p);
    std::vector<UInt8> centres;
    for (auto &p : kept) PutVector(centres, Centre(p));

    std::vector<UInt8> regions;
    size_t regionCount = 0;
    Polygon current;
    int kind = 1;
    n = 0;
    for (auto &line : ctx.Sources().ReadLines(kOutlines)) {
        ++n;
        const auto w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        double ra, dec;
        if (w.size() < 3 || !ParseDouble(w[0], &ra) || !ParseDouble(w[1], &dec))
            throw BuildError("damaged source file " + kOutlines + " at line " + std::to_string(n));
        if (w[2] == "start") {
            current.clear();
            kind = (w.size() > 3 && (w[3] == "B" || w[3] == "LDN")) ? 4 : 1;
        }
        current.push_back(FromRaDec(ra * 15, dec));
        if (w[2] == "end" && current.size() >= 3) {
            PutTriple(regions, SInt16(current.size()), SInt16(kind), 0);
            for (auto &v : current) PutVector(regions, v);
            ++regionCount;
            current.clear();
        }
    }
    PutTriple(regions, 0, 0, 0);

    const std::vector<Polygon> inner =
        InnerBandFromBrightness(DecodeImage(ctx.Sources().ReadBytes(kBrightness), kBrightness));
    if (inner.empty()) throw BuildError("no inner Milky Way traced from " + kBrightness);
    std::vector<UInt8> innerCentres;
    for (auto &p : inner) PutVector(innerCentres, Centre(p));
    ctx.WriteTable("NDAT", 721, EncodeBandPolygons(inner));
    ctx.WriteTable("NDAT", 723, innerCentres);
    ctx.WriteTable("NDAT", 731, EncodeBandPolygons(kept));
    ctx.WriteTable("NDAT", 733, centres);
    ctx.WriteTable("NDAT", 741, regions);
    ctx.Note("milky way: " + std::to_string(inner.size()) + " inner polygons, " + std::to_string(kept.size()) +
             " outer polygons, " + std::to_string(regionCount) + " nebula regions");
}

}  // namespace

DataProduct MilkyWayProduct()
{
    DataProduct p;
    p.name = "milky-way";
    p.version = 3;
    p.sources = {{"kstars-data 3.6.2", "GPL-2+", {kMilkyWay}},
                 {"stellarium-data 0.22.2", "GPL-2+", {kOutlines, kBrightness}}};
    p.outputs = {"tables/NDAT_721.bin", "tables/NDAT_723.bin", "tables/NDAT_731.bin", "tables/NDAT_733.bin",
                 "tables/NDAT_741.bin"};
    p.build = Build;
    return p;
}

}  // namespace databuild
