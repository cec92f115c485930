// The planet surface maps NDAT 803 to 810: 3 bytes (red, green, blue) per
// cell of a longitude-latitude grid, row 0 at latitude +90, column 0 at
// longitude 0, rows running south; resampled from the equirectangular
// textures of stellarium-data, whose left edge is longitude 180 west.
#include "data_product.h"
#include "image_file.h"

#include <cmath>

namespace databuild {

namespace {

const std::string kTextures = "usr/share/stellarium/textures/";

struct MapSpec {
    int id;
    const char *texture;
    int stepTenths;
};
const MapSpec kMaps[] = {{803, "earthmap.png", 5}, {804, "mars.png", 6},    {805, "jupiter.png", 6},
                         {806, "saturn.png", 6},   {808, "neptune.png", 8}, {809, "pluto.png", 10},
                         {810, "moon_4k.jpg", 5}};

}  // namespace

std::vector<UInt8> ResampleMap(const RgbImage &img, int stepTenths)
{
    const int cols = 3600 / stepTenths + 1, rows = 1800 / stepTenths + 1;
    std::vector<UInt8> out(size_t(cols) * size_t(rows) * 3);
    for (int r = 0; r < rows; ++r) {
        const double lat = 90.0 - r * stepTenths / 10.0;
        const double y = (90.0 - lat) / 180.0 * img.height - 0.5;
        for (int c = 0; c < cols; ++c) {
            const double lon = c * stepTenths / 10.0;
            const double x = (lon + 180.0) / 360.0 * img.width - 0.5;
            img.Sample(x, y, out.data() + (size_t(r) * size_t(cols) + size_t(c)) * 3);
        }
    }
    return out;
}

namespace {

void Build(BuildContext &ctx)
{
    for (auto &m : kMaps) {
        const std::string name = kTextures + m.texture;
        ctx.WriteTable("NDAT", m.id, ResampleMap(DecodeImage(ctx.Sources().ReadBytes(name), name), m.stepTenths));
    }
    ctx.Note("planet maps: NDAT 803 to 806, 808 to 810");
}

}  // namespace

DataProduct PlanetMapProduct()
{
    DataProduct p;
    p.name = "planet-maps";
    p.version = 1;
    std::vector<std::string> files;
    for (auto &m : kMaps) files.push_back(kTextures + m.texture);
    p.sources = {
        {"stellarium-data 0.22.2", "GPL-2+ (planet textures; see the package's copyright file for each map)", files}};
    for (auto &m : kMaps) p.outputs.push_back("tables/NDAT_" + std::to_string(m.id) + ".bin");
    p.build = Build;
    return p;
}

}  // namespace databuild
