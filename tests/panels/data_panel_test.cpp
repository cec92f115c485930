// The Data Panel's object list: it starts on the Sun, takes the candidates of
// an identification, keeps a page only while the object has it, and
// remembers the selection the Position Panel measures from.
#include <gtest/gtest.h>

#include "../catalog/sky_front_chart.h"
#include <string>
#include <vector>

#include "catalog/bright_star_lookups.h"
#include "catalog/data_extensions.h"
#include "catalog/info_pictures.h"
#include "catalog/messier_objects.h"
#include "chart/object_places.h"
#include "catalog/picture_table.h"
#include "chart/identify.h"
#include "chart/view_geometry.h"
#include "panels/data_panel.h"
#include "panels/position_panel.h"

TEST(DataPanel, CandidatesPagesAndSelection)
{
    // Closes the resource file at the end, with the tables the names came from.
    cattest::RealCatalogues cats;
    cattest::SkyFrontChart sky;
    InitDataPanelObject();
    ASSERT_EQ(DataPanelEntryCount(), 1);
    SInt32 objClass, catalog, index;
    ASSERT_TRUE(GetDataPanelObject(objClass, catalog, index));
    EXPECT_EQ(objClass, 1);
    EXPECT_EQ(index, 0);
    EXPECT_STREQ(DataPanelEntry(0).name, "Sun");

    // Two candidates, nearest first: Jupiter, then the constellation Leo.
    ClearIdentifyCandidates();
    InsertNearCandidate(3, 1, 0, 5);
    InsertNearCandidate(7, 60, 0, 45);
    CopyIdentifyCandidates(2);
    SetDataPanelHistory(2, 0);
    ASSERT_EQ(DataPanelEntryCount(), 2);
    EXPECT_STREQ(DataPanelEntry(0).name, "Jupiter");
    SetDataPanelPage(3);
    EXPECT_EQ(DataPanelPage(), 3);  // planets have physical data
    // A constellation has no page 3: the panel falls back to page 1.
    SetDataPanelHistory(2, 1);
    ASSERT_TRUE(GetDataPanelObject(objClass, catalog, index));
    EXPECT_EQ(objClass, 60);
    EXPECT_EQ(DataPanelPage(), 1);

    // The selection: the object last drawn and the one before it.
    RememberDataPanelObject(1, 0, 0);
    const CDataPanelSelection first = DataPanelSelection();
    EXPECT_STREQ(first.name, "Sun");
    RememberDataPanelObject(1, 0, 5);
    const CDataPanelSelection &s = DataPanelSelection();
    EXPECT_STREQ(s.name, "Jupiter");
    EXPECT_EQ(s.previousRa, first.ra);
    EXPECT_EQ(s.previousDec, first.dec);
    SInt32 ra, dec;
    ASSERT_EQ(GetObjectRaDec(1, 0, 5, ra, dec), 1);
    EXPECT_EQ(s.ra, ra);
    // Drawing the same object again keeps the previous position.
    RememberDataPanelObject(1, 0, 5);
    EXPECT_EQ(DataPanelSelection().previousRa, first.ra);

    // The Position Panel measures from it: at the chart point of the
    // selection itself the separation is (nearly) nothing.
    Rect r = {0, 0, 600, 800};
    InitChartView(sky.chart, r);
    sky.chart.chartRect = r;
    SetChartCenterRADec(sky.chart, s.ra, s.dec);
    PrepareChartView(sky.chart);
    const CPositionReadout v = ReadPositionAt(sky.chart, Point{300, 400});
    EXPECT_LT(v.separation, 300000);         // within the pixel's size
    EXPECT_EQ(v.system, 2);                  // on the Earth, equatorial: azimuth and altitude
    EXPECT_STREQ(v.constellation, "Aries");  // Jupiter in March 2024
}

// The Pictures page is there exactly when the gallery holds a picture of the
// object (and picture files are installed).
TEST(DataPanel, PicturesPageForObjectsWithPictures)
{
    cattest::RealCatalogues cats;
    REQUIRE_CATALOGUES(cats);
    cattest::SkyFrontChart sky;
    const SInt32 savedCode = DataExtensions().pictureCode;
    DataExtensions().pictureCode = 707;
    auto labels = [](const std::vector<SInt16> &list) {
        std::string s;
        for (SInt16 n : list) {
            CPictureRecord r;
            if (GetPictureRecord(n, &r)) s += PictureText(r.label, sizeof r.label) + ";";
        }
        return s;
    };
    const SInt32 m42 = MessierRecord(42), vega = HRToHipparcosIndex(7001);
    ASSERT_GE(m42, 0);
    EXPECT_EQ(labels(SelectInfoPictures(80, 0, m42)), "M42;M42;");  // two photographs ship
    EXPECT_EQ(labels(SelectInfoPictures(1, 0, 5)), "Jupiter;");
    EXPECT_EQ(labels(SelectInfoPictures(2, 5, 4)), "Io;");
    EXPECT_EQ(labels(SelectInfoPictures(24, 0, vega)), "");
    EXPECT_EQ(labels(SelectInfoPictures(60, 0, 59)), "");

    ClearIdentifyCandidates();
    InsertNearCandidate(3, 80, 0, m42);
    InsertNearCandidate(7, 24, 0, vega);
    CopyIdentifyCandidates(2);
    SetDataPanelHistory(2, 0);
    SetDataPanelPage(4);
    EXPECT_EQ(DataPanelPage(), 4);
    // Printed, the enabled optional pages follow General and Visibility 160 pixels apart.
    std::string layout;
    for (const CDataPanelPrintSection &p : DataPanelPrintSections())
        layout += std::string(p.caption) + " " + std::to_string(p.captionV) + "/" + std::to_string(p.pageV) + ";";
    EXPECT_EQ(layout, "General 24/60;Visibility 184/220;Physical Data 344/380;Pictures 504/540;");
    SetDataPanelHistory(2, 1);  // Vega has no picture: back to page 1
    EXPECT_EQ(DataPanelPage(), 1);
    // Without picture files nothing is selected.
    DataExtensions().pictureCode = 0;
    EXPECT_TRUE(SelectInfoPictures(80, 0, m42).empty());
    DataExtensions().pictureCode = savedCode;
}
