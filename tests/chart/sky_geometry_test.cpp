// Pixel geometry the figure, Milky Way and nebula layers keep between renders:
// after any change of view, options, selection or table a render draws what a
// render with nothing kept draws; and chart lines recorded and drawn later
// are the lines a batch draws.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "catalog/constellation_tables.h"
#include "chart/chart_lines.h"
#include "chart/projections.h"
#include "chart/render.h"
#include "chart/sky_polygons.h"
#include "chart/view_geometry.h"
#include "chart_fixture.h"
#include "engine/vectors.h"
#include "chart_world.h"
#include "toolbox/gworld.h"
#include "toolbox/resources.h"
#include "toolkit/colortable.h"

namespace {

// The four layers on (figure outlines, zodiac outlines and areas, both bands
// of the Milky Way, filled and outlined nebula regions), nothing else, on a
// chart of the built resource file.
class KeptGeometry : public ::testing::Test {
protected:
    std::unique_ptr<TestChart> t;
    GWorldPtr world = nullptr;

    void SetUp() override
    {
        InitGraf(&qd.thePort);
        ResetObjectColors();
        // The zodiac's figures in a colour of their own.
        RGBColor red{0xFFFF, 0, 0};
        SetColorEntry(kColorZodiacalConstellations, &red);
        if (OpenProgramResFile() < 0) GTEST_SKIP() << "Nelvora.RSR not built (run ./nelvora.sh build)";
        if (GetFigureTable().words.empty()) GTEST_SKIP() << "no figure table in the resource file";
        Rect r{0, 0, 300, 400};
        ASSERT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
        Reset();
    }
    void TearDown() override
    {
        SetSkyGeometryKept(true);
        SetFigureTableForTesting(nullptr);
        ResetObjectColors();
        if (world) DisposeGWorld(world);
    }
    // A new chart in the starting view.
    void Reset()
    {
        Rect r{0, 0, 300, 400};
        t = MakeTestChart(r);
        t->chart.chartRect = r;
        t->chart.offscreen = world;
        CChartOptions &o = t->options;
        SetLayerWord(o, LAYER_CONST_FIGURES | LAYER_MILKY_WAY | LAYER_DEEP_SKY);
        SetOptionWord(o, OPT_CONST_FIGURES, OptionWord(o, OPT_CONST_FIGURES) | 0x4 | 0x8 | 0x10);
        SetOptionWord(o, OPT_MILKY_WAY, OptionWord(o, OPT_MILKY_WAY) | 0x4 | 0x40);
        SetOptionWord(o, OPT_DEEPSKY_DRAWING, OptionWord(o, OPT_DEEPSKY_DRAWING) | 0x60);
        // The band across the middle of the view: Sagittarius to Cygnus.
        SetChartCenterRADec(t->chart, 285000000, 0);
        ZoomToField(t->chart, 100);
    }
    std::vector<uint32_t> Render(bool kept)
    {
        SetSkyGeometryKept(kept);
        RenderChartOffscreen(t->chart);
        SetSkyGeometryKept(true);
        PixMapHandle pm = GetGWorldPixMap(world);
        std::vector<uint32_t> out;
        const Rect &r = t->chart.chartRect;
        for (int v = r.top; v < r.bottom; ++v) {
            const auto *row = reinterpret_cast<const uint32_t *>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm));
            for (int h = r.left; h < r.right; ++h) out.push_back(row[h] & 0xFFFFFF);
        }
        return out;
    }
    // A render that keeps its geometry and one that uses it draw what a render
    // with nothing kept draws; after `change` a render that may use what was
    // kept must too, and differ from before (the change shows).
    void ExpectSeen(const std::string &name, const std::function<void(CSkyChart &)> &change)
    {
        SCOPED_TRACE(name);
        const auto before = Render(false);
        ASSERT_EQ(Render(true), before);
        ASSERT_EQ(Render(true), before);
        change(t->chart);
        const auto after = Render(true);
        EXPECT_EQ(after, Render(false));
        EXPECT_NE(after, before);
    }
};

}  // namespace

