// The chart window on a headless screen after the program's own start-up: the
// strip's and layer buttons' rectangles, clicks on them, the data bar's texts,
// placement and the full-screen toggle, and the menu commands of the window.
#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "chart/chart_interaction.h"
#include "chart/chart_object.h"
#include "chart/chart_time.h"
#include "chart/chart_window.h"
#include "chart/star_images.h"
#include "chart/view_geometry.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "host/headless_display.h"
#include "toolbox/devices.h"
#include "toolbox/menus.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolbox/windows.h"
#include "toolbox/gworld.h"
#include "toolkit/offscreen.h"
#include "toolkit/textdrawing.h"

namespace {

host::HeadlessDisplay *gDisplay = nullptr;

class ChartWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
#ifdef __SANITIZE_ADDRESS__
        // The start-up's windows and records live for the whole run, as in the program.
        __lsan_disable();
#endif
        gDisplay = new host::HeadlessDisplay(1920, 1080);
        SetHostDisplay(gDisplay);
        ASSERT_GE(OpenProgramResFile(), 0);
        ASSERT_TRUE(RunStartup());
        Settle();
        gDisplay->Snapshot(std::string(NELVORA_BINARY_DIR) + "/chart_window.png");
    }

    void SetUp() override
    {
        c = GetFrontChart();
        ASSERT_NE(c, nullptr);
    }

    // Every test leaves the start-up chart as it found it.
    void TearDown() override
    {
        if (!c) return;
        c->layoutFlags = 5;
        c->dataBarFields = 19;
        FillFrameWithChartWindow(*c);
        Settle();
    }

    static void Settle()
    {
        for (int i = 0; i < 20; ++i) MainEventLoopOnce();
    }

    CSkyChart *c = nullptr;
};

Rect Port(const CSkyChart &c)
{
    Rect r;
    GetWindowPortBounds(static_cast<WindowPtr>(c.window), &r);
    return r;
}

Point GlobalOf(const CSkyChart &c, Point local)
{
    GrafPtr saved;
    GetPort(&saved);
    SetPort(static_cast<WindowPtr>(c.window));
    LocalToGlobal(&local);
    SetPort(saved);
    return local;
}

void ExpectRect(const Rect &r, int left, int top, int right, int bottom, const char *what)
{
    EXPECT_EQ(r.left, left) << what;
    EXPECT_EQ(r.top, top) << what;
    EXPECT_EQ(r.right, right) << what;
    EXPECT_EQ(r.bottom, bottom) << what;
}

// The screen pixels of a window rectangle, as drawn.
std::vector<uint32_t> PixelsOf(const CSkyChart &c, const Rect &r)
{
    const Point g = GlobalOf(c, Point{r.top, r.left});
    const host::ScreenPixels s = gDisplay->Screen();
    std::vector<uint32_t> out;
    for (int y = g.v; y < g.v + (r.bottom - r.top); ++y)
        for (int x = g.h; x < g.h + (r.right - r.left); ++x)
            if (x >= 0 && y >= 0 && x < s.width && y < s.height)
                out.push_back(s.pixels[size_t(y) * size_t(s.rowBytes / 4) + size_t(x)] & 0xFFFFFF);
    return out;
}

size_t DistinctColours(const std::vector<uint32_t> &p)
{
    std::vector<uint32_t> v = p;
    std::sort(v.begin(), v.end());
    return size_t(std::unique(v.begin(), v.end()) - v.begin());
}

void Click(Point global)
{
    host::InputEvent e;
    e.kind = host::InputEvent::MouseDown;
    e.x = global.h;
    e.y = global.v;
    e.button = 1;
    gDisplay->Inject(e);
    e.kind = host::InputEvent::MouseUp;
    gDisplay->Inject(e);
    for (int i = 0; i < 6; ++i) MainEventLoopOnce();
}

Point CentreOf(const Rect &r) { return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)}; }

}  // namespace

