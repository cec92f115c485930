// Identify: the candidate list's rules and the nearest-star distance test.
#include <gtest/gtest.h>

#include "chart/identify.h"
#include "chart/projections.h"
#include "chart_fixture.h"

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
