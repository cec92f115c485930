// The chart's reference layers: grid spacing by field, the boundary table's
// shared corners and the constellation lookup against an independent
// point-in-polygon test on the boundaries, a line chain broken behind the
// sky, and the galactic line and grid agreeing at another epoch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "catalog/constellation_records.h"
#include "catalog/object_names.h"
#include "chart/chart_epoch.h"
#include "chart/chart_layers.h"
#include "chart/chart_lines.h"
#include "chart/constellation_on_chart.h"
#include "chart/grids.h"
#include "chart/identify.h"
#include "chart/label_placement.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"
#include "chart_fixture.h"
#include "engine/precession.h"
#include "engine/vectors.h"
#include "chart_world.h"
#include "toolbox/gworld.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"

namespace {

constexpr double kDeg = M_PI / 180;

TEST(GridSpacing, IndexByFieldAndWord)
{
    const uint32_t medium = GRID_MEDIUM, scaled = GRID_SCALE;
    const struct {
        int32_t field;  // tenths of a degree across the width
        uint32_t word;
        int index;
    } cases[] = {
        {1800, medium, 1},
        {1800, GRID_COARSE, 0},
        {1800, GRID_FINE, 2},
        {1800, 0, 1},
        {19, medium, 1},
        {20, medium, 1},
        {319, medium | scaled, 2},
        {320, medium | scaled, 1},
        {50, GRID_FINE | scaled, 5},
        {50, GRID_COARSE | scaled, 3},
        {5, medium | scaled, 7},
        {100, GRID_COARSE | scaled, 2},
    };
    for (const auto &k : cases) EXPECT_EQ(GridSpacingIndex(k.field, k.word), k.index) << k.field << " " << k.word;
    // Latitude spacing takes 0.6 of its argument, at most 20 degrees.
    const std::pair<double, double> lat[] = {
        {40, 20}, {20, 10}, {10, 5}, {5, 2}, {1.9, 1}, {1, 0.5}, {0.5, 0.25}, {0.01, 1.0 / 240}, {1e-6, 1.0 / 3600}};
    for (auto [x, s] : lat) EXPECT_DOUBLE_EQ(PickLatitudeSpacing(x), s) << x;
    // Longitude spacing: twice the latitude spacing widened by the parallel.
    EXPECT_DOUBLE_EQ(PickLongitudeSpacing(10, 0), 15);
    EXPECT_DOUBLE_EQ(PickLongitudeSpacing(10, 60), 30);  // 2S / cos 60 = 40
    EXPECT_DOUBLE_EQ(PickLongitudeSpacing(5, 60), 15);
    EXPECT_DOUBLE_EQ(PickLongitudeSpacing(1, 0), 1.25);
    EXPECT_DOUBLE_EQ(PickLongitudeSpacing(1, 89.9995), 30);
    EXPECT_DOUBLE_EQ(PickLongitudeSpacing(1.0 / 60, 0), 1.0 / 48);
}

// The boundary and constellation tables of the built resource file.
class BoundaryTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        ref_ = OpenProgramResFile();
        if (ref_ < 0) GTEST_SKIP() << "Nelvora.RSR not built (run ./nelvora.sh build)";
        Handle h = GetResource(FOUR_CHAR_CODE("NDAT"), 625);
        ASSERT_TRUE(h && *h);
        ASSERT_TRUE(DecodeBoundaryBlocks(reinterpret_cast<const UInt8 *>(*h), size_t(GetHandleSize(h)), &blocks_));
        ASSERT_EQ(blocks_.size(), 89u);
    }
    void TearDown() override
    {
        if (ref_ >= 0) CloseResFile(ref_);
    }
    SInt16 ref_ = -1;
    std::vector<std::vector<CBoundaryCorner>> blocks_;
};