TEST_F(ChartWindow, StripAndButtonsHangFromTheView)
{
    // The start-up chart: scroll bars and a data bar at the bottom (layout 5).
    const Rect port = Port(*c);
    ExpectRect(c->area, port.left, port.top, port.right - 15, port.bottom - 15, "view");
    const SInt16 b = c->area.bottom, r = c->area.right, t = c->area.top;
    ExpectRect(c->dataBarRect, 0, b - 15, r - 1, b, "data bar");
    ExpectRect(c->chartRect, 0, t, r, b - 15, "sky");
    const ChartStripLayout &s = ChartStrip(*c);
    const struct {
        const Rect *rect;
        int left, right, height;
        const char *what;
    } row[] = {{&s.zoomOut, 14, 34, 17, "zoom out"},      {&s.zoomButton, 33, 70, 17, "Zoom"},
               {&s.zoomIn, 69, 89, 17, "zoom in"},        {&s.fieldSize, 89, 180, 15, "field size"},
               {&s.telescope, 180, 197, 16, "telescope"}, {&s.target, 197, 257, 16, "target"},
               {&s.coordSystem, 256, 329, 16, "system"},  {&s.bottomDataBox, 0, 14, 16, "bottom box"}};
    for (const auto &e : row) ExpectRect(*e.rect, e.left, b, e.right, b + e.height, e.what);
    ExpectRect(s.topDataBox, r, t, r + 16, t + 16, "top box");
    for (int i = 0; i < 7; ++i) ExpectRect(s.layerButtons[i], r, t + 14 + 15 * i, r + 16, t + 30 + 15 * i, "layer");
    // The scroll dials hang from the sky's bottom-right corner.
    EXPECT_EQ(s.hDial.h, r - 62);
    EXPECT_EQ(s.hDial.v, b - 15 - 66);
    EXPECT_EQ(s.vDial.h, r - 50);
    EXPECT_EQ(s.vDial.v, b - 15 - 64);
    // The strip row is on the screen: the frame leaves the window's bottom inside it.
    const Point bottomLeft = GlobalOf(*c, Point{SInt16(b + 14), 20});
    EXPECT_LT(bottomLeft.v, 1080);
    EXPECT_GT(DistinctColours(PixelsOf(*c, s.fieldSize)), 2u);
}

TEST_F(ChartWindow, ScrollBarsOffTakeTheStripAlongAndGrowTheView)
{
    const Rect before = c->area;
    c->layoutFlags = 4;
    ChartRelayoutWindow(*c);
    EXPECT_EQ(c->area.right, before.right + 15);
    EXPECT_EQ(c->area.bottom, before.bottom + 15);
    const Rect port = Port(*c);
    const ChartStripLayout &s = ChartStrip(*c);
    Rect hit;
    for (const Rect *r : {&s.zoomOut, &s.zoomIn, &s.fieldSize, &s.coordSystem, &s.topDataBox, &s.bottomDataBox,
                          &s.layerButtons[0], &s.layerButtons[6]})
        EXPECT_FALSE(SectRect(r, &port, &hit));
}

TEST_F(ChartWindow, TopDataBarMovesTheSkyDown)
{
    const SInt32 centreBefore = c->viewVcen;
    c->layoutFlags = 3;
    ChartRelayoutWindow(*c);
    EXPECT_EQ(c->dataBarRect.top, c->area.top);
    EXPECT_EQ(c->dataBarRect.bottom, c->area.top + 15);
    EXPECT_EQ(c->chartRect.top, c->area.top + 15);
    EXPECT_EQ(c->chartRect.bottom, c->area.bottom);
    // The sky's centre follows the drawn area.
    EXPECT_EQ(c->viewVcen, (c->chartRect.top + c->chartRect.bottom) / 2);
    EXPECT_EQ(c->viewVcen, centreBefore + 15);
    // No data bar: its rectangle is off the window and the sky takes the whole view.
    c->layoutFlags = 1;
    ChartRelayoutWindow(*c);
    EXPECT_LT(c->dataBarRect.bottom, 0);
    EXPECT_EQ(c->chartRect.top, c->area.top);
    EXPECT_EQ(c->chartRect.bottom, c->area.bottom);
}