TEST_F(KeptGeometry, LayersDrawSomething)
{
    const auto all = Render(false);
    SetLayerWord(t->options, 0);
    EXPECT_NE(Render(false), all);
}

TEST_F(KeptGeometry, ViewChangesAreSeen)
{
    const struct {
        const char *name;
        int16_t projection;  // the view the change is made in
        std::function<void(CSkyChart &)> change;
    } cases[] = {
        {"pan a pixel", PROJ_ORTHOGRAPHIC,
         [](CSkyChart &c) { SetChartCenterRADec(c, 285000000 + int32_t(1e6 * 100 / 400), 0); }},
        {"pan north", PROJ_ORTHOGRAPHIC, [](CSkyChart &c) { SetChartCenterRADec(c, 285000000, 2000000); }},
        {"zoom", PROJ_ORTHOGRAPHIC, [](CSkyChart &c) { ZoomToField(c, 90); }},
        {"to 270", PROJ_ORTHOGRAPHIC, [](CSkyChart &c) { SetChartField(c, PROJ_AZIMUTHAL); }},
        {"270 equal-area zoom", PROJ_AZIMUTHAL, [](CSkyChart &c) { ZoomToField(c, 300); }},
        {"horizon system", PROJ_ORTHOGRAPHIC, [](CSkyChart &c) { SetCoordSystem(c, COORD_ALTAZIMUTH); }},
        {"sidereal time", PROJ_ORTHOGRAPHIC,
         [](CSkyChart &c) {
             SetCoordSystem(c, COORD_ALTAZIMUTH);
             PrepareChartView(c);
             c.LST += 1000000;
         }},
        {"epoch", PROJ_ORTHOGRAPHIC, [](CSkyChart &c) { SetOptionWord(*c.options, OPT_EPOCH, 24150200); }},
        {"360 map pan", PROJ_MAP360, [](CSkyChart &c) { SetChartCenterRADec(c, 280000000, 0); }},
        {"360 map to 450", PROJ_MAP360, [](CSkyChart &c) { SetChartField(c, PROJ_SINUSOIDAL); }},
        {"450 map pan", PROJ_SINUSOIDAL, [](CSkyChart &c) { SetChartCenterRADec(c, 250000000, 0); }},
        {"450 map galactic", PROJ_SINUSOIDAL, [](CSkyChart &c) { SetCoordSystem(c, COORD_GALACTIC); }},
    };
    for (const auto &k : cases) {
        Reset();
        if (k.projection != PROJ_ORTHOGRAPHIC) SetChartField(t->chart, k.projection);
        ExpectSeen(k.name, k.change);
    }
}

TEST_F(KeptGeometry, OptionAndSelectionChangesAreSeen)
{
    const struct {
        const char *name;
        std::function<void(CSkyChart &)> change;
    } cases[] = {
        {"outlines off",
         [](CSkyChart &c) {
             SetOptionWord(*c.options, OPT_CONST_FIGURES, OptionWord(*c.options, OPT_CONST_FIGURES) & ~0x4u);
         }},
        {"zodiac outlines off",
         [](CSkyChart &c) {
             SetOptionWord(*c.options, OPT_CONST_FIGURES, OptionWord(*c.options, OPT_CONST_FIGURES) & ~0x10u);
         }},
        {"figure areas off",
         [](CSkyChart &c) {
             SetOptionWord(*c.options, OPT_CONST_FIGURES, OptionWord(*c.options, OPT_CONST_FIGURES) & ~0x8u);
         }},
        {"half the constellations",
         [](CSkyChart &c) {
             for (int i = 0; i < kConstellationCount; i += 2) c.options->bytes[size_t(OPT_CONSTELLATION_STATE + i)] = 0;
         }},
        {"inner band off",
         [](CSkyChart &c) { SetOptionWord(*c.options, OPT_MILKY_WAY, OptionWord(*c.options, OPT_MILKY_WAY) & ~0x4u); }},
        {"nebula outlines off",
         [](CSkyChart &c) {
             SetOptionWord(*c.options, OPT_DEEPSKY_DRAWING, OptionWord(*c.options, OPT_DEEPSKY_DRAWING) & ~0x20u);
         }},
        {"nebula fills off",
         [](CSkyChart &c) {
             SetOptionWord(*c.options, OPT_DEEPSKY_DRAWING, OptionWord(*c.options, OPT_DEEPSKY_DRAWING) & ~0x40u);
         }},
    };
    for (const auto &k : cases) {
        Reset();
        ExpectSeen(k.name, k.change);
    }
}

