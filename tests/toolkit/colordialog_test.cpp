// The Colour dialog driven by injected clicks and keys.
#include "toolkit/colordialog.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "ui_support.h"

using namespace tktest;

namespace {

class ColorDialog : public ToolkitUITest {
protected:
    void SetUp() override
    {
        ToolkitUITest::SetUp();
        saved_ = gColorTable;
        // Where the dialog opens: it is placed the same way every time.
        DialogPtr d = GetNewDialog(620, nullptr, reinterpret_cast<WindowPtr>(-1));
        ASSERT_NE(d, nullptr);
        CenterWindowOnScreen(d);  // as the dialog places itself
        SetPort(d);
        origin_ = Global(0, 0);
        DisposeDialog(d);
    }
    void TearDown() override
    {
        gColorTable = saved_;
        ToolkitUITest::TearDown();
    }
    void ClickLocal(SInt16 h, SInt16 v)
    {
        Down(origin_.h + h, origin_.v + v);
        Up(origin_.h + h, origin_.v + v);
    }
    static bool Same(const RGBColor &a, const RGBColor &b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    CColorTable saved_;
    Point origin_{};
};

TEST_F(ColorDialog, SwatchThenOKKeepsTheColour)
{
    RGBColor before;
    GetColorEntry(&before, 100);
    ClickLocal(17 + 18 * 15 + 8, 32 + 8);  // swatch 15, red, for "Day Background Sky"
    Key(13);
    EXPECT_EQ(DoColorDialog(1, 1), 1);
    RGBColor after;
    GetColorEntry(&after, 100);
    EXPECT_TRUE(Same(after, PaletteColor(15)));
    EXPECT_FALSE(Same(after, before));
}

TEST_F(ColorDialog, CancelPutsTheColoursBack)
{
    RGBColor before;
    GetColorEntry(&before, 100);
    ClickLocal(17 + 18 * 16 + 8, 32 + 8);
    Key(27);
    DoColorDialog(1, 1);
    RGBColor after;
    GetColorEntry(&after, 100);
    EXPECT_TRUE(Same(after, before));
}

int gRedraws = 0;
void CountRedraw() { gRedraws++; }

TEST_F(ColorDialog, CancelAfterApplyUndoesTheAppliedColours)
{
    RGBColor before;
    GetColorEntry(&before, 100);
    SetColorChangeRedrawProc(CountRedraw);
    gRedraws = 0;
    ClickLocal(17 + 18 * 16 + 8, 32 + 8);  // swatch 16, green
    ClickLocal(395, 374);                  // Apply
    Key(27);
    DoColorDialog(1, 1);
    SetColorChangeRedrawProc(nullptr);
    RGBColor after;
    GetColorEntry(&after, 100);
    EXPECT_TRUE(Same(after, before));
    // Once for Apply, once more for the Cancel that undid it.
    EXPECT_EQ(gRedraws, 2);
}

TEST_F(ColorDialog, TabsAndTheLastPlace)
{
    // The third tab ("Grids/Lines"): its first item is entry 150.
    EXPECT_EQ(ColorTabFirstEntry(3), 150);
    EXPECT_EQ(ColorTabEntryCount(5), 24);
    EXPECT_EQ(ColorTabEntryCount(6), 0);
    Key(13);
    EXPECT_EQ(DoColorDialog(3, 2), 3);
    // A tab below 1 opens where the dialog closed last.
    Key(13);
    EXPECT_EQ(DoColorDialog(0, 0), 3);
}

}  // namespace
