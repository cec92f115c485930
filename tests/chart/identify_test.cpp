// Identify: the candidate list's rules, the nearest-star distance test and the
// walk of the sky layers' listers.
#include <gtest/gtest.h>

#include "chart/chart_epoch.h"
#include "chart/identify.h"
#include "chart/projections.h"
#include "chart/sky_layers.h"
#include "chart_fixture.h"
#include "toolbox/osutils.h"

TEST(Identify, CandidatesBeyondTwentyPixelsAreNeverStored)
{
    ClearIdentifyCandidates();
    InsertNearCandidate(21, 24, 0, 1);
    EXPECT_EQ(CountCandidatesWithin(999), 0);
    InsertNearCandidate(20, 24, 0, 2);
    EXPECT_EQ(CountCandidatesWithin(20), 1);
    EXPECT_EQ(CountCandidatesWithin(10), 0);
}

TEST(Identify, SeventeenTiesKeepTheFirstSixteenInArrivalOrder)
{
    ClearIdentifyCandidates();
    for (int i = 0; i < 17; ++i) InsertNearCandidate(5, 25, 0, i);
    const auto &list = IdentifyWorkingList();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(list[size_t(i)].index, i);
    // A nearer one still gets in, and pushes the last out.
    InsertNearCandidate(3, 24, 0, 99);
    EXPECT_EQ(list[0].index, 99);
    EXPECT_EQ(list[15].index, 14);
}

TEST(Identify, SortedByDistance)
{
    ClearIdentifyCandidates();
    const int d[] = {9, 2, 15, 2, 7, 0};
    for (int i = 0; i < 6; ++i) InsertNearCandidate(d[i], 24, 0, i);
    const auto &list = IdentifyWorkingList();
    const int order[] = {5, 1, 3, 4, 0, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list[size_t(i)].index, order[i]) << i;
    EXPECT_EQ(CountCandidatesWithin(10), 5);
}

TEST(Identify, PlanetWithinThreePixelsOfAMoonComesFirst)
{
    for (auto [planetDistance, planetFirst] : {std::pair{7, true}, {8, false}}) {
        ClearIdentifyCandidates();
        InsertNearCandidate(4, 2, 5, 1);  // a moon of Jupiter
        InsertNearCandidate(planetDistance, 1, 0, 5);
        const int n = CountCandidatesWithin(10);
        CopyIdentifyCandidates(n);
        EXPECT_EQ(IdentifyResultList()[0].objClass, planetFirst ? 1 : 2) << planetDistance;
    }
}

TEST(Identify, NearestStarUnderTheCursor)
{
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    // Two stars near the centre, one 0.3 degree away; the click lands on the near one.
    CStarRecord a, b;
    Vec16 va = IntVectorFromMilli(300000, 40000), vb = IntVectorFromMilli(300400, 40000);
    a.position = CPackedDirection{va[0], va[1], va[2], 0};
    b.position = CPackedDirection{vb[0], vb[1], vb[2], 0};
    UpdateProperMotionFactor(c, 2451545.0);
    int32_t ha, vaa, hb, vbb;
    ASSERT_EQ(ProjectStarRecord(c, a, ha, vaa), 1);
    ASSERT_EQ(ProjectStarRecord(c, b, hb, vbb), 1);
    SetIdentifyPoint(c, Point{int16_t(vaa + 1), int16_t(ha)});
    int32_t da = -1, db = -1;
    ASSERT_EQ(ProjectStarRecordWithMotion(c, a, da), 1);
    ASSERT_EQ(ProjectStarRecordWithMotion(c, b, db), 1);
    EXPECT_LE(da, 2);
    EXPECT_GT(db, da);
    // Far from the click the pre-test refuses the star outright.
    Vec16 vf = IntVectorFromMilli(320000, 40000);
    CStarRecord f;
    f.position = CPackedDirection{vf[0], vf[1], vf[2], 0};
    int32_t df;
    EXPECT_EQ(ProjectStarRecordWithMotion(c, f, df), 0);
}

TEST(Identify, TheListersLeaveTheClickInJ2000AndAClickAlsoNamesItsConstellation)
{
    // A chart of epoch 2100 with every layer off: no lister offers anything,
    // yet the identify point still ends in J2000 and a click names the
    // constellation of that J2000 direction.
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    SetLayerWord(t->options, 0);
    SetOptionWord(t->options, OPT_PRECESSION, 0);
    SetOptionWord(t->options, OPT_EPOCH, uint32_t(RoundToLong(2488070.0 * 10)));
    UpdateChartPrecession(c);
    PrepareChartView(c);
    const Point centre{SInt16(c.viewVcen), SInt16(c.viewHcen)};
    for (bool click : {false, true}) {
        SetIdentifyPoint(c, centre);
        const Vec16 j2000 = UnprecessVectorInt(c, c.clickVector);
        ASSERT_NE(j2000, c.clickVector);
        ListSkyLayerObjects(c, click);
        EXPECT_EQ(c.clickVector, j2000);
        EXPECT_EQ(c.j2000Active, 1);
        EXPECT_EQ(CountCandidatesWithin(IDENTIFY_IGNORE_BEYOND), click ? 1 : 0);
        if (!click) continue;
        const CIdentifyCandidate &e = IdentifyWorkingList()[0];
        EXPECT_EQ(e.objClass, 60);
        EXPECT_EQ(e.distance, IDENTIFY_CLICK_RADIUS);
        EXPECT_EQ(e.index, ConstellationOfVector(j2000));
    }
}