// A table changed in place (same size, same address) is a new table.
TEST_F(KeptGeometry, FigureTableChangeIsSeen)
{
    CFigureTable table = GetFigureTable();
    SetFigureTableForTesting(&table);
    ExpectSeen("figures mirrored", [&table](CSkyChart &) {
        // Every point of every stroke mirrored in right ascension (x -> -x);
        // the stroke headers (a count, an area word, 0) keep their places.
        for (size_t k = 0; k + 2 < table.words.size();) {
            const SInt16 count = table.words[k];
            if (count == 0) {
                k += 3;
                continue;
            }
            const size_t n = size_t(count < 0 ? -count : count);
            for (size_t j = 0; j < n && k + 3 + 3 * j < table.words.size(); ++j)
                table.words[k + 3 + 3 * j] = SInt16(-table.words[k + 3 + 3 * j]);
            k += 3 + 3 * n;
        }
    });
}

namespace {

class RecordedLines : public ChartWorldTest<640, 480> {
protected:
    std::vector<uint32_t> Pixels() const
    {
        std::vector<uint32_t> out;
        for (int v = 0; v < kHeight; ++v)
            for (int h = 0; h < kWidth; ++h) out.push_back(Pixel(h, v));
        return out;
    }
};

}  // namespace

// Lines recorded and drawn later are the lines a batch draws, with the same
// pen at the end: chains across the limb, far zoomed in (segments clipped),
// across the maps' seam and through a pole of the 360 map, solid and dashed,
// of 16-bit points and of directions.
TEST_F(RecordedLines, DrawWhatTheBatchDraws)
{
    const struct {
        const char *name;
        int16_t projection;
        double ra, dec, field;
    } views[] = {
        {"180 limb", PROJ_ORTHOGRAPHIC, 0, 0, 0},    {"270", PROJ_AZIMUTHAL, 30, 40, 0},
        {"180 narrow", PROJ_ORTHOGRAPHIC, 10, 5, 3}, {"360 seam", PROJ_MAP360, 180, 0, 0},
        {"450 seam", PROJ_SINUSOIDAL, 180, 0, 0},
    };
    // Two loops from the equator over the north pole and behind the sky.
    std::vector<Vec3> loop;
    for (int k = 0; k <= 36; ++k) {
        const double a = k * 10 * M_PI / 180;
        loop.push_back(VectorFromRadians(a, (k % 9 == 0 ? 90 : 20 * std::sin(a)) * M_PI / 180));
    }
    std::vector<Vec16> points;
    for (const Vec3 &d : loop) points.push_back(VectorToIntVector(d));
    CSkyChart &c = t_->chart;
    auto draw = [&](int16_t mode) {
        ChartDrawChain(c, points.data(), points.size(), mode);
        for (size_t k = 0; k < loop.size(); ++k)
            ChartDrawLineDouble(c, loop[(k + 5) % loop.size()], k ? mode : LINE_MOVE);
    };
    for (const auto &view : views) {
        SCOPED_TRACE(view.name);
        SetChartField(c, view.projection);
        SetChartCenterRADec(c, int32_t(view.ra * 1e6), int32_t(view.dec * 1e6));
        if (view.field > 0) ZoomToField(c, view.field);
        PrepareChartView(c);
        c.fieldClass = int16_t(RoundToLong(GetChartFieldWidth(c, c.viewDiagonal) * 10));
        for (int16_t mode : {LINE_SOLID, LINE_PATTERNED}) {
            Clear();
            Point pen{}, recordedPen{};
            {
                ChartLineBatch batch;
                draw(mode);
            }
            GetPen(&pen);
            const auto direct = Pixels();
            Clear();
            MoveTo(1, 1);
            ChartLineRecord record;
            {
                ChartLineRecording recording(record);
                draw(mode);
            }
            EXPECT_EQ(Pixels(), std::vector<uint32_t>(direct.size(), 0xFFFFFF)) << "nothing drawn while recording";
            record.Draw();
            GetPen(&recordedPen);
            int ink = 0;
            for (uint32_t p : direct) ink += p != 0xFFFFFF;
            EXPECT_GT(ink, 20) << mode;
            EXPECT_EQ(Pixels(), direct) << mode;
            EXPECT_EQ(recordedPen.h, pen.h) << mode;
            EXPECT_EQ(recordedPen.v, pen.v) << mode;
        }
    }
}

