// The Messier pictures PICT 701 to 804: stellarium-data's nebula images,
// placed on the sky by their corners in textures.json, resampled so that each
// picture lies as the program's picture table says (centre, diagonal size and
// rotation), and stored as version-2 pictures of 32-bit direct pixels.
//
// The program draws picture pixel offset (x right, y down) from the centre
// turned counter-clockwise on the screen by the view's rotation plus the
// row's rotation, the view's rotation being the screen angle of north from
// straight up (counter-clockwise positive). So on a view turned to 0, a
// picture pixel lands at its offset turned by the row's rotation, where the
// sky has north up and east to the left, as the sky is seen.
#include "messier_pictures.h"

#include "data_product.h"
#include "toolbox/gworld.h"
#include "toolbox/pictures.h"
#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cctype>
#include <map>

namespace databuild {

namespace {

const std::string kFolder = "usr/share/stellarium/nebulae/default/";

struct Source {
    const char *file;
    const char *credit;
};
// One image per row of the picture table, in its order.
const Source kSources[MESSIER_PICTURE_ROWS] = {
    {"m1dumont.png", "Stephane Dumont"},
    {"m3.png", "Starhopper (Wikimedia Commons)"},
    {"m8.png", "Dylan O'Donnell"},
    {"m13.png", "Starhopper (Wikimedia Commons)"},
    {"m16.png", "Sun Gang"},
    {"m17.png", "Dylan O'Donnell"},
    {"m20.png", "Hewholooks (Wikimedia Commons)"},
    {"m27dumont.png", "Stephane Dumont"},
    {"m31.png", "LEE ang HG731GZ"},
    {"m33.png", "HG731GZ"},
    {"m42.png", "HG731GZ"},
    {"pleiades.png", "HG731GZ"},
    {"m51-vasey.png", "Peter Vasey, Plover Hill Observatory"},
    {"m57dumont.png", "Stephane Dumont"},
    {"m63-vasey.png", "Peter Vasey, Plover Hill Observatory"},
    {"m64.png", "Adam Block/Mount Lemmon SkyCenter/University of Arizona"},
    {"m65.png", "Adam Block/Mount Lemmon SkyCenter/University of Arizona"},
    {"m74.png", "Bart Delsaert"},
    {"m81-vasey.png", "Peter Vasey, Plover Hill Observatory"},
    {"m82-vasey.png", "Peter Vasey, Plover Hill Observatory"},
    {"m83.png", "TRAPPIST/E. Jehin/ESO"},
    {"m92.png", "Hewholooks (Wikimedia Commons)"},
    {"m101-vasey.png", "Peter Vasey, Plover Hill Observatory"},
    {"m104.png", "Dylan O'Donnell"},
};

constexpr int kLargestSide = 256, kSmallestSide = 32;

using Corners = std::array<std::array<double, 2>, 4>;  // RA, Dec of texture (0,0), (1,0), (1,1), (0,1)

// The tangent-plane offsets (east, north; radians) of a direction from a centre.
std::array<double, 2> Tangent(double ra0, double dec0, double ra, double dec)
{
    const double c = std::sin(dec0) * std::sin(dec) + std::cos(dec0) * std::cos(dec) * std::cos(ra - ra0);
    return {std::cos(dec) * std::sin(ra - ra0) / c,
            (std::cos(dec0) * std::sin(dec) - std::sin(dec0) * std::cos(dec) * std::cos(ra - ra0)) / c};
}

// The texture coordinates (u, v) of a tangent-plane point inside the
// quadrilateral of the corners, by Newton's method on the bilinear map.
bool InverseBilinear(const std::array<std::array<double, 2>, 4> &q, double x, double y, double &u, double &v)
{
    u = v = 0.5;
    for (int k = 0; k < 20; ++k) {
        double px = 0, py = 0, dxu, dyu, dxv, dyv;
        px = (1 - u) * (1 - v) * q[0][0] + u * (1 - v) * q[1][0] + u * v * q[2][0] + (1 - u) * v * q[3][0];
        py = (1 - u) * (1 - v) * q[0][1] + u * (1 - v) * q[1][1] + u * v * q[2][1] + (1 - u) * v * q[3][1];
        dxu = (1 - v) * (q[1][0] - q[0][0]) + v * (q[2][0] - q[3][0]);
        dyu = (1 - v) * (q[1][1] - q[0][1]) + v * (q[2][1] - q[3][1]);
        dxv = (1 - u) * (q[3][0] - q[0][0]) + u * (q[2][0] - q[1][0]);
        dyv = (1 - u) * (q[3][1] - q[0][1]) + u * (q[2][1] - q[1][1]);
        const double det = dxu * dyv - dxv * dyu;
        if (std::fabs(det) < 1e-18) return false;
        const double ex = x - px, ey = y - py;
        u += (ex * dyv - ey * dxv) / det;
        v += (ey * dxu - ex * dyu) / det;
    }
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

std::map<std::string, Corners> ReadPlacements(const std::string &text, const std::string &name)
{
    std::map<std::string, Corners> out;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(PlainJsonNumbers(text));
        for (auto &tile : j.at("subTiles")) {
            const auto &w = tile.at("worldCoords").at(0);
            Corners c;
            for (size_t k = 0; k < 4; ++k) c[k] = {w.at(k).at(0).get<double>(), w.at(k).at(1).get<double>()};
            out[tile.at("imageUrl").get<std::string>()] = c;
        }
    } catch (const std::exception &e) {
        throw BuildError("damaged source file " + name + ": " + e.what());
    }
    return out;
}

}  // namespace

// Recorded by the toolbox's own picture recorder: the pixels copied onto
// themselves while a picture is open become one DirectBitsRect.
std::vector<UInt8> EncodeDirectPicture(int width, int height, const std::vector<UInt8> &rgb)
{
    static const bool graf = (InitGraf(&qd.thePort), true);
    (void)graf;
    const Rect frame{0, 0, SInt16(height), SInt16(width)};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &frame, nullptr, nullptr, 0) != noErr || !world)
        throw BuildError("no memory for a picture of " + std::to_string(width) + " x " + std::to_string(height));
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    PixMapHandle pm = GetGWorldPixMap(world);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm) + intptr_t(y) * GetPixRowBytes(pm));
        for (int x = 0; x < width; ++x) {
            const UInt8 *p = rgb.data() + (size_t(y) * size_t(width) + size_t(x)) * 3;
            row[x] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    PicHandle pic = OpenPicture(&frame);
    const BitMap *bits = GetPortBitMapForCopyBits(world);
    CopyBits(bits, bits, &frame, &frame, srcCopy, nullptr);
    ClosePicture();
    std::vector<UInt8> out = PictureToPICTData(pic);
    KillPicture(pic);
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
    return out;
}

