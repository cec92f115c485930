// The Natural Sky dialog on the front chart, driven by injected clicks and keys.
#include "panels/natural_sky_dialog.h"
#include "toolkit/dialogutils.h"
#include "../toolkit/front_chart.h"
#include "../toolkit/ui_support.h"

using namespace tktest;

namespace {

class NaturalSky : public ToolkitUITest {
protected:
    void SetUp() override
    {
        ToolkitUITest::SetUp();
        // The dialog centres itself the same way every time.
        DialogPtr d = GetNewDialog(790, nullptr, reinterpret_cast<WindowPtr>(-1));
        ASSERT_NE(d, nullptr);
        CenterWindowOnScreen(d);
        SetPort(d);
        origin_ = Global(0, 0);
        DisposeDialog(d);
    }
    // A click in the middle of an item of DITL 790.
    void ClickItem(SInt16 item)
    {
        static const Rect kItems[] = {
            {0, 0, 0, 0},      {218, 350, 238, 420}, {218, 266, 238, 336}, {218, 182, 238, 252}, {22, 20, 40, 160},
            {58, 36, 76, 160}, {94, 36, 112, 160},   {130, 36, 148, 160},  {166, 36, 184, 160},
        };
        const Rect &r = kItems[item];
        // Check boxes are clicked on their box, at the left.
        const SInt16 h = SInt16(item >= 4 ? r.left + 8 : (r.left + r.right) / 2);
        const SInt16 v = SInt16((r.top + r.bottom) / 2);
        Click(origin_.h + h, origin_.v + v);
    }
    void SetWords(FrontChart &f, UInt32 layers, UInt32 sky, UInt32 horizon)
    {
        SetOptionWord(f.options, OPT_LAYERS, layers);
        SetOptionWord(f.options, OPT_NATURAL_SKY, sky);
        SetOptionWord(f.options, OPT_HORIZON, horizon);
    }
    Point origin_{};
};

constexpr UInt32 kLayers = LAYER_NATURAL_SKY | LAYER_PLANETS | LAYER_STARS;

TEST_F(NaturalSky, OKStoresTheBoxesAndRedraws)
{
    FrontChart front;
    SetWords(front, kLayers, 0x3B, 0x60);  // every glow, two bits the dialog does not show
    ClickItem(5);                          // Sun Glow off
    ClickItem(8);                          // Horizon Shadows off
    Key(13);
    DoNaturalSkyDialog();
    EXPECT_EQ(OptionWord(front.options, OPT_LAYERS), kLayers);
    // The natural-sky word is rewritten from its three boxes alone.
    EXPECT_EQ(OptionWord(front.options, OPT_NATURAL_SKY), 0x18u);
    // The horizon word keeps its other bits.
    EXPECT_EQ(OptionWord(front.options, OPT_HORIZON), 0x40u);
    EXPECT_EQ(front.chart.redrawReason, 2);
}

TEST_F(NaturalSky, CancelAfterApplyPutsTheWordsBack)
{
    FrontChart front;
    SetWords(front, kLayers, 0x3B, 0x60);
    ClickItem(4);  // natural sky off
    ClickItem(3);  // Apply
    ClickItem(2);  // Cancel
    DoNaturalSkyDialog();
    EXPECT_EQ(OptionWord(front.options, OPT_LAYERS), kLayers);
    EXPECT_EQ(OptionWord(front.options, OPT_NATURAL_SKY), 0x3Bu);
    EXPECT_EQ(OptionWord(front.options, OPT_HORIZON), 0x60u);
    EXPECT_EQ(front.chart.redrawReason, 2);
}

TEST_F(NaturalSky, CancelAloneChangesNothing)
{
    FrontChart front;
    SetWords(front, kLayers, 0x3B, 0x60);
    ClickItem(6);
    Key(27);
    DoNaturalSkyDialog();
    EXPECT_EQ(OptionWord(front.options, OPT_NATURAL_SKY), 0x3Bu);
    EXPECT_EQ(front.chart.redrawReason, 1);
}

TEST_F(NaturalSky, PartsTakeClicksOnlyWhileTheSkyIsShown)
{
    FrontChart front;
    SetWords(front, LAYER_STARS, 0, 0);
    ClickItem(5);  // inactive: nothing
    ClickItem(4);  // natural sky on: the parts come alive
    ClickItem(6);  // Moon Glow on
    ClickItem(1);  // OK
    DoNaturalSkyDialog();
    EXPECT_EQ(OptionWord(front.options, OPT_LAYERS), LAYER_STARS | LAYER_NATURAL_SKY);
    EXPECT_EQ(OptionWord(front.options, OPT_NATURAL_SKY), 0x8u);
    EXPECT_EQ(OptionWord(front.options, OPT_HORIZON), 0u);
}

TEST_F(NaturalSky, NoChartNoDialog)
{
    DoNaturalSkyDialog();  // returns at once: nothing waits for an answer
    EXPECT_EQ(FrontWindow(), nullptr);
}

}  // namespace
