// Object names and spectral-type texts and conversions.
#include <gtest/gtest.h>

#include <cstring>

#include "catalog/object_names.h"

TEST(ObjectNames, SpectralTypeTexts)
{
    const struct {
        int code;
        const char *text;
    } cases[] = {{199, "composite"}, {0, "  "}, {186, "WC"}, {109, "Mpe"}, {16, "B0"}, {23, "B7"},
                 {42, "Am"},         {187, "WN2"}, {193, "WN8"}, {198, "W"}, {200, "  "}, {-3, "  "}};
    for (const auto &k : cases) EXPECT_STREQ(GetSpectralTypeName(k.code), k.text) << k.code;
    EXPECT_STREQ(GetLuminosityClassName(9), "III");
    EXPECT_STREQ(GetLuminosityClassName(0), " ");
    EXPECT_STREQ(GetLuminosityClassName(23), " ");
}

TEST(ObjectNames, ColourIndexAndTemperatureFromTheType)
{
    EXPECT_EQ(SpectralTypeToColorIndex(23), -96);  // B7
    EXPECT_EQ(SpectralTypeToColorIndex(27), -160);  // Bp
    EXPECT_EQ(SpectralTypeToColorIndex(0), 100);
    EXPECT_EQ(SpectralTypeToColorIndex(120), 2000);
    EXPECT_EQ(SpectralTypeToTemperature(21), 16000);  // B5
    EXPECT_EQ(SpectralTypeToTemperature(23), 13600);  // B7
    EXPECT_EQ(SpectralTypeToTemperature(0), 0);
    EXPECT_EQ(ColorIndexToTemperature(650, 5), 5725);
    EXPECT_EQ(ColorIndexToTemperature(650, 3), 5741);
    EXPECT_EQ(ColorIndexToTemperature(3000, 0), 2000);
}

TEST(ObjectNames, DesignationFormats)
{
    char out[48];
    FormatHrName(out, 2491);
    EXPECT_STREQ(out, "HR  2491");
    FormatHippName(out, 32349);
    EXPECT_STREQ(out, "Hipp 32349 ");
    FormatTychoName(out, 1234L * 100000 + 5678 * 10 + 1);
    EXPECT_STREQ(out, "Tycho 1234-5678-1 ");
    FormatBayerName(out, 14, 1, 0);
    EXPECT_STREQ(out, "Alpha CMa");
    FormatBayerName(out, 60, 19, 2);
    EXPECT_STREQ(out, "Tau 2 Ori");
    FormatDmName(out, 'B', -16, 1591);
    EXPECT_STREQ(out, "BDM-16 1591");
    EXPECT_STREQ(ConstellationAbbreviation(84), "UMi");
    EXPECT_STREQ(ConstellationAbbreviation(58), "Oct");
    EXPECT_STREQ(ConstellationAbbreviation(89), "");
}

TEST(ObjectNames, ClassesAndUnknowns)
{
    char out[48];
    EXPECT_EQ(GetObjectName(1, 0, 10, out), 1);
    EXPECT_STREQ(out, "Moon");
    EXPECT_EQ(GetObjectName(1, 0, -1, out), 1);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(GetObjectName(99, 0, 0, out), 0);
    EXPECT_STREQ(out, "Unknown Object");
    EXPECT_STREQ(GetObjectClassName(25, 0, 0), "star");
    EXPECT_STREQ(GetObjectClassName(4, 0, 0), "  ");
}
