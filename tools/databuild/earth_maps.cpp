// The Earth map tables NDAT 501 (simple land polygons) and 505 to 525
// (coasts, arctic ice, islands, lakes, rivers), from the Micro World Data
// Bank II files of marble-qt-data (data/mwdbii/*.PNT, public domain).
//
// A PNT file is a run of 6-byte little-endian records: a code (1000 or
// more starts a new line, its thousands giving the kind of line; below
// 1000 the point's level of detail, 1 the coarsest), latitude and
// longitude in minutes of arc.
#include "toolbox/record_bytes.h"
#include "data_product.h"

#include <cmath>

namespace databuild {

namespace {

const std::string kPnt = "usr/share/marble/data/mwdbii/";

struct MapPoint {
    int detail;
    double lat, lon;  // degrees
};
using Line = std::vector<MapPoint>;

}  // namespace

std::vector<std::vector<std::array<double, 3>>> DecodePntLines(const std::vector<UInt8> &b, const std::string &name,
                                                               int maxDetail)
{
    if (b.size() % 6) throw BuildError("damaged map file " + name + ": not a whole number of points");
    std::vector<std::vector<std::array<double, 3>>> lines;
    for (size_t i = 0; i < b.size(); i += 6) {
        const SInt16 code = GetLES16(b.data() + i), lat = GetLES16(b.data() + i + 2), lon = GetLES16(b.data() + i + 4);
        if (std::abs(lat) > 90 * 60 || std::abs(lon) > 180 * 60)
            throw BuildError("damaged map file " + name + ": point out of range at byte " + std::to_string(i));
        if (code >= 1000 || lines.empty()) lines.emplace_back();
        else if (code > maxDetail) continue;
        const double la = lat / 60.0 * M_PI / 180, lo = lon / 60.0 * M_PI / 180;
        lines.back().push_back({std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)});
    }
    return lines;
}

namespace {

void PutVector(std::vector<UInt8> &out, const std::array<double, 3> &v)
{
    for (int k = 0; k < 3; ++k) {
        UInt8 t[2];
        PutLE16(t, UInt16(SInt16(std::lround(v[size_t(k)] * 32000))));
        out.insert(out.end(), t, t + 2);
    }
}

void PutWord(std::vector<UInt8> &out, SInt16 w)
{
    UInt8 t[2];
    PutLE16(t, UInt16(w));
    out.insert(out.end(), t, t + 2);
}

// Detailed map records: count, group, kind, centre, points; long lines are
// cut into pieces of at most 256 points (sharing their end points) so that
// each piece is culled by its own centre.
std::vector<UInt8> DetailedMap(const std::vector<std::vector<std::array<double, 3>>> &lines,
                               int (*group)(size_t line, size_t points), int (*kind)(size_t points), size_t *records,
                               size_t *points)
{
    std::vector<UInt8> out;
    *records = *points = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const auto &line = lines[l];
        if (line.size() < 2) continue;
        for (size_t start = 0; start + 1 < line.size(); start += 255) {
            const size_t end = std::min(line.size(), start + 256);
            std::array<double, 3> c{0, 0, 0};
            for (size_t i = start; i < end; ++i)
                for (int k = 0; k < 3; ++k) c[size_t(k)] += line[i][size_t(k)];
            const double len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
            for (auto &x : c) x = len > 0 ? x / len : 0;
            PutWord(out, SInt16(end - start));
            PutWord(out, SInt16(group(l, line.size())));
            PutWord(out, SInt16(kind(line.size())));
            PutVector(out, c);
            for (size_t i = start; i < end; ++i) PutVector(out, line[i]);
            ++*records;
            *points += end - start;
        }
    }
    PutWord(out, 0);
    return out;
}

void Build(BuildContext &ctx)
{
    auto read = [&](const char *file, int detail) {
        const std::string name = kPnt + file;
        return DecodePntLines(ctx.Sources().ReadBytes(name), name, detail);
    };
    // NDAT 501: the continents' coasts and the large islands at the
    // coarsest detail, thinned to every 12th point, as land polygons.
    std::vector<UInt8> simple;
    size_t simplePolygons = 0;
    auto land = read("PCOAST.PNT", 1);
    for (auto &line : read("PISLAND.PNT", 1))
        if (line.size() >= 120) land.push_back(line);
    for (auto &line : land) {
        std::vector<std::array<double, 3>> pts;
        for (size_t i = 0; i < line.size(); i += 12) pts.push_back(line[i]);
        if (pts.size() < 3) continue;
        PutWord(simple, SInt16(pts.size()));
        PutWord(simple, 0);
        for (auto &p : pts) PutVector(simple, p);
        ++simplePolygons;
    }
    PutWord(simple, 0);
    ctx.WriteTable("NDAT", 501, simple);

    auto groupOfLine = [](size_t line, size_t) { return int(line % 16) + 1; };
    auto one = [](size_t, size_t) { return 1; };
    auto plain = [](size_t) { return 0; };
    auto river = [](size_t n) { return n >= 150 ? 1 : 0; };
    size_t r, p;
    std::string note = "earth maps: " + std::to_string(simplePolygons) + " land polygons";
    auto emit = [&](int id, std::vector<std::vector<std::array<double, 3>>> lines, int (*g)(size_t, size_t),
                    int (*k)(size_t)) {
        ctx.WriteTable("NDAT", id, DetailedMap(lines, g, k, &r, &p));
        note += ", " + std::to_string(id) + ": " + std::to_string(r) + " records";
    };
    emit(505, read("PCOAST.PNT", 3), groupOfLine, plain);
    emit(509, read("PGLACIER.PNT", 3), one, plain);
    emit(513, read("PISLAND.PNT", 3), one, plain);
    auto lakes = read("PLAKE.PNT", 3);
    std::vector<std::vector<std::array<double, 3>>> major, minor;
    for (auto &l : lakes) (l.size() >= 100 ? major : minor).push_back(l);
    emit(517, major, one, plain);
    emit(521, minor, one, plain);
    emit(525, read("RIVER.PNT", 3), one, river);
    ctx.Note(note);
}

}  // namespace

DataProduct EarthMapProduct()
{
    DataProduct p;
    p.name = "earth-maps";
    p.version = 1;
    p.sources = {
        {"marble-qt-data",
         "public domain (Micro World Data Bank II)",
         {kPnt + "PCOAST.PNT", kPnt + "PGLACIER.PNT", kPnt + "PISLAND.PNT", kPnt + "PLAKE.PNT", kPnt + "RIVER.PNT"}}};
    p.outputs = {"tables/NDAT_501.bin", "tables/NDAT_505.bin", "tables/NDAT_509.bin", "tables/NDAT_513.bin",
                 "tables/NDAT_517.bin", "tables/NDAT_521.bin", "tables/NDAT_525.bin"};
    p.build = Build;
    return p;
}

}  // namespace databuild
