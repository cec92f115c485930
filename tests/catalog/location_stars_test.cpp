// The Location Panel's stars, found by Hipparcos number in the built bright
// table, are the stars the pop-up names: checked against each star's own
// designation in the table, not against the numbers the lookup uses.
#include <gtest/gtest.h>

#include <cstring>

#include "catalog/hipparcos.h"
#include "catalog/location_stars.h"
#include "catalog/object_names.h"
#include "sky_front_chart.h"

TEST(LocationStars, EachItemIsTheNamedStar)
{
    cattest::RealCatalogues cats;
    REQUIRE_CATALOGUES(cats);
    // Constellation, Bayer letter (1 alpha .. 7 eta, 0 none) and Flamsteed
    // number (0 when not checked), and a magnitude the star is brighter than
    // (for the close doubles Acrux, Castor and Mizar the table's magnitude is
    // that of one component).
    const struct {
        int item;
        const char *constellation;
        int bayer, flamsteed;
        double brighterThan;
    } cases[] = {
        {1, "Cru", 1, 0, 2.0},   {2, "Tau", 7, 25, 3.0},  {3, "Per", 2, 26, 2.5},  {4, "Cen", 1, 0, 0.5},
        {5, "And", 1, 21, 2.5},  {6, "Aql", 1, 53, 1.0},  {7, "Boo", 1, 16, 0.5},  {8, "Cnc", 0, 39, 7.0},
        {9, "Ori", 1, 58, 1.0},  {10, "Car", 1, 0, 0.0},  {11, "Gem", 1, 66, 3.0}, {12, "Tau", 3, 54, 4.0},
        {13, "Per", 1, 33, 2.0}, {14, "UMa", 6, 79, 4.0}, {15, "UMi", 1, 1, 2.5},  {16, "Leo", 1, 32, 1.5},
        {17, "CMa", 1, 9, -1.0}, {18, "Lyr", 1, 3, 0.5},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(kLocationStars[size_t(k.item)].name);
        const SInt32 index = LocationStarIndex(k.item);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, HippBrightCount());
        EXPECT_EQ(LocationStarItem(index), k.item);
        const CHippStarRecord *r = LoadHippStarRecord(index);
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(ConstellationAbbreviation(r->constellation), k.constellation);
        EXPECT_EQ(r->bayer, k.bayer);
        if (k.flamsteed) EXPECT_EQ(r->flamsteed, k.flamsteed);
        EXPECT_LT((r->star.magnitude - STAR_MAGNITUDE_OFFSET) / 100.0, k.brighterThan);
        // A star the observer can travel to has a distance.
        EXPECT_GT(r->star.parallax, 0);
    }
    // A new site's star is Alcyone; a record that is none of the eighteen has no item.
    EXPECT_EQ(FindBrightStarByHip(DEFAULT_STAR_HIP), LocationStarIndex(2));
    EXPECT_EQ(LocationStarItem(-1), 0);
    EXPECT_EQ(LocationStarIndex(0), -1);
    EXPECT_EQ(LocationStarIndex(19), -1);
    EXPECT_EQ(FindBrightStarByHip(999999), -1);
}
