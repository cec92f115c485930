// The alerts on the headless screen: each layout with its ParamText texts,
// answered by key and by click.
#include <string>

#include "toolbox/dialog_items.h"
#include "toolbox/osutils.h"
#include "toolkit/alerts.h"
#include "toolkit/screendim.h"
#include "toolbox/gammaramp.h"
#include "ui_support.h"

using namespace tktest;

namespace {

std::string Param(int n) { return toolbox::dialogs::ParamTexts()[size_t(n)]; }

// Screen point of a local point of an alert.
Point AlertPoint(SInt16 alertID, SInt16 h, SInt16 v)
{
    ResourceBytes alrt = GetResourceBytes(FOUR_CHAR_CODE("ALRT"), alertID);
    auto word = [&](int i) { return SInt16((alrt.data[i] << 8) | alrt.data[i + 1]); };
    Rect bounds{word(0), word(2), word(4), word(6)};
    Rect placed = toolbox::AlertPosition(bounds);
    return Point{SInt16(placed.top + v), SInt16(placed.left + h)};
}

class Alerts : public ToolkitUITest {};

TEST_F(Alerts, TextsGoToTheirPlaces)
{
    Key(13);
    ErrorAlertIndexed(1);
    EXPECT_EQ(Param(0), "Please enter a numerical value.");
    EXPECT_EQ(Param(1), "");
    EXPECT_EQ(Param(2), "");

    Key(3);  // Enter
    ErrorAlertIndexed2(33, 34);
    EXPECT_EQ(Param(0), "Please enter an altitude in the range.");
    EXPECT_EQ(Param(1), "-500 meters to 10000 meters.");

    Key(13);
    CautionAlertIndexed(50);
    EXPECT_EQ(Param(0), "No object was found.");

    // A missing item gives an empty text; the alert still shows and answers.
    Key(13);
    ErrorAlertIndexed(500);
    EXPECT_EQ(Param(0), "");

    std::string longText(300, 'x');
    Key(13);
    NoteAlertCString(longText.c_str());
    EXPECT_EQ(Param(0).size(), 254u);
    Key(13);
    NoteAlertCString(nullptr);
    EXPECT_EQ(Param(0), "");

    const unsigned char first[] = "\x05"
                                  "First";
    const unsigned char second[] = "\x06"
                                   "Second";
    Key(13);
    ErrorAlertText2(first, second);
    EXPECT_EQ(Param(0), "First");
    EXPECT_EQ(Param(1), "Second");
    Key(13);
    ErrorAlertText(second);
    EXPECT_EQ(Param(0), "Second");
    EXPECT_EQ(Param(1), "");
}

TEST_F(Alerts, QuestionsAnswerByKeyAndClick)
{
    const struct {
        Boolean (*ask)(SInt16);
        SInt16 alertID;
    } kinds[] = {{ConfirmAlertIndexed, 404}, {YesNoAlertIndexed, 405}, {DeleteContinueAlertIndexed, 406}};
    for (const auto &k : kinds) {
        Key(13);
        EXPECT_TRUE(k.ask(52)) << k.alertID;
        Key(27);
        EXPECT_FALSE(k.ask(52)) << k.alertID;
        Key('.', host::kModControl);
        EXPECT_FALSE(k.ask(52)) << k.alertID;
    }
    EXPECT_EQ(Param(0), "Close the front sky chart window?");
    // A click on a button answers by that button: OK/Yes/Delete (item 1 at
    // 105, 270), Cancel/No/Continue (item 2 at 105, 180 or 170).
    for (const auto &k : kinds) {
        Point yes = AlertPoint(k.alertID, 305, 115 + (k.alertID == 406 ? 20 : 0));
        Click(yes.h, yes.v);
        EXPECT_TRUE(k.ask(52)) << k.alertID;
        Point no = AlertPoint(k.alertID, 215, 115 + (k.alertID == 406 ? 20 : 0));
        Click(no.h, no.v);
        EXPECT_FALSE(k.ask(52)) << k.alertID;
    }
    Point ok = AlertPoint(402, 335, 135);
    Click(ok.h, ok.v);
    ErrorAlertIndexed2(33, 34);
    // The enabled text of ALRT 401 ends the alert too.
    Point text = AlertPoint(401, 100, 30);
    Click(text.h, text.v);
    ErrorAlertIndexed(2);
    EXPECT_EQ(Param(0), "This value is too small.");
}

TEST_F(Alerts, NightVisionRampHalvesGreenAndBlueAtLevelFour)
{
    ASSERT_TRUE(DimScreen(1.0, 4));
    ScreenGammaRamp ramp;
    ASSERT_TRUE(GetScreenGammaRamp(&ramp));
    for (int i : {0, 64, 128, 255}) {
        // The presented frame keeps 8 bits of each level.
        UInt16 red = UInt16(65535.0 * (i + 1) / 256.0 + 0.5);
        EXPECT_EQ(ramp.red[i] >> 8, red >> 8) << i;
        EXPECT_EQ(ramp.green[i] >> 8, (red / 2) >> 8) << i;
        EXPECT_EQ(ramp.blue[i], ramp.green[i]) << i;
    }
    ASSERT_TRUE(DimScreen(1.0, 1));
    GetScreenGammaRamp(&ramp);
    EXPECT_EQ(ramp.green[255] >> 8, (4 * 65535 / 5) >> 8);
    EXPECT_TRUE(DimScreen(1.0, -4));  // a level that would divide by zero is bounded
    RestoreScreenGamma();
    GetScreenGammaRamp(&ramp);
    for (int i = 0; i < 256; i++) ASSERT_EQ(ramp.green[i], i * 257) << i;
    EXPECT_FALSE(Screen().GetColorTransform().active);
}

}  // namespace