std::vector<UInt8> ResampleMessierPicture(const RgbImage &img, const std::array<std::array<double, 2>, 4> &corners,
                                          const CMessierPictureRow &row, int &side)
{
    const double d2r = M_PI / 180;
    const double ra0 = row.ra * d2r, dec0 = row.dec * d2r;
    // The texture's corners on the tangent plane at the picture's centre.
    std::array<std::array<double, 2>, 4> q;
    for (size_t k = 0; k < 4; ++k) q[k] = Tangent(ra0, dec0, corners[k][0] * d2r, corners[k][1] * d2r);
    // As many pixels as the texture has over the picture's side.
    const double texturePixel = std::hypot(q[1][0] - q[0][0], q[1][1] - q[0][1]) / img.width;
    const double sideRadians = row.size / std::sqrt(2.0) * d2r;
    side = std::clamp(int(std::ceil(sideRadians / texturePixel)), kSmallestSide, kLargestSide);
    const double perPixel = sideRadians / side;
    const double theta = row.rotation / 10.0 * d2r;
    std::vector<UInt8> out(size_t(side) * size_t(side) * 3, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
            const double sx = dx * std::cos(theta) + dy * std::sin(theta);
            const double sy = -dx * std::sin(theta) + dy * std::cos(theta);
            // North up, east to the left (y grows down).
            double u, v;
            if (!InverseBilinear(q, -sx * perPixel, -sy * perPixel, u, v)) continue;
            // Texture v runs from the image's bottom row up.
            img.Sample(u * img.width - 0.5, (1 - v) * img.height - 0.5,
                       out.data() + (size_t(y) * size_t(side) + size_t(x)) * 3);
        }
    return out;
}

namespace {

void Build(BuildContext &ctx)
{
    const std::string json = kFolder + "textures.json";
    const auto placements = ReadPlacements(ctx.Sources().ReadText(json), json);
    for (int i = 0; i < MESSIER_PICTURE_ROWS; ++i) {
        const std::string name = kFolder + kSources[i].file;
        const auto at = placements.find(kSources[i].file);
        if (at == placements.end()) throw BuildError("no sky placement for " + name + " in " + json);
        int side = 0;
        const auto rgb = ResampleMessierPicture(DecodeImage(ctx.Sources().ReadBytes(name), name), at->second,
                                                kMessierPictures[i], side);
        ctx.WriteTable("PICT", kMessierPictures[i].pictureId, EncodeDirectPicture(side, side, rgb));
    }
    ctx.Note("messier pictures: PICT 701 to 804, " + std::to_string(MESSIER_PICTURE_ROWS) + " pictures");
}

}  // namespace

DataProduct MessierPictureProduct()
{
    DataProduct p;
    p.name = "messier-pictures";
    p.version = 3;
    p.sources.push_back(
        {"stellarium-data 0.22.2", "GPL-2+ (sky placements of the nebula images)", {kFolder + "textures.json"}});
    for (int i = 0; i < MESSIER_PICTURE_ROWS; ++i) {
        p.sources.push_back(
            {"stellarium-data 0.22.2",
             std::string("image credit: ") + kSources[i].credit +
                 "; redistributed with credit as the package's copyright file states for its nebula images",
             {kFolder + kSources[i].file}});
        p.outputs.push_back("tables/PICT_" + std::to_string(kMessierPictures[i].pictureId) + ".bin");
    }
    p.build = Build;
    return p;
}

}  // namespace databuild