TEST_F(ChartWindow, ReadoutTextsAndPlaces)
{
    CJulianTime savedTime = *c->time;
    CObserverSite savedSite = *c->site;
    const SInt32 ra = c->viewRacen, dec = c->viewDecen;
    InitTimeWithZone(*c->time, 2451545, 0, -480, 0);  // 2000 January 1, 12:00 UT
    c->viewRacen = 90000000;
    c->viewDecen = -30500000;
    c->dataBarFields = 0xFF & ~DATABAR_LOCATION;
    CReadoutItem items[24];
    SInt16 ends[8];
    int fields = 0;
    int n = ChartReadoutItems(*c, 1, items, 24, ends, &fields);
    ASSERT_EQ(fields, 7);
    const SInt16 expectedEnds[7] = {212, 410, 566, 686, 802, 918, 1018};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(ends[i], expectedEnds[i]) << i;
    const struct {
        SInt16 offset, just;
        const char *text;
    } expected[] = {
        {8, 1, "RA:"},     {64, 0, nullptr},      {110, 1, "Dec:"},   {170, 0, nullptr}, {220, 1, "Local:"},
        {287, 0, nullptr}, {367, 0, nullptr},     {418, 1, "UT:"},    {472, 0, nullptr}, {534, 0, "12:00:00"},
        {574, 1, "JD:"},   {598, 1, "2451545.0"}, {694, 1, "ST:"},    {754, 0, nullptr}, {810, 1, "HA:"},
        {870, 0, nullptr}, {928, 1, "Epoch: "},   {982, 0, "2000.0"},
    };
    ASSERT_EQ(n, int(sizeof expected / sizeof expected[0]));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(items[i].offset, expected[i].offset) << i;
        EXPECT_EQ(items[i].just, expected[i].just) << i;
        if (expected[i].text) EXPECT_STREQ(items[i].text, expected[i].text) << i;
    }
    EXPECT_NE(std::strstr(items[1].text, "6h"), nullptr) << items[1].text;
    EXPECT_EQ(items[3].text[0], '-') << items[3].text;
    EXPECT_NE(std::strstr(items[3].text, "30"), nullptr) << items[3].text;
    // The local date is still the first of January at four in the morning.
    EXPECT_NE(std::strstr(items[5].text, "2000"), nullptr) << items[5].text;
    EXPECT_NE(std::strstr(items[6].text, "4:00:00"), nullptr) << items[6].text;
    // At a page scale of 2 every place doubles.
    n = ChartReadoutItems(*c, 2, items, 24, ends, &fields);
    EXPECT_EQ(items[2].offset, 220);
    EXPECT_EQ(ends[6], 2036);

    // The location: on the surface the name, then the coordinates after it.
    c->dataBarFields = DATABAR_LOCATION;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(static_cast<WindowPtr>(c->window));
    TextFont(geneva);
    TextSize(10);
    n = ChartReadoutItems(*c, 1, items, 24, ends, &fields);
    ASSERT_EQ(n, 3);
    EXPECT_STREQ(items[0].text, "San Francisco");
    const SInt16 w = CStringWidth(items[0].text);
    EXPECT_EQ(items[1].offset, 8 + w + 60);
    EXPECT_EQ(items[2].offset, 8 + w + 150);
    EXPECT_EQ(ends[0], w + 196);
    EXPECT_NE(std::strchr(items[1].text, 'W'), nullptr) << items[1].text;
    EXPECT_NE(std::strchr(items[2].text, 'N'), nullptr) << items[2].text;
    // Off the surface: the viewpoint's text, its width plus 16.
    c->site->kind = SITE_SOLAR_SYSTEM;
    c->site->viewBody = 4;
    c->site->viewDistanceB = 0;
    ChartReadoutItems(*c, 1, items, 24, ends, &fields);
    EXPECT_STREQ(items[0].text, "Center of Mars");
    EXPECT_EQ(ends[0], CStringWidth(items[0].text) + 16);
    c->site->viewDistanceB = 0.5;
    ChartReadoutItems(*c, 1, items, 24, ends, &fields);
    EXPECT_STREQ(items[0].text, "Offset from Mars");
    c->site->kind = SITE_STARS;
    ChartReadoutItems(*c, 1, items, 24, ends, &fields);
    EXPECT_STREQ(items[0].text, "On Star Path");
    SetPort(saved);

    *c->time = savedTime;
    *c->site = savedSite;
    c->viewRacen = ra;
    c->viewDecen = dec;
}

