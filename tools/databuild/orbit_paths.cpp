// The planet orbit paths NDAT 901 to 909: 180 points of each planet's orbit,
// heliocentric ecliptic x, y, z in AU, as big-endian doubles. Mercury to
// Neptune come from the engine's planet series, sampled over one orbital
// period centred on J2000.0, in the series' own frame (the frame of the
// model's heliocentric vectors; the sampled orbits close on themselves);
// Pluto, whose series cover only two centuries, from its mean orbital
// elements.
#include "toolbox/record_bytes.h"
#include "data_product.h"
#include "engine/body_tables.h"
#include "engine/planet_series.h"

#include <cmath>
#include <cstring>

namespace databuild {

namespace {

constexpr int kPoints = 180;

void PutDoubleBE(std::vector<UInt8> &out, double d)
{
    UInt64 u;
    std::memcpy(&u, &d, 8);
    UInt8 t[8];
    PutBE32(t, UInt32(u >> 32));
    PutBE32(t + 4, UInt32(u & 0xFFFFFFFF));
    out.insert(out.end(), t, t + 8);
}

}  // namespace

std::vector<std::array<double, 3>> PlanetOrbitPath(int planet)
{
    std::vector<std::array<double, 3>> pts;
    const CPlanetInfo &info = planetInfoTable[size_t(planet)];
    const double deg = M_PI / 180;
    if (planet >= 1 && planet <= 8) {
        const double period = info.period;  // years
        for (int k = 0; k < kPoints; ++k) {
            const double years = -period / 2 + k * period / kPoints;
            double L, B, R;
            PlanetLBR(planet, years / 1000.0, L, B, R);
            pts.push_back({R * std::cos(B) * std::cos(L), R * std::cos(B) * std::sin(L), R * std::sin(B)});
        }
        return pts;
    }
    // Kepler ellipse of the mean elements, equal steps of mean anomaly.
    const double a = info.a, e = info.e, i = info.i * deg, node = info.node * deg, w = (info.peri - info.node) * deg;
    for (int k = 0; k < kPoints; ++k) {
        const double M = 2 * M_PI * k / kPoints;
        double E = M;
        for (int n = 0; n < 50; ++n) E -= (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
        const double xv = a * (std::cos(E) - e), yv = a * std::sqrt(1 - e * e) * std::sin(E);
        const double v = std::atan2(yv, xv), r = std::hypot(xv, yv), u = v + w;
        pts.push_back({r * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(i)),
                       r * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(i)),
                       r * std::sin(u) * std::sin(i)});
    }
    return pts;
}

namespace {

void Build(BuildContext &ctx)
{
    for (int p = 1; p <= 9; ++p) {
        std::vector<UInt8> out;
        for (auto &pt : PlanetOrbitPath(p))
            for (double c : pt) PutDoubleBE(out, c);
        ctx.WriteTable("NDAT", 900 + p, out);
    }
    ctx.Note("orbit paths: NDAT 901 to 909");
}

}  // namespace

DataProduct OrbitPathProduct()
{
    DataProduct p;
    p.name = "orbit-paths";
    p.version = 1;
    p.sources = {{"astronomia (npm), through the engine's planet series", "MIT (VSOP87D coefficients)", {}}};
    for (int i = 1; i <= 9; ++i) p.outputs.push_back("tables/NDAT_" + std::to_string(900 + i) + ".bin");
    p.build = Build;
    return p;
}

}  // namespace databuild