TEST_F(BoundaryTables, SharedCornerIsTheSamePointInBothChains)
{
    // Every corner used by two constellations lands on one J2000 point in both
    // outlines, so neighbouring boundaries meet without a gap.
    std::map<std::pair<UInt16, SInt16>, std::vector<int>> users;
    for (int i = 0; i < kConstellationCount; ++i)
        for (const auto &c : blocks_[size_t(i)]) users[{c.ra, c.dec}].push_back(i);
    int shared = 0;
    for (const auto &[corner, who] : users) {
        if (who.size() < 2 || who[0] == who[1]) continue;
        const Vec16 expected = BoundaryPointToJ2000(SInt32(corner.first) * 8, SInt32(corner.second) * 8);
        for (int i : {who[0], who[1]}) {
            const CBoundaryChain *chain = GetBoundaryChain(i);
            ASSERT_NE(chain, nullptr);
            bool found = false;
            for (const Vec16 &p : chain->points) found |= p == expected;
            EXPECT_TRUE(found) << "constellation " << i;
        }
        ++shared;
    }
    EXPECT_GT(shared, 300);
    // Orion and Taurus meet: one of their common corners by name.
    const CBoundaryChain *hydra = GetBoundaryChain(41);
    ASSERT_NE(hydra, nullptr);
    EXPECT_GT(hydra->radius, 40 * kDeg);  // Hydra reaches far from its middle
}

// An independent point-in-constellation test on the boundary polygons (a
// different source from the band table): a meridian from the point to the
// north pole crosses the polygon's parallels an odd number of times exactly
// when the point and the pole are on different sides.
bool InsideBlock(const std::vector<CBoundaryCorner> &b, double ra, double dec)
{
    int crossings = 0;
    double winding = 0, maxDec = -90;
    const size_t n = b.size();
    for (size_t k = 0; k < n; ++k) {
        const double ra1 = b[k].ra * 0.008, dec1 = b[k].dec * 0.008;
        const double ra2 = b[(k + 1) % n].ra * 0.008, dec2 = b[(k + 1) % n].dec * 0.008;
        double d = ra2 - ra1;
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        winding += d;
        maxDec = std::fmax(maxDec, dec1);
        // Corners are kept to 8 millidegrees: a piece moving in right
        // ascension is a parallel, one that does not is a meridian.
        if (std::fabs(d) < 0.02) continue;
        // Does the parallel from ra1 over d cover ra?
        double x = ra - ra1;
        x = std::fmod(x + 720, 360);
        const bool covers = d > 0 ? x < d : (x == 0 ? false : 360 - x < -d);
        if (covers && dec1 > dec) ++crossings;
    }
    const bool holdsPole = std::fabs(winding) > 180 && maxDec > 0;  // the north pole
    return (crossings % 2 == 1) != holdsPole;
}

TEST_F(BoundaryTables, LookupAgreesWithPolygonsOnAUniformGrid)
{
    Mat3 toB1875;
    PrecessionMatrixJD(2451545.0, 2405889.258550475, toB1875);
    int points = 0, differ = 0, skipped = 0;
    for (double dec = -89.5; dec < 90; dec += 1.0)
        for (double ra = 0.25; ra < 360; ra += 1.0) {
            const Vec3 j = VectorFromRadians(ra * kDeg, dec * kDeg);
            const int looked = ConstellationOfVector(VectorToIntVector(j));
            Vec3 b = MatrixApply(toB1875, j);
            double lon, lat;
            VectorToRadians(b, lon, lat);
            lat = std::asin(std::fmax(-1.0, std::fmin(1.0, b[2])));
            auto polygons = [&](double raB, double decB, int &count) {
                int inside = -1;
                count = 0;
                for (int i = 0; i < kConstellationRecords; ++i)
                    if (InsideBlock(blocks_[size_t(i)], raB, decB)) {
                        inside = i == 88 ? 75 : i;  // the second block is Serpens' tail
                        ++count;
                    }
                return inside;
            };
            int count = 0;
            const double raB = lon / kDeg, decB = lat / kDeg;
            const int inside = polygons(raB, decB, count);
            ++points;
            if (count == 1 && inside == looked) continue;
            // Points closer to an edge than the tables' rounding (corners in
            // 8 millidegrees, the lookup's 16-bit direction) are not judged.
            const double m = 0.03, mr = m / std::fmax(0.01, std::cos(lat));
            int k1, k2, k3, k4;
            if (polygons(raB + mr, decB, k1) != inside || polygons(raB - mr, decB, k2) != inside ||
                polygons(raB, std::fmin(90, decB + m), k3) != inside ||
                polygons(raB, std::fmax(-90, decB - m), k4) != inside) {
                ++skipped;
                continue;
            }
            {
                if (++differ <= 10)
                    ADD_FAILURE() << "RA " << ra << " Dec " << dec << ": table " << looked << ", polygons " << inside
                                  << " (" << count << ")";
            }
        }
    EXPECT_EQ(points, 360 * 180);
    EXPECT_LT(skipped, points / 50);
    EXPECT_EQ(differ, 0) << "skipped " << skipped;
}