TEST_F(ChartWindow, ZoomBoxesOfTheStripZoomWhenClicked)
{
    const ChartStripLayout &s = ChartStrip(*c);
    // The field a hundred pixels span shrinks as the sky is magnified.
    const double before = GetChartFieldWidth(*c, 100);
    Click(GlobalOf(*c, CentreOf(s.zoomIn)));
    const double in = GetChartFieldWidth(*c, 100);
    EXPECT_LT(in, before);
    Click(GlobalOf(*c, CentreOf(s.zoomOut)));
    EXPECT_GT(GetChartFieldWidth(*c, 100), in);
}

TEST_F(ChartWindow, StripShowsTrackingLayersAndActivity)
{
    const ChartStripLayout &s = ChartStrip(*c);
    // The telescope button is drawn pressed while the tracking word is not negative.
    SetTargetWord(*c->target, 800, UInt32(-1));
    DrawChartStrip(*c);
    const std::vector<uint32_t> idle = PixelsOf(*c, s.telescope);
    SetTargetWord(*c->target, 800, 1);
    DrawChartStrip(*c);
    EXPECT_NE(PixelsOf(*c, s.telescope), idle);
    SetTargetWord(*c->target, 800, UInt32(-1));
    // A layer button follows its bit of the layer word.
    const UInt32 layers = OptionWord(*c->options, OPT_LAYERS);
    DrawChartStrip(*c);
    const std::vector<uint32_t> starsOn = PixelsOf(*c, s.layerButtons[2]);
    SetOptionWord(*c->options, OPT_LAYERS, layers ^ 0x4);
    DrawChartStrip(*c);
    EXPECT_NE(PixelsOf(*c, s.layerButtons[2]), starsOn);
    SetOptionWord(*c->options, OPT_LAYERS, layers);
    // An inactive window shows the frames only: the field size box is empty inside.
    SetChartActive(*c, false);
    DrawChartStrip(*c);
    Rect inside = s.fieldSize;
    InsetRect(&inside, 1, 1);
    EXPECT_EQ(DistinctColours(PixelsOf(*c, inside)), 1u);
    SetChartActive(*c, true);
    DrawChartStrip(*c);
    EXPECT_GT(DistinctColours(PixelsOf(*c, inside)), 1u);
}

// A layer set through the menus' service must survive the next click on a
// strip button: the strip toggles the working copy and then commits all of it.
TEST_F(ChartWindow, StripToggleKeepsLayersSetElsewhere)
{
    const UInt32 layers = OptionWord(*c->options, OPT_LAYERS);
    SetFrontChartOptionBits(0x8, (layers & 0x8) == 0);
    const UInt32 set = OptionWord(*c->options, OPT_LAYERS);
    ASSERT_NE(set & 0x8, layers & 0x8);
    LayerToggleButton(*c, 1, 0);
    EXPECT_EQ(OptionWord(*c->options, OPT_LAYERS), set ^ 0x1);
    EXPECT_EQ(OptionWord(*c->options, OPT_LAYERS_PENDING), set ^ 0x1);
    SetLayerWord(*c->options, layers);
    Settle();
}

TEST_F(ChartWindow, PlacementKeepsTheWindowOnTheDesktop)
{
    const SInt16 mbar = GetMBarHeight();
    PlaceChartWindow(*c, -3000, -3000);
    Point g = GlobalOf(*c, Point{0, 0});
    EXPECT_EQ(g.h, 8);
    EXPECT_EQ(g.v, mbar + 24);
    PlaceChartWindow(*c, 120, 200);
    g = GlobalOf(*c, Point{0, 0});
    EXPECT_EQ(g.h, 120);
    EXPECT_EQ(g.v, 200);
    // Too large a window is shrunk to the screen less the margins first.
    SizeWindow(static_cast<WindowPtr>(c->window), 4000, 3000, false);
    PlaceChartWindow(*c, 0, 0);
    Rect screen;
    GetMainScreenRect(&screen);
    const Rect port = Port(*c);
    EXPECT_LE(port.right - port.left, screen.right - screen.left - 8);
    EXPECT_LE(port.bottom - port.top, screen.bottom - screen.top - mbar - 24);
}