// A cap called hidden on 180 holds no point that projects in front, and one
// beyond the limb by its least angle no point on the near side of the limb's
// plane, whatever the length of the points' vectors; caps well behind the
// limb are hidden.
TEST(SkyCaps, HiddenOnlyWhenEveryPointIsHidden)
{
    auto t = MakeTestChart();
    CSkyChart &c = t->chart;
    ASSERT_EQ(c.viewProjection, PROJ_ORTHOGRAPHIC);
    const Mat16 &m = *c.activeMatrix;
    auto row = [&](int k) { return Vec3{m[k][0] / 32000.0, m[k][1] / 32000.0, m[k][2] / 32000.0}; };
    // A point `angle` degrees from the view axis, `turn` degrees round it.
    auto at = [&](double angle, double turn, double length) {
        const double a = angle * M_PI / 180, b = turn * M_PI / 180;
        Vec16 v;
        for (int k = 0; k < 3; ++k)
            v[size_t(k)] = SInt16(std::lround(
                length * (std::cos(a) * row(0)[size_t(k)] +
                          std::sin(a) * (std::cos(b) * row(1)[size_t(k)] + std::sin(b) * row(2)[size_t(k)]))));
        return v;
    };
    int hiddenCaps = 0;
    for (double angle : {60.0, 89.0, 90.2, 90.4, 90.6, 91.0, 92.0, 120.0, 179.0})
        for (double spread : {0.0, 0.3, 2.0, 10.0})
            for (double length : {32000.0, 12000.0}) {
                std::vector<Vec16> points;
                for (double turn = 0; turn < 360; turn += 45) {
                    points.push_back(at(angle - spread, turn, length));
                    points.push_back(at(angle + spread, turn + 20, length));
                }
                SkyCapBuilder b;
                for (const Vec16 &v : points) b.Add(v);
                for (const Vec16 &v : points) b.Widen(v);
                const bool hidden = SkyCapHidden(c, b.Cap());
                // Beyond the limb by the least angle: every point on the far
                // side of the plane the discs clip at.
                const bool beyond = SkyCapLeastAngle(c, b.Cap()) > M_PI / 2;
                int visible = 0, inFront = 0;
                for (const Vec16 &v : points) {
                    int32_t h, vv;
                    visible += ProjectVectorUnculled(c, v, false, h, vv);
                    inFront += VectorDot(IntVectorToVector(v), IntVectorToVector(m[0])) >= 0;
                }
                EXPECT_FALSE(hidden && visible) << angle << " " << spread << " " << length;
                EXPECT_FALSE(beyond && inFront) << angle << " " << spread << " " << length;
                if (angle - spread >= 92) {
                    EXPECT_TRUE(hidden) << angle << " " << spread << " " << length;
                    ++hiddenCaps;
                }
            }
    EXPECT_GT(hiddenCaps, 10);
    // No points, and other projections: nothing is called hidden.
    EXPECT_FALSE(SkyCapHidden(c, SkyCap{}));
    SkyCapBuilder behind;
    behind.Add(at(150, 0, 32000));
    behind.Widen(at(150, 0, 32000));
    EXPECT_TRUE(SkyCapHidden(c, behind.Cap()));
    SetChartField(c, PROJ_AZIMUTHAL);
    EXPECT_FALSE(SkyCapHidden(c, behind.Cap()));
}
