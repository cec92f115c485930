#include "star_zone_file.h"

#include "toolbox/record_bytes.h"
#include "source_files.h"

#include <cmath>

namespace databuild {

namespace {

Vec3 Normalise(Vec3 v)
{
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / l, v[1] / l, v[2] / l};
}

Vec3 Add(const Vec3 &a, const Vec3 &b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
double Dot(const Vec3 &a, const Vec3 &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3 &a, const Vec3 &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The twelve corners: cyclic permutations of (+-phi, +-1, 0), normalised.
std::array<Vec3, 12> IcosahedronCorners()
{
    const double p = (1 + std::sqrt(5.0)) / 2;
    const double raw[12][3] = {{p, 1, 0},  {p, -1, 0},  {-p, 1, 0}, {-p, -1, 0}, {1, 0, p},  {-1, 0, p},
                               {1, 0, -p}, {-1, 0, -p}, {0, p, 1},  {0, p, -1},  {0, -p, 1}, {0, -p, -1}};
    std::array<Vec3, 12> v;
    for (int i = 0; i < 12; ++i) v[i] = Normalise({raw[i][0], raw[i][1], raw[i][2]});
    return v;
}

// The faces in the files' zone order, each with its corners in the order
// that numbers its children (child k touches corner k, child 3 is central).
constexpr int kFaces[20][3] = {{0, 1, 6},  {1, 0, 4},  {1, 4, 10}, {4, 5, 10}, {1, 11, 6}, {10, 11, 1}, {11, 10, 3},
                               {10, 5, 3}, {7, 6, 11}, {11, 3, 7}, {3, 2, 7},  {2, 3, 5},  {6, 7, 9},   {2, 9, 7},
                               {8, 9, 2},  {2, 5, 8},  {9, 0, 6},  {9, 8, 0},  {8, 4, 0},  {5, 4, 8}};

}  // namespace

ZoneGrid::ZoneGrid(int level) : level_(level)
{
    const auto v = IcosahedronCorners();
    for (auto &f : kFaces) corners_.push_back({v[f[0]], v[f[1]], v[f[2]]});
    for (int l = 0; l < level; ++l) {
        std::vector<std::array<Vec3, 3>> next;
        next.reserve(corners_.size() * 4);
        for (auto &t : corners_) {
            const Vec3 e0 = Normalise(Add(t[1], t[2])), e1 = Normalise(Add(t[2], t[0])),
                       e2 = Normalise(Add(t[0], t[1]));
            next.push_back({t[0], e2, e1});
            next.push_back({e2, t[1], e0});
            next.push_back({e1, e0, t[2]});
            next.push_back({e0, e1, e2});
        }
        corners_.swap(next);
    }
    for (auto &t : corners_) {
        Vec3 c = Normalise(Add(Add(t[0], t[1]), t[2]));
        centres_.push_back(c);
        for (auto &k : t) {
            const double cosA = std::fmin(1.0, Dot(c, k));
            scale_ = std::fmax(scale_, std::sqrt(1 - cosA * cosA) / cosA);
        }
    }
}

Vec3 ZoneGrid::Direction(int zone, double u0, double u1) const
{
    const Vec3 &c = centres_[zone];
    const Vec3 a0 = Normalise(Cross({0, 0, 1}, c));
    const Vec3 a1 = Cross(c, a0);
    return Normalise({c[0] + scale_ * (u0 * a0[0] + u1 * a1[0]), c[1] + scale_ * (u0 * a0[1] + u1 * a1[1]),
                      c[2] + scale_ * (u0 * a0[2] + u1 * a1[2])});
}

namespace {

// Bits [first, first + count) of a little-endian bit string, sign-extended
// when asked.
SInt64 Bits(const UInt8 *p, int first, int count, bool isSigned)
{
    UInt64 v = 0;
    for (int i = 0; i < count; ++i) {
        const int b = first + i;
        if (p[b >> 3] & (1u << (b & 7))) v |= UInt64(1) << i;
    }
    if (isSigned && (v & (UInt64(1) << (count - 1)))) return SInt64(v) - (SInt64(1) << count);
    return SInt64(v);
}

}  // namespace

ZoneFile DecodeZoneFile(const std::vector<UInt8> &bytes, const std::string &name)
{
    if (bytes.size() < 32) throw BuildError("damaged star file " + name + ": shorter than its header");
    const UInt8 *p = bytes.data();
    if (GetLE32(p) != 0x835F040A) throw BuildError("damaged star file " + name + ": wrong magic number");
    ZoneFile out;
    out.dataType = GetLES32(p + 4);
    out.level = GetLES32(p + 16);
    const double magMin = GetLES32(p + 20) / 1000.0, magRange = GetLES32(p + 24) / 1000.0;
    const SInt32 magSteps = GetLES32(p + 28);
    if (out.level < 0 || out.level > 5 || (out.dataType != 0 && out.dataType != 1) || magSteps <= 0)
        throw BuildError("damaged star file " + name + ": unknown level, data type or magnitude steps");
    const size_t recSize = out.dataType == 0 ? 28 : 10;
    const ZoneGrid grid(out.level);
    const size_t zones = size_t(grid.ZoneCount());
    if (bytes.size() < 32 + 4 * zones) throw BuildError("damaged star file " + name + ": zone table cut short");
    size_t total = 0;
    for (size_t z = 0; z < zones; ++z) total += GetLE32(p + 32 + 4 * z);
    size_t off = 32 + 4 * zones;
    if (bytes.size() != off + total * recSize)
        throw BuildError("damaged star file " + name + ": size does not match its zone counts");
    out.stars.reserve(total);
    const double magStep = magRange / magSteps;
    for (size_t z = 0; z < zones; ++z) {
        const UInt32 n = GetLE32(p + 32 + 4 * z);
        for (UInt32 i = 0; i < n; ++i, off += recSize) {
            const UInt8 *r = p + off;
            ZoneStar s;
            s.zone = int(z);
            if (out.dataType == 0) {
                const UInt32 w = GetLE32(r);
                s.hip = w & 0xFFFFFF;
                s.componentIds = UInt8(w >> 24);
                const double u0 = GetLES32(r + 4) / 2147483648.0, u1 = GetLES32(r + 8) / 2147483648.0;
                s.direction = grid.Direction(int(z), u0, u1);
                s.colorIndex = r[12] * 4.0 / 127.0 - 0.5;
                s.magnitude = magMin + r[13] * magStep;
                s.spectralIndex = GetLE16(r + 14);
                s.parallaxMas = GetLES32(r + 24) / 100.0;
            } else {
                // Compact record: x0 and x1 20 bits each, two 14-bit motions,
                // 7-bit colour and 5-bit magnitude, least significant bit first.
                const double u0 = double(Bits(r, 0, 20, true)) / 524288.0;
                const double u1 = double(Bits(r, 20, 20, true)) / 524288.0;
                s.direction = grid.Direction(int(z), u0, u1);
                s.colorIndex = Bits(r, 68, 7, false) * 4.0 / 127.0 - 0.5;
                s.magnitude = magMin + double(Bits(r, 75, 5, false)) * magStep;
            }
            out.stars.push_back(s);
        }
    }
    return out;
}

double RaDegrees(const Vec3 &v)
{
    double ra = std::atan2(v[1], v[0]) * 180.0 / M_PI;
    return ra < 0 ? ra + 360.0 : ra;
}

double DecDegrees(const Vec3 &v) { return std::asin(std::fmax(-1.0, std::fmin(1.0, v[2]))) * 180.0 / M_PI; }

Vec3 FromRaDec(double raDegrees, double decDegrees)
{
    const double r = raDegrees * M_PI / 180.0, d = decDegrees * M_PI / 180.0;
    return {std::cos(d) * std::cos(r), std::cos(d) * std::sin(r), std::sin(d)};
}

}  // namespace databuild
