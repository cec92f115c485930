// The builder's star decoders on small synthetic inputs.
#include "bright_star_sources.h"
#include "toolbox/record_bytes.h"
#include "constellations.h"
#include "data_product.h"
#include "hipparcos_sources.h"
#include "source_files.h"
#include "spectral_type.h"
#include "star_zone_file.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace databuild;

namespace {

double AngleArcsec(const Vec3 &a, const Vec3 &b)
{
    const double c = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return std::acos(std::fmin(1.0, c)) * 180 / M_PI * 3600;
}

// A level-0 file of Hipparcos-sized records with one star per listed zone.
std::vector<UInt8> MakeZoneFile(int level, const std::vector<std::array<SInt32, 4>> &stars /* zone, hip, x0, x1 */)
{
    const int zones = 20 << (2 * level);
    std::vector<UInt8> b(32 + 4 * size_t(zones));
    PutLE32(b.data(), 0x835F040A);
    PutLE32(b.data() + 16, UInt32(level));
    PutLE32(b.data() + 20, UInt32(-2000));
    PutLE32(b.data() + 24, 12800);
    PutLE32(b.data() + 28, 256);
    for (auto &s : stars) PutLE32(b.data() + 32 + 4 * size_t(s[0]), GetLE32(b.data() + 32 + 4 * size_t(s[0])) + 1);
    auto sorted = stars;
    std::sort(sorted.begin(), sorted.end());
    for (auto &s : sorted) {
        UInt8 r[28] = {};
        PutLE32(r, UInt32(s[1]));
        PutLE32(r + 4, UInt32(s[2]));
        PutLE32(r + 8, UInt32(s[3]));
        r[12] = 16;  // B-V 0.0
        r[13] = 40;  // V 0.0
        PutLE32(r + 24, 37921);
        b.insert(b.end(), r, r + 28);
    }
    return b;
}

}  // namespace

TEST(StarZoneFile, GridGeometryOfTheSubdividedIcosahedron)
{
    for (int level = 0; level <= 3; ++level) {
        ZoneGrid g(level);
        ASSERT_EQ(g.ZoneCount(), 20 << (2 * level));
        // The scale halves with every level: tan of the widest corner.
        EXPECT_NEAR(g.Scale(), (3 - std::sqrt(5.0)) / (1 << level), 1e-12);
        // A child's centre lies inside its parent's face.
        if (level) {
            ZoneGrid parent(level - 1);
            for (int z = 0; z < g.ZoneCount(); z += 7) {
                const auto &t = parent.Corners(z / 4);
                const Vec3 &c = g.Centre(z);
                for (int k = 0; k < 3; ++k) {
                    const Vec3 &a = t[k], &b = t[(k + 1) % 3];
                    const Vec3 n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
                    EXPECT_GT(n[0] * c[0] + n[1] * c[1] + n[2] * c[2], 0) << level << " " << z;
                }
            }
        }
    }
    // Zone 0: centre of the corners (phi, 1, 0), (phi, -1, 0), (1, 0, -phi).
    ZoneGrid g0(0);
    EXPECT_NEAR(g0.Centre(0)[0], 0.934172, 1e-6);
    EXPECT_NEAR(g0.Centre(0)[1], 0.0, 1e-12);
    EXPECT_NEAR(g0.Centre(0)[2], -0.356822, 1e-6);
    // Child k of a face touches its corner k; child 3 is the middle one.
    ZoneGrid g1(1);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(AngleArcsec(g1.Corners(4 * 5 + k)[k], g0.Corners(5)[k]), 0, 1e-6);
}

TEST(StarZoneFile, OffsetsRunEastAndNorthFromTheZoneCentre)
{
    // Zone 0 centre lies at RA 0, Dec -20.9; axis 0 points east, axis 1 north.
    const SInt32 q = 1 << 28;  // an eighth of the scale
    auto f = DecodeZoneFile(MakeZoneFile(0, {{0, 7, 0, 0}, {0, 8, q, 0}, {0, 9, 0, q}, {13, 10, -q, -q}}), "t.cat");
    ASSERT_EQ(f.stars.size(), 4u);
    const ZoneGrid g(0);
    EXPECT_LT(AngleArcsec(f.stars[0].direction, g.Centre(0)), 1e-6);
    EXPECT_GT(RaDegrees(f.stars[1].direction), 0.1);
    EXPECT_LT(RaDegrees(f.stars[1].direction), 90);
    EXPECT_NEAR(DecDegrees(f.stars[1].direction), DecDegrees(g.Centre(0)), 0.5);
    EXPECT_GT(DecDegrees(f.stars[2].direction), DecDegrees(g.Centre(0)) + 4);
    EXPECT_NEAR(RaDegrees(f.stars[2].direction), 0, 1e-9);
    // tan(offset) = scale / 8.
    EXPECT_NEAR(AngleArcsec(f.stars[2].direction, g.Centre(0)) / 3600, std::atan(g.Scale() / 8) * 180 / M_PI, 1e-9);
    EXPECT_EQ(f.stars[3].zone, 13);
    EXPECT_EQ(f.stars[3].hip, 10u);
    EXPECT_NEAR(f.stars[0].magnitude, 0.0, 1e-9);
    EXPECT_NEAR(f.stars[0].colorIndex, 0.004, 1e-3);
    EXPECT_NEAR(f.stars[0].parallaxMas, 379.21, 1e-9);
}

