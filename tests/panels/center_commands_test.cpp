// Coordinate entry of the Set Center and View Angle dialog: the fields'
// validation and conversion, and the fields filled from a chart's centre.
#include <gtest/gtest.h>

#include <string>

#include "../catalog/sky_front_chart.h"
#include "chart/view_geometry.h"
#include "panels/center_commands.h"

namespace {

CCoordinateEntry Entry(int system, std::initializer_list<const char *> fields)
{
    std::string f[7];
    int k = 0;
    for (const char *s : fields) f[k++] = s;
    return ValidateCoordinateEntry(system, f);
}

}  // namespace

TEST(CenterCommands, CoordinateEntryValidation)
{
    const struct {
        int system;
        std::initializer_list<const char *> fields;
        bool ok;
        SInt32 lon, lat, angle;
        SInt16 badItem, alert;
    } cases[] = {
        // The Orion Nebula, 05h35m -05 23'.
        {1, {"5", "35", "0", "-5", "23", "0", "12.6"}, true, 83750000, -5383333, 13, 0, 0},
        {1, {"24", "0", "0", "0", "0", "0", "10"}, true, 360000000, 0, 10, 0, 0},
        {1, {"24", "1", "0", "0", "0", "0", "10"}, false, 0, 0, 0, 4, 5},
        {1, {"0", "0", "0", "0", "-30", "0", "10"}, true, 0, -500000, 10, 0, 0},
        {1, {"0", "0", "0", "0", "0", "-10", "10"}, true, 0, -2778, 10, 0, 0},
        {1, {"0", "60", "0", "0", "0", "0", "10"}, false, 0, 0, 0, 5, 5},
        {1, {"0", "0", "61", "0", "0", "0", "10"}, false, 0, 0, 0, 6, 5},
        {1, {"x", "0", "0", "0", "0", "0", "10"}, false, 0, 0, 0, 4, 5},
        {1, {"0", "0", "0", "91", "0", "0", "10"}, false, 0, 0, 0, 7, 5},
        {1, {"0", "0", "0", "90", "30", "0", "10"}, false, 0, 0, 0, 9, 5},
        {1, {"0", "0", "0", "0", "0", "0", "0.4"}, false, 0, 0, 0, 10, 26},
        {1, {"0", "0", "0", "0", "0", "0", "abc"}, false, 0, 0, 0, 10, 5},
        // Other systems in degrees; a negative first coordinate comes round.
        {3, {"-10", "30", "0", "5", "0", "0", "30"}, true, 349500000, 5000000, 30, 0, 0},
        // Azimuth from north in the dialog, from south in the chart.
        {2, {"0", "0", "0", "45", "0", "0", "30"}, true, 180000000, 45000000, 30, 0, 0},
        {2, {"90", "0", "0", "0", "0", "0", "30"}, true, 90000000, 0, 30, 0, 0},
    };
    for (const auto &c : cases) {
        const CCoordinateEntry e = Entry(c.system, c.fields);
        SCOPED_TRACE(std::string(*c.fields.begin()) + " system " + std::to_string(c.system));
        ASSERT_EQ(e.ok, c.ok);
        if (c.ok) {
            EXPECT_NEAR(e.lon, c.lon, 1);
            EXPECT_NEAR(e.lat, c.lat, 1);
            EXPECT_EQ(e.angle, c.angle);
        } else {
            EXPECT_EQ(e.badItem, c.badItem);
            EXPECT_EQ(e.alert, c.alert);
        }
    }
}

TEST(CenterCommands, FieldsFromTheChartCentre)
{
    cattest::SkyFrontChart sky;
    Rect r = {0, 0, 600, 800};
    InitChartView(sky.chart, r);
    sky.chart.chartRect = r;
    SetChartCenterRADec(sky.chart, 83750000, -5383333);
    std::string f[7];
    CoordinateFieldsFromCenter(sky.chart, 1, f);
    EXPECT_EQ(f[0], "5");
    EXPECT_EQ(f[1], "35");
    EXPECT_EQ(f[2], "0.0");
    EXPECT_EQ(f[3], "-5");
    EXPECT_EQ(f[4], "-23");
    EXPECT_EQ(f[5], "0");
    // Back through the validation, the same centre.
    const CCoordinateEntry e = ValidateCoordinateEntry(1, f);
    ASSERT_TRUE(e.ok);
    EXPECT_NEAR(e.lon, 83750000, 2);
    EXPECT_NEAR(e.lat, -5383333, 300);
}
