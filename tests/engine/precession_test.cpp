// Obliquity, precession matrices, standard epochs and view matrices.

#include "engine/precession.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fixture_table.h"

// Results are in millionths of a degree, so 23439291 is 23.439291 degrees. The offset of 3652500
// days is 100 centuries of 36525 days. The exact limit and a point 1e-3 day beyond it are both
// pinned, so moving the switch between the two formulas, or changing the small step there (5 units
// on the late side, 1 on the early), fails here.
TEST(Obliquity, PolynomialAndTheSwingBeyondIt)
{
    EXPECT_EQ(ObliquityOfDate(2451545.0), 23439291);
    EXPECT_EQ(ObliquityOfDate(2451545.0 + 3652500.0), 22611485);
    EXPECT_EQ(ObliquityOfDate(2451545.0 + 3652500.0 + 1e-3), 22611480);
    EXPECT_EQ(ObliquityOfDate(2451545.0 - 3652500.0), 24232841);
    EXPECT_EQ(ObliquityOfDate(2451545.0 - 3652500.0 - 1e-3), 24232840);
}

TEST(Precession, MatricesAgainstReference)
{
    int compared = 0;
    for (const FixtureRow &row : LoadFixture("precession.tsv")) {
        CPrecessionMatrix m;
        PrecessionMatrix(static_cast<int32_t>(row.integer("from_epoch_x10")),
                         static_cast<int32_t>(row.integer("to_epoch_x10")), m);
        static const char *const names[9] = {"m11", "m12", "m13", "m21", "m22", "m23", "m31", "m32", "m33"};
        for (int k = 0; k < 9; ++k) {
            // k runs through the matrix row by row: k = 5 gives row 1, column 2, which is the
            // fixture's m23.
            EXPECT_NEAR(m.d[k / 3][k % 3], row.num(names[k]), 1e-9)
                << row.text("kind") << " " << row.text("to_jd") << " " << names[k];
            // The integer copy holds the same element times 32000, so rounding to the nearest
            // integer may cost half a unit.
            EXPECT_NEAR(m.m[k / 3][k % 3], row.num(names[k]) * 32000.0, 0.5 + 1e-6);
        }
        ++compared;
    }
    // Without this count an empty fixture would pass, as the loop would compare nothing.
    EXPECT_EQ(compared, 7);
}

TEST(Precession, SameEpochIsIdentityAndInverseIsTranspose)
{
    CPrecessionMatrix m;
    PrecessionMatrix(EPOCH_J2000, EPOCH_J2000, m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(m.m[i][j], i == j ? 32000 : 0);
            EXPECT_EQ(m.d[i][j], i == j ? 1.0 : 0.0);
        }
    CPrecessionMatrix there, back;
    // Epochs are Julian dates times ten: 24880700 is JD 2488070.0, 36525 days after J2000.
    PrecessionMatrix(EPOCH_J2000, 24880700, there);
    PrecessionMatrix(24880700, EPOCH_J2000, back);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(there.d[i][j], back.d[j][i], 1e-12);
    // A position precessed and brought back through the 16-bit matrices
    // stays within their rounding.
    int32_t ra = 100000000, dec = 20000000;
    // PrecessRaDec overwrites ra and dec, so the second call starts from the precessed place.
    PrecessRaDec(there, ra, dec);
    PrecessRaDec(back, ra, dec);
    EXPECT_NEAR(ra, 100000000, 2);
    EXPECT_NEAR(dec, 20000000, 2);
}

TEST(Precession, EpochFromFlags)
{
    EXPECT_EQ(EpochFromFlags(0x20 | 0x40), 24332824);
    EXPECT_EQ(EpochFromFlags(0), EPOCH_J2000);
    EXPECT_EQ(EpochFromFlags(0x4), 24880700);
    EXPECT_EQ(EpochFromFlags(0x2000), 20863080);
    // The epoch passed as second argument wins here, although 0x4 alone selects 24880700.
    EXPECT_EQ(EpochFromFlags(0x1 | 0x4, 24600000), 24600000);
    EXPECT_EQ(EpochFromFlags(0x2), EPOCH_J2000);
}

TEST(ViewMatrices, RowsPointAtTheCentreEastAndNorth)
{
    Mat16 mi;
    Mat3 md;
    RotationMatrixFromMicro(90000000, 0, mi, md);
    EXPECT_NEAR(md[0][1], 1.0, 1e-15);  // first row at RA 90
    EXPECT_EQ(mi[1][2], 0);
    EXPECT_EQ(mi[2][2], 32000);
    // Every view matrix is a rotation: rows of unit length, orthogonal.
    Mat3 views[4];
    HorizonViewMatrix(0.3, 0.4, 1.1, 0.7, mi, views[0]);
    EclipticViewMatrix(0.3, -0.2, 0.409, mi, views[1]);
    GalacticViewMatrix(1.0, 0.5, mi, views[2]);
    views[3] = GetGalacticMatrix();
    for (const Mat3 &v : views)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // Dot product of rows i and j: 1 for a row with itself, 0 for two different rows.
                double dot = v[i][0] * v[j][0] + v[i][1] * v[j][1] + v[i][2] * v[j][2];
                EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12);
            }
    // The galactic matrix's third column is the north galactic pole.
    const Mat3 &G = GetGalacticMatrix();
    double a = 192.85 * M_PI / 180, d = 27.133333 * M_PI / 180;
    double pole[3] = {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
    // Both vectors have unit length, so the product reaches 1 only when they coincide; 1e-9 short
    // of 1 is an angle of about 9 arcseconds.
    EXPECT_NEAR(G[0][2] * pole[0] + G[1][2] * pole[1] + G[2][2] * pole[2], 1.0, 1e-9);
}