TEST(StarZoneFile, DamagedFilesAreReportedByName)
{
    auto good = MakeZoneFile(0, {{0, 7, 0, 0}});
    auto cut = good;
    cut.pop_back();
    auto magic = good;
    magic[0] ^= 1;
    for (auto *bad : {&cut, &magic}) {
        try {
            DecodeZoneFile(*bad, "stars_9.cat");
            FAIL() << "no error";
        } catch (const BuildError &e) {
            EXPECT_NE(std::string(e.what()).find("stars_9.cat"), std::string::npos);
        }
    }
    EXPECT_THROW(DecodeZoneFile({1, 2, 3}, "x"), BuildError);
}

TEST(SpectralType, CodesAndLuminosityClasses)
{
    struct Case {
        const char *text;
        int code, lum;
    } cases[] = {
        {"A1V+DA", 2 * 16 + 1, 17},
        {"K0III", 5 * 16 + 0, 9},
        {"M1-M2Ia-Iab", 6 * 16 + 1, 2},
        {"B8Iae", 1 * 16 + 8, 2},
        {"F8Ib", 3 * 16 + 8, 3},
        {"G2V", 4 * 16 + 2, 17},
        {"kA2hA5mA7V", 2 * 16 + 2, 17},
        {"A0Va", 2 * 16 + 0, 18},
        {"K2.5IIIb", 5 * 16 + 2, 11},
        {"M", 6 * 16 + 15, 0},
        {"DA", 0, 0},
        {"", 0, 0},
        {"G8IV-V", 4 * 16 + 8, 13},
        {"B0.5VII", 1 * 16, 22},
    };
    for (auto &c : cases) {
        UInt8 code, lum;
        ParseSpectralType(c.text, &code, &lum);
        EXPECT_EQ(code, c.code) << c.text;
        EXPECT_EQ(lum, c.lum) << c.text;
    }
}

TEST(Constellations, BandsOnTheB1875Equator)
{
    ConstellationTable t;
    t.Set({{"Ori", "Orion"}, {"Tau", "Taurus"}, {"UMi", "Ursa Minor"}},
          {{0, 24, 88, 3}, {5.0, 6.0, 10, 2}, {4.0, 6.0, 0, 1}, {0, 24, -90, 2}});
    EXPECT_EQ(t.NumberOf("tau"), 2);
    EXPECT_EQ(t.NumberOf("Xyz"), 0);
    EXPECT_EQ(t.ConstellationOfB1875(5.5, 12), 2);  // first band that holds it
    EXPECT_EQ(t.ConstellationOfB1875(5.5, 5), 1);
    EXPECT_EQ(t.ConstellationOfB1875(6.0, 5), 2);  // upper RA bound excluded
    EXPECT_EQ(t.ConstellationOfB1875(1.0, 89), 3);
    // 125 years of precession move RA 0h on the equator back by 3.07 s a year.
    const Vec3 b = PrecessJ2000ToB1875(FromRaDec(0, 0));
    EXPECT_NEAR((RaDegrees(b) - 360) * 240, -3.075 * 125, 1.0);
    const Vec3 back = PrecessB1875ToJ2000(b);
    EXPECT_NEAR(back[0], 1, 1e-12);
    // The chart's fixed B1875 -> J2000 matrix (scale 32000) agrees.
    const Vec3 y = PrecessB1875ToJ2000({0, 1, 0}), z = PrecessB1875ToJ2000({0, 0, 1});
    EXPECT_NEAR(y[0] * 32000, -895, 1.5);
    EXPECT_NEAR(z[0] * 32000, -388, 1);
    EXPECT_NEAR(z[1] * 32000, -5, 1);
}

TEST(BrightStarSources, NameFieldsAndDoubleDesignations)
{
    BrightStar a, b, c;
    ParseBscName("  9Alp CMa", &a);
    EXPECT_EQ(a.flamsteed, 9);
    EXPECT_EQ(a.bayer, 1);
    EXPECT_EQ(a.bayerSuperscript, 0);
    EXPECT_EQ(a.constellation, "CMa");
    ParseBscName("   Alp1Cen", &b);
    EXPECT_EQ(b.flamsteed, 0);
    EXPECT_EQ(b.bayerSuperscript, 1);
    ParseBscName("  4Pi 2UMa", &c);
    EXPECT_EQ(c.bayer, 16);
    EXPECT_EQ(c.bayerSuperscript, 2);
    EXPECT_EQ(DoubleDesignationFromName("β_860"), "BU 860");
    EXPECT_EQ(DoubleDesignationFromName("Σ_3062"), "STF 3062");
    EXPECT_EQ(DoubleDesignationFromName("HJ_1924"), "HJ 1924");
    EXPECT_EQ(DoubleDesignationFromName("x"), "");
    EXPECT_EQ(BayerNumberOfGreek("ω"), 24);
    EXPECT_EQ(Utf8ToMacRoman("Boötes °"), std::string("Bo\x9Ates \xA1"));
}

TEST(ZoneTables, OrderedRecordsGetMonotoneBoundaries)
{
    // Records in number order: mostly cell 0, then cell 1 with one stray
    // record of cell 0, empty records (-1) between.
    std::vector<int> cells = {0, 0, -1, 0, 1, 1, 0, 1, -1, 1};
    for (int i = 0; i < 300; ++i) cells.push_back(2 + i * 430 / 300);
    const CZoneTable t = ZoneTableForOrderedRecords(cells);
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[1], 4u);
    EXPECT_EQ(t[2], 10u);
    EXPECT_EQ(t[ZONE_CELLS], cells.size());
    EXPECT_EQ(CheckZoneTable(t, UInt32(cells.size())), "");
    const CZoneTable s = ZoneTableFromCells({0, 0, 3, 3, 431});
    EXPECT_EQ(s[1], 2u);
    EXPECT_EQ(s[3], 2u);
    EXPECT_EQ(s[4], 4u);
    EXPECT_EQ(s[431], 4u);
    EXPECT_EQ(s[432], 5u);
}