TEST_F(ChartWindow, FullScreenToggle)
{
    const SInt16 mbar = GetMBarHeight();
    ZoomChartWindowFull(*c, true);
    EXPECT_EQ(c->layoutFlags & LAYOUT_SCROLL_BARS, 0u);
    Point g = GlobalOf(*c, Point{0, 0});
    EXPECT_EQ(g.h, 4);
    EXPECT_EQ(g.v, mbar);
    Rect port = Port(*c);
    EXPECT_EQ(port.right - port.left, 1016 - mbar);
    EXPECT_EQ(port.bottom - port.top, 768 - mbar);
    ZoomChartWindowFull(*c, false);
    EXPECT_NE(c->layoutFlags & LAYOUT_SCROLL_BARS, 0u);
    g = GlobalOf(*c, Point{0, 0});
    EXPECT_EQ(g.h, 8);
    EXPECT_EQ(g.v, mbar + 24);
    port = Port(*c);
    EXPECT_EQ(port.right - port.left, 600);
    EXPECT_EQ(port.bottom - port.top, 400);
}

TEST_F(ChartWindow, InvertProjectionAndSystemCommands)
{
    const UInt32 invert = OptionWord(*c->options, OPT_INVERT);
    const struct {
        SInt16 item;
        UInt32 word;
    } items[] = {{3, 2}, {4, 4}, {6, 6}, {2, 6}, {5, 6}, {1, 0}};
    for (const auto &e : items) {
        SetFrontChartInvert(e.item);
        EXPECT_EQ(OptionWord(*c->options, OPT_INVERT), e.word) << e.item;
    }
    SetOptionWord(*c->options, OPT_INVERT, invert);

    const SInt16 projection = c->viewProjection;
    c->returnToMap = 1;
    SetFrontChartProjection(projection);  // the same projection still clears the flag
    EXPECT_EQ(c->returnToMap, 0);
    SetFrontChartProjection(PROJ_MAP360);
    EXPECT_EQ(c->viewProjection, PROJ_MAP360);
    SetFrontChartProjection(123);  // not a projection: nothing
    EXPECT_EQ(c->viewProjection, PROJ_MAP360);
    SetFrontChartProjection(projection);
    EXPECT_EQ(c->viewProjection, projection);

    const SInt16 system = c->viewCoordinates;
    SetFrontChartCoordSystem(COORD_GALACTIC);
    EXPECT_EQ(c->viewCoordinates, COORD_GALACTIC);
    SetFrontChartCoordSystem(9);
    EXPECT_EQ(c->viewCoordinates, COORD_GALACTIC);
    SetFrontChartCoordSystem(system);
    EXPECT_EQ(c->viewCoordinates, system);
    EXPECT_FALSE(ChartWindowUsesSharedOffscreen(static_cast<WindowPtr>(c->window)) != (c->usesSharedOffscreen != 0));
}

namespace {

// A small world to draw star images into through QuickDraw, white to begin with.
struct StarWorld {
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    StarWorld()
    {
        Rect r;
        SetRect(&r, 0, 0, 64, 64);
        EXPECT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
        BackColor(whiteColor);
        EraseRect(&r);
    }
    ~StarWorld()
    {
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
    }
    uint32_t At(int x, int y) const
    {
        PixMapHandle pm = GetGWorldPixMap(world);
        const uint8_t *base = reinterpret_cast<const uint8_t *>(GetPixBaseAddr(pm));
        return reinterpret_cast<const uint32_t *>(base + size_t(y) * size_t(GetPixRowBytes(pm)))[x] & 0xFFFFFF;
    }
    // The columns and rows that are not white, and how many pixels.
    int Marked(Rect *box) const
    {
        int n = 0;
        SetRect(box, 999, 999, -1, -1);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (At(x, y) != 0xFFFFFF) {
                    ++n;
                    box->left = std::min<SInt16>(box->left, SInt16(x));
                    box->top = std::min<SInt16>(box->top, SInt16(y));
                    box->right = std::max<SInt16>(box->right, SInt16(x + 1));
                    box->bottom = std::max<SInt16>(box->bottom, SInt16(y + 1));
                }
        return n;
    }
};

}  // namespace