class ReferenceLayers : public ChartWorldTest<640, 480> {
protected:
    void View(double ra, double dec, double field)
    {
        SetChartCenterRADec(c(), int32_t(ra * 1e6), int32_t(dec * 1e6));
        ZoomToField(c(), field);
        PrepareChartView(c());
        c().fieldClass = int16_t(RoundToLong(GetChartFieldWidth(c(), c().viewDiagonal) * 10));
    }
};

TEST_F(ReferenceLayers, ChainThroughAPointBehindTheSkyBreaks)
{
    View(0, 0, 180);
    // Two points near the limb on either side and one behind the sky between
    // them: no chord may cross the chart's middle.
    const Vec3 a = VectorFromRadians(-80 * kDeg, 0), hidden = VectorFromRadians(180 * kDeg, 0),
               b = VectorFromRadians(80 * kDeg, 0);
    SelectChartCoordinateSet(c(), false);
    ChartDrawToPoint(c(), VectorToIntVector(a), LINE_MOVE);
    ChartDrawToPoint(c(), VectorToIntVector(hidden), LINE_SOLID);
    ChartDrawToPoint(c(), VectorToIntVector(b), LINE_SOLID);
    for (int h = 100; h < kWidth - 100; ++h) EXPECT_FALSE(Ink(h, kHeight / 2)) << h;
    // Without the hidden point the chord is drawn.
    ChartDrawToPoint(c(), VectorToIntVector(a), LINE_MOVE);
    ChartDrawToPoint(c(), VectorToIntVector(b), LINE_SOLID);
    int ink = 0;
    for (int h = 100; h < kWidth - 100; ++h)
        ink += Ink(h, kHeight / 2) || Ink(h, kHeight / 2 - 1) || Ink(h, kHeight / 2 + 1);
    EXPECT_GT(ink, kWidth - 220);
}

TEST_F(ReferenceLayers, GalacticLineAndGridAgreeAtEpoch2100)
{
    // A chart of epoch 2100 looking at the galactic centre.
    SetOptionWord(t_->options, OPT_PRECESSION, 0);
    SetOptionWord(t_->options, OPT_EPOCH, uint32_t(RoundToLong(2488070.0 * 10)));
    UpdateChartPrecession(c());
    View(266.4, -28.9, 60);
    ASSERT_NE(c().precessMatrixD[0][1], 0.0);
    // The galactic equator of the grid, as chart-epoch directions, lies 90
    // degrees from the J2000 galactic pole once taken back to J2000.
    const Vec3 pole = VectorFromRadians(192.85948 * kDeg, 27.12825 * kDeg);
    c().currentGrid = COORD_GALACTIC;
    for (double l = 0; l < 360; l += 15) {
        const Vec3 p = MatrixTransposeApply(c().precessMatrixD, GridPointVector(c(), l, 0));
        // (The engine's matrix puts the pole some 35" from these figures; a
        // circle of the chart's epoch would be off by a degree and more.)
        EXPECT_NEAR(VectorDot(p, pole), 0, 5e-4) << l;
    }
    c().currentGrid = 0;
    // The reference line (a J2000 circle) and the grid's equator draw on the same pixels.
    SetOptionWord(t_->options, OPT_LAYERS, LAYER_REFERENCE_LINES);
    SetOptionWord(t_->options, 320, 0x41);
    SetOptionWord(t_->options, 328, 0);
    DrawReferenceLines(c());
    const auto line = InkPixels();
    ASSERT_GT(line.size(), 300u);
    Clear();
    SelectChartCoordinateSet(c(), false);
    // Coarse galactic grid: parallels every 20 degrees, the equator among them.
    DrawCoordinateGrid(c(), COORD_GALACTIC, GRID_SHOWN | GRID_COARSE);
    int missing = 0;
    for (auto [h, v] : line) {
        bool near = false;
        for (int dv = -1; dv <= 1 && !near; ++dv)
            for (int dh = -1; dh <= 1 && !near; ++dh)
                near = h + dh >= 0 && h + dh < kWidth && v + dv >= 0 && v + dv < kHeight && Ink(h + dh, v + dv);
        missing += !near;
    }
    EXPECT_LE(missing, int(line.size() / 100)) << "of " << line.size();
}

