#include "chart/sky_glow.h"

#include <gtest/gtest.h>

#include "chart/glow_disc.h"
#include "chart/render.h"

// The Sun's halo by its altitude (through the sky brightness): 18 degrees at
// night (19 shifted by 1 just above it), 30 at brightness 4000 shifted down by 12, 18 unshifted with the Sun
// on the horizon, 12 in full daylight.
TEST(SkyGlow, SunHaloFollowsTheSunsAltitude)
{
    const struct {
        int32_t sunAltitudeDegrees, radius, shift;
    } table[] = {{-30, 0, 0}, {-17, 19, 1}, {-6, 30, 12}, {0, 18, 0}, {3, 15, 0}, {6, 12, 0}, {40, 12, 0}};
    for (const auto &row : table) {
        const int32_t b = SkyBrightnessForSunAltitude(row.sunAltitudeDegrees * 1000000);
        int32_t R, s;
        SunHaloDegrees(b, R, s);
        EXPECT_EQ(R, row.radius) << row.sunAltitudeDegrees;
        EXPECT_EQ(s, row.shift) << row.sunAltitudeDegrees;
    }
}

// The ramp runs from the glow's colour at its centre to the sky at its edge;
// the Sun glow's gamma is the sky brightness, so by day the ramp is linear
// and in twilight it bends toward the sky colour.
TEST(SkyGlow, GlowRampByBrightness)
{
    const RGBColor sky = {0x1000, 0x2000, 0x6000}, glow = {0xFFFF, 0x8000, 0x8000};
    const struct {
        double gamma;
        int index;
        RGBColor expected;
    } table[] = {
        {0.9, 0, glow},
        {0.9, 256, sky},
        {0.9, 128, {0x87FF, 0x5000, 0x7000}},   // linear: half way
        {0.3, 128, {0xC3FF, 0x6800, 0x7800}},   // e = 2: a quarter of the way
        {-0.5, 128, {0x564F, 0x3C20, 0x6960}},  // e = 0.5: 181/256 of the way
    };
    for (const auto &row : table) {
        BuildGlowRamp(sky, glow, row.gamma);
        const RGBColor c = GlowRampColor(row.index);
        EXPECT_NEAR(c.red, row.expected.red, 2) << row.gamma << " " << row.index;
        EXPECT_NEAR(c.green, row.expected.green, 2) << row.gamma << " " << row.index;
        EXPECT_NEAR(c.blue, row.expected.blue, 2) << row.gamma << " " << row.index;
    }
}
