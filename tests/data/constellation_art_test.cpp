// Constellation figures traced from a drawing and placed through its anchors.
#include "constellation_art.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace databuild;

namespace {

RgbImage SquareDrawing()
{
    RgbImage m;
    m.width = m.height = 64;
    m.pixels.assign(64 * 64 * 3, 0);
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            for (int k = 0; k < 3; ++k) m.pixels[(size_t(y) * 64 + size_t(x)) * 3 + size_t(k)] = 255;
    return m;
}

}  // namespace

TEST(ConstellationArt, TheDrawingLandsWhereItsAnchorsPutIt)
{
    // Pixels (0,0), (64,0) and (0,64) pinned to three places 10 degrees apart.
    const std::array<ArtAnchor, 3> anchors = {ArtAnchor{0, 0, FromRaDec(100, 0)}, ArtAnchor{64, 0, FromRaDec(110, 0)},
                                              ArtAnchor{0, 64, FromRaDec(100, -10)}};
    const auto areas = FigureFromArt(SquareDrawing(), anchors);
    ASSERT_EQ(areas.size(), 1u);
    Vec3 m{0, 0, 0};
    for (const Vec3 &v : areas[0])
        for (size_t k = 0; k < 3; ++k) m[k] += v[k];
    const double l = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    const double ra = std::atan2(m[1], m[0]) * 180 / M_PI, dec = std::asin(m[2] / l) * 180 / M_PI;
    // The square's middle, pixel (30, 30), lies near 104.7, -4.7.
    EXPECT_NEAR(ra, 104.7, 0.6);
    EXPECT_NEAR(dec, -4.7, 0.6);
    for (const Vec3 &v : areas[0]) EXPECT_NEAR(v[0] * v[0] + v[1] * v[1] + v[2] * v[2], 1.0, 1e-9);
}

TEST(ConstellationArt, AnchorsInALineOrAnEmptyDrawingGiveNoFigure)
{
    const std::array<ArtAnchor, 3> inLine = {ArtAnchor{0, 0, FromRaDec(100, 0)}, ArtAnchor{32, 32, FromRaDec(105, -5)},
                                             ArtAnchor{64, 64, FromRaDec(110, -10)}};
    EXPECT_TRUE(FigureFromArt(SquareDrawing(), inLine).empty());
    RgbImage dark = SquareDrawing();
    std::fill(dark.pixels.begin(), dark.pixels.end(), 0);
    const std::array<ArtAnchor, 3> anchors = {ArtAnchor{0, 0, FromRaDec(100, 0)}, ArtAnchor{64, 0, FromRaDec(110, 0)},
                                              ArtAnchor{0, 64, FromRaDec(100, -10)}};
    EXPECT_TRUE(FigureFromArt(dark, anchors).empty());
}