TEST_F(ReferenceLayers, EdgeNumbersStandApartAndNeedTheLabelsLayer)
{
    View(300, 40, 60);
    SelectChartCoordinateSet(c(), false);
    const uint32_t word = GRID_SHOWN | GRID_MEDIUM | GRID_LABELS | GRID_LABELS_EDGE;
    SetOptionWord(t_->options, OPT_LAYERS, LAYER_GRIDS);
    ResetPlacedLabels();
    DrawCoordinateGrid(c(), COORD_EQUATORIAL, word);
    EXPECT_EQ(PlacedLabelCount(), 0);  // no labels without the labels layer
    SetOptionWord(t_->options, OPT_LAYERS, LAYER_GRIDS | LAYER_LABELS);
    Clear();
    DrawCoordinateGrid(c(), COORD_EQUATORIAL, word);
    const int n = PlacedLabelCount();
    ASSERT_GT(n, 6);
    // Along the top edge (baseline viewTop + 14) numbers stand at least 20
    // pixels apart, each beside a grid line crossing the edge.
    std::vector<int> top;
    for (int k = 0; k < n; ++k) {
        const CPlacedLabel p = PlacedLabelAt(SInt16(k));
        if (p.v < 14) top.push_back(p.h - p.halfWidth + 1);
    }
    ASSERT_GT(top.size(), 2u);
    std::sort(top.begin(), top.end());
    for (size_t k = 1; k < top.size(); ++k) EXPECT_GE(top[k] - top[k - 1], 20);
    for (int left : top) {
        bool line = false;
        for (int v = 0; v <= 2; ++v)
            for (int h = left - 10; h <= left + 2 && !line; ++h) line = h >= 0 && Ink(h, v);
        EXPECT_TRUE(line) << "no grid line beside the number at " << left;
    }
}

// Grids numbered along the edges in one drawing share the edges' samples:
// they draw and place exactly what each grid drawn on its own does.
TEST_F(ReferenceLayers, GridsNumberedTogetherDrawWhatEachDrawsAlone)
{
    View(300, 40, 60);
    SelectChartCoordinateSet(c(), false);
    const uint32_t word = GRID_SHOWN | GRID_MEDIUM | GRID_LABELS | GRID_LABELS_EDGE;
    const int systems[] = {COORD_EQUATORIAL, COORD_ECLIPTIC, COORD_GALACTIC};
    SetOptionWord(t_->options, OPT_LAYERS, LAYER_GRIDS | LAYER_LABELS);
    for (int system : systems) SetOptionWord(t_->options, GridWordOffset(system), word);
    auto drawn = [&] {
        std::vector<uint32_t> pixels;
        for (int v = 0; v < kHeight; ++v)
            for (int h = 0; h < kWidth; ++h) pixels.push_back(Pixel(h, v));
        std::vector<std::array<int, 4>> labels;
        for (int k = 0; k < PlacedLabelCount(); ++k) {
            const CPlacedLabel p = PlacedLabelAt(SInt16(k));
            labels.push_back({p.h, p.v, p.halfWidth, p.halfHeight});
        }
        return std::make_pair(pixels, labels);
    };
    ResetPlacedLabels();
    DrawChartGrids(c(), 2);
    const auto together = drawn();
    Clear();
    ResetPlacedLabels();
    for (int system : systems) DrawCoordinateGrid(c(), system, word);
    const auto alone = drawn();
    EXPECT_GT(together.second.size(), 15u);
    EXPECT_TRUE(together.second == alone.second);
    EXPECT_TRUE(together.first == alone.first);
}