TEST_F(ChartWindow, PrintedStarsAndLegendDotsInAPort)
{
    SetStarColorAlt(0, STAR_COLOUR_BLACK);  // printed discs take the single colour: black
    Rect box;
    {
        // The faintest printed star at scale 1: below a pixel, raised to one.
        StarWorld w;
        DrawStarDisc(20, 20, 31, 1);
        EXPECT_EQ(w.Marked(&box), 1);
        EXPECT_EQ(w.At(20, 20), 0u);
    }
    {
        // Index 0 at scale 1: 1000 x 5/144 = 34 pixels, even: the box h - 17 .. h + 17.
        StarWorld w;
        DrawStarDisc(30, 30, 0, 1);
        w.Marked(&box);
        ExpectRect(box, 13, 13, 47, 47, "index 0");
        // Index 8 at scale 3: 344 x 15/144 = 35, odd: h - 17 .. h + 18.
        StarWorld w2;
        DrawStarDisc(30, 30, 8, 3);
        w2.Marked(&box);
        ExpectRect(box, 13, 13, 48, 48, "index 8 scale 3");
        // The faintest at scale 6 still makes a dot of six printer pixels.
        StarWorld w3;
        DrawStarDisc(30, 30, 31, 6);
        w3.Marked(&box);
        ExpectRect(box, 27, 27, 33, 33, "index 31 scale 6");
    }
    {
        // Legend dots: one pixel, a plus, and the 15-pixel disc.
        ForeColor(blackColor);
        StarWorld w;
        DrawStarCircle(10, 10, 15);
        EXPECT_EQ(w.Marked(&box), 1);
        StarWorld w2;
        DrawStarCircle(10, 10, 12);
        EXPECT_EQ(w2.Marked(&box), 5);
        ExpectRect(box, 9, 9, 12, 12, "plus");
        StarWorld w3;
        DrawStarCircle(30, 30, 0);
        w3.Marked(&box);
        ExpectRect(box, 23, 23, 38, 38, "disc of 15");
    }
    {
        // The sub-pixel buffer set as pixels: the lit cell white, the empty ones black.
        StarWorld w;
        SetStarColorAlt(0, STAR_COLOUR_WHITE);
        const int n = FillStarBuffer(26, 10 * 16, 12 * 16);
        BlitStarBufferPixels(10 * 16, 12 * 16, n);
        EXPECT_EQ(w.At(10, 12), 0xFEFEFEu);
        EXPECT_EQ(w.At(11, 12), 0u);
        EXPECT_EQ(w.At(10, 13), 0u);
        EXPECT_EQ(w.At(9, 12), 0xFFFFFFu);  // outside the 2 x 2 area: untouched
    }
}

TEST_F(ChartWindow, DataBarBoxesMoveTheBar)
{
    // The top box moves a bottom bar to the top; the bottom box moves it back.
    const ChartStripLayout &s = ChartStrip(*c);
    Click(GlobalOf(*c, CentreOf(s.topDataBox)));
    EXPECT_EQ(c->layoutFlags, 3u);
    EXPECT_EQ(c->dataBarRect.top, c->area.top);
    EXPECT_EQ(c->chartRect.top, c->area.top + 15);
    Click(GlobalOf(*c, CentreOf(ChartStrip(*c).bottomDataBox)));
    EXPECT_EQ(c->layoutFlags, 5u);
    EXPECT_EQ(c->chartRect.top, c->area.top);
}