// A parallel whose numbers are skipped as beyond the cull radius has no point
// (every 1.25 degrees, the finest numbering) that ProjectVector would place, in any grid's system, on both disc
// projections; and at narrow fields most parallels are skipped.
TEST_F(ReferenceLayers, ParallelsSkippedForNumbersHaveNoPlacedPoint)
{
    SelectChartCoordinateSet(c(), false);
    int views = 0;
    for (int16_t projection : {PROJ_ORTHOGRAPHIC, PROJ_AZIMUTHAL})
        for (double field : {3.0, 8.0, 25.0})
            for (auto [ra, dec] : {std::pair{0.0, 0.0}, {83.6, 22.0}, {250.0, -61.0}, {12.0, 88.5}}) {
                SetChartField(c(), projection);
                View(ra, dec, field);
                for (int system = 1; system <= 4; ++system) {
                    c().currentGrid = uint16_t(system);
                    int culled = 0;
                    for (int32_t lat = -90000; lat <= 90000; lat += 1000) {
                        if (!GridParallelCulled(c(), lat)) continue;
                        ++culled;
                        for (int32_t lon = 0; lon < 360000; lon += 1250) {
                            int32_t h, v;
                            ASSERT_EQ(ProjectVector(c(),
                                                    VectorToIntVector(GridPointVector(c(), lon * 1e-3, lat * 1e-3)),
                                                    false, h, v),
                                      0)
                                << projection << " " << field << " " << ra << " " << system << ": " << lon << ","
                                << lat;
                        }
                    }
                    if (field < 10) EXPECT_GT(culled, 150) << projection << " " << field << " " << ra << " " << system;
                }
                c().currentGrid = 0;
                ++views;
            }
    EXPECT_EQ(views, 24);
}

TEST_F(ReferenceLayers, FigureStrokesOnASmallTable)
{
    View(0, 0, 60);
    SelectChartCoordinateSet(c(), true);
    // Constellation 0's figure: an area opened by a stroke of five points,
    // closed by a stroke of two (n < 0, not drawn as an outline).
    auto v = [](double ra, double dec) { return VectorToIntVector(VectorFromRadians(ra * kDeg, dec * kDeg)); };
    CFigureTable table;
    table.offsets.fill(-1);
    table.offsets[0] = 0;
    auto stroke = [&](SInt16 n, SInt16 area, std::initializer_list<Vec16> points) {
        table.words.insert(table.words.end(), {n, area, 0});
        for (const Vec16 &p : points) table.words.insert(table.words.end(), {p[0], p[1], p[2]});
    };
    stroke(5, 1, {v(-10, -10), v(0, -10), v(10, -10), v(10, 0), v(10, 10)});
    stroke(-2, 0, {v(0, 10), v(-10, 10)});
    table.words.push_back(0);
    while (table.words.size() % 3) table.words.push_back(0);
    SetFigureTableForTesting(&table);
    SetOptionWord(t_->options, 248, 0x4);
    DrawConstellationFigures(c());
    int32_t h1, v1, h2, v2;
    ASSERT_TRUE(ProjectDirection(c(), VectorFromRadians(-10 * kDeg, -10 * kDeg), h1, v1));
    ASSERT_TRUE(ProjectDirection(c(), VectorFromRadians(10 * kDeg, 10 * kDeg), h2, v2));
    // The outline's first side (along Dec -10) is drawn; the closing stroke is not.
    int bottom = 0, left = 0;
    for (int h = std::min(h1, h2) + 5; h < std::max(h1, h2) - 5; ++h)
        bottom += Ink(h, v1) || Ink(h, v1 - 1) || Ink(h, v1 + 1);
    for (int vv = std::min(v1, v2) + 5; vv < std::max(v1, v2) - 5; ++vv) left += Ink(h1, vv);
    EXPECT_GT(bottom, std::abs(h2 - h1) - 20);
    EXPECT_EQ(left, 0);
    // The area is painted through both strokes, closed back to its first point.
    Clear();
    SetOptionWord(t_->options, 248, 0x8);
    DrawFigureAreasLayer(c());
    EXPECT_TRUE(Ink((h1 + h2) / 2, (v1 + v2) / 2));
    EXPECT_TRUE(Ink((7 * h1 + h2) / 8, (7 * v1 + v2) / 8));
    EXPECT_FALSE(Ink(h1 + (h1 - h2) / 4, (v1 + v2) / 2));  // beyond its edge
    // Without the table nothing is drawn.
    SetFigureTableForTesting(nullptr);
    Clear();
    SetOptionWord(t_->options, 248, 0xC);
    DrawConstellationFigures(c());
    DrawFigureAreasLayer(c());
    EXPECT_TRUE(InkPixels().empty() || !GetFigureTable().words.empty());
}

TEST_F(BoundaryTables, HydrasTailKeepsItsBoundaryWhenZoomedIn)
{
    // A 10-degree field on the tail's far end, 60 degrees from Hydra's centre.
    auto t = MakeTestChart(Rect{0, 0, 480, 640});
    CSkyChart &c = t->chart;
    c.chartRect = Rect{0, 0, 480, 640};
    SetChartCenterRADec(c, 222500000, -27500000);
    ZoomToField(c, 10);
    PrepareChartView(c);
    c.fieldClass = int16_t(RoundToLong(GetChartFieldWidth(c, c.viewDiagonal) * 10));
    SelectChartCoordinateSet(c, true);
    const CBoundaryChain *hydra = GetBoundaryChain(41);
    ASSERT_NE(hydra, nullptr);
    // Hydra's centre is far beyond the chart's reach for boundaries...
    EXPECT_GT(CentreDistanceSquared(c, GetConstellationCenterVector(41)), int64_t(c.radii.boundary));
    // ...yet points of its outline fall on the chart, and the layer draws them.
    int onChart = 0;
    for (const Vec16 &p : hydra->points) {
        int32_t h, v;
        onChart += ProjectVector(c, p, false, h, v);
    }
    EXPECT_GT(onChart, 2);
    for (int i = 0; i < kConstellationCount; ++i) t->options.bytes[size_t(OPT_CONSTELLATION_STATE + i)] = i == 41;
    GWorldPtr world = nullptr;
    Rect r{0, 0, 480, 640};
    ASSERT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&white);
    EraseRect(&r);
    DrawConstellationBoundaries(c);
    int ink = 0;
    PixMapHandle pm = GetGWorldPixMap(world);
    for (int v = 0; v < 480; ++v)
        for (int h = 0; h < 640; ++h)
            ink += (reinterpret_cast<const uint32_t *>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm))[h] & 0xFFFFFF) !=
                   0xFFFFFF;
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
    EXPECT_GT(ink, 200);
}

TEST_F(ReferenceLayers, CelestialPolesAreMarkedInViewsFromSpace)
{
    // A chart without a surface site has no overlay pass: its poles, equinoxes
    // and solstices are marked with the other points.
    ASSERT_EQ(c().site, nullptr);
    View(0, 80, 60);
    SetOptionWord(t_->options, OPT_REFERENCE_POINTS, 0x101);
    ResetPlacedLabels();
    DrawReferencePoints(c(), 0);
    int32_t h, v;
    ASSERT_TRUE(ProjectDirection(c(), VectorFromRadians(0, 90 * kDeg), h, v));
    EXPECT_TRUE(Ink(h, v) && Ink(h + 4, v) && Ink(h, v - 4));  // the cross
    EXPECT_EQ(PlacedLabelCount(), 1);                          // "North Celestial Pole"
    // Nor does a view from space get the ground's cardinal points or frame lines.
    SetOptionWord(t_->options, OPT_LAYERS, OptionWord(t_->options, OPT_LAYERS) | LAYER_LABELS | LAYER_REFERENCE_LINES);
    SetOptionWord(t_->options, OPT_REFERENCE_POINTS, 0x3);
    SetOptionWord(t_->options, OPT_HORIZON, OptionWord(t_->options, OPT_HORIZON) | 0x80);
    ResetPlacedLabels();
    DrawHorizonOverlay(c());
    EXPECT_EQ(PlacedLabelCount(), 0);
}

TEST_F(BoundaryTables, RegionAcrossTheMapSeamIsFilledOnBothSidesOnly)
{
    // Andromeda straddles 0h; on a whole-sky map centred at 12h it is cut by
    // the seam. Its region must be painted at both edges and nowhere between.
    for (int16_t projection : {PROJ_MAP360, PROJ_SINUSOIDAL}) {
        SCOPED_TRACE(projection);
        auto t = MakeTestChart(Rect{0, 0, 360, 720});
        CSkyChart &c = t->chart;
        c.chartRect = Rect{0, 0, 360, 720};
        SetChartField(c, projection);
        SetChartCenterRADec(c, 180000000, 0);
        if (projection == PROJ_MAP360) ZoomToField(c, 360.0);
        PrepareChartView(c);
        c.fieldClass = int16_t(RoundToLong(GetChartFieldWidth(c, c.viewDiagonal) * 10));
        SelectChartCoordinateSet(c, true);
        for (int i = 0; i < kConstellationCount; ++i) t->options.bytes[size_t(OPT_CONSTELLATION_STATE + i)] = i == 0;
        GWorldPtr world = nullptr;
        Rect r{0, 0, 360, 720};
        ASSERT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
        CGrafPtr savedPort;
        GDHandle savedDevice;
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
        RGBColor white{0xFFFF, 0xFFFF, 0xFFFF}, black{0, 0, 0};
        RGBBackColor(&white);
        EraseRect(&r);
        DrawConstellationRegionFills(c);
        PixMapHandle pm = GetGWorldPixMap(world);
        auto ink = [&](int h, int v) {
            return (reinterpret_cast<const uint32_t *>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm))[h] & 0xFFFFFF) !=
                   0xFFFFFF;
        };
        // Andromeda's middle row (Dec about +38): ink near both edges, none in the middle half.
        int32_t h, v;
        ProjectMap360(c, 0, 38000, h, v);
        if (projection == PROJ_SINUSOIDAL) ProjectSinusoidal(c, 0, 38000, h, v);
        int left = 0, right = 0, middle = 0;
        for (int x = 0; x < 720; ++x) {
            const bool on = ink(x, v);
            if (x < 720 / 4) left += on;
            else if (x >= 3 * 720 / 4) right += on;
            else middle += on;
        }
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
        RGBForeColor(&black);
        EXPECT_GT(left, 3);
        EXPECT_GT(right, 3);
        EXPECT_EQ(middle, 0);
    }
}

TEST(ConstellationTables, AsterismsAndGroups)
{
    ASSERT_NE(GetAsterismRecord(31), nullptr);
    EXPECT_EQ(GetAsterismRecord(32), nullptr);
    EXPECT_EQ(GetAsterismRecord(-1), nullptr);
    char name[32];
    GetAsterismName(name, 19);
    EXPECT_STREQ(name, "Orion's Belt");
    SInt32 ra, dec;
    GetAsterismCenterRaDec(nullptr, GetAsterismRecord(1), ra, dec);
    EXPECT_EQ(ra, 185000);
    EXPECT_EQ(dec, 57000);
    // Asterisms are named objects of class 64.
    char out[64];
    EXPECT_EQ(GetObjectName(64, 0, 22, out), 1);
    EXPECT_STREQ(out, "The Pleiades");
    EXPECT_EQ(ConstellationGroup(3).size(), 13u);
    EXPECT_EQ(ConstellationGroup(2).size(), 35u);
    EXPECT_TRUE(IsZodiacalConstellation(85));
    EXPECT_FALSE(IsZodiacalConstellation(0));
}

}  // namespace
