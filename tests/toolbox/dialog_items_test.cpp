#include "toolbox/dialog_items.h"

#include <gtest/gtest.h>

using namespace toolbox::dialogs;

namespace {

std::vector<UInt8> Alert401Items()
{
    // 1 button "OK" (90, 300, 110, 370); 2 static text "^0" (14, 60, 78, 360).
    return {0x00, 0x01,  // two items
            0,    0,    0, 0, 0, 90, 1, 44, 0, 110, 1, 114, 4, 2, 'O', 'K',
            0,    0,    0, 0, 0, 14, 0, 60, 0, 78,  1, 104, 8, 2, '^', '0'};
}

}  // namespace

TEST(DialogItems, DitlIsReadWithTypesRectanglesAndTexts)
{
    auto b = Alert401Items();
    auto items = ParseDITL(b.data(), b.size());
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].type, ctrlItem + btnCtrl);
    EXPECT_EQ((*items)[0].text, "OK");
    EXPECT_EQ((*items)[0].rect.top, 90);
    EXPECT_EQ((*items)[0].rect.right, 370);
    EXPECT_EQ((*items)[1].type, statText);
    EXPECT_EQ((*items)[1].text, "^0");
    // Every shorter prefix is refused rather than read past its end.
    for (size_t n = 0; n < b.size(); ++n) EXPECT_FALSE(ParseDITL(b.data(), n)) << n;
}

TEST(DialogItems, BuiltListsReadBackAndOddTextsArePadded)
{
    std::vector<ItemTemplate> in(3);
    in[0] = {Rect{1, 2, 3, 4}, UInt8(editText), "odd", 0};
    in[1] = {Rect{5, 6, 7, 8}, UInt8(ctrlItem + resCtrl | itemDisable), "", 1008};
    in[2] = {Rect{9, 10, 11, 12}, UInt8(userItem), "", 0};
    auto bytes = BuildDITL(in);
    auto out = ParseDITL(bytes.data(), bytes.size());
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), 3u);
    EXPECT_EQ((*out)[0].text, "odd");
    EXPECT_EQ((*out)[1].resourceID, 1008);
    EXPECT_EQ((*out)[1].type & itemDisable, itemDisable);
    EXPECT_EQ((*out)[2].rect.left, 10);
}

TEST(DialogItems, DlogAlrtAndCntlTemplates)
{
    // DLOG 460: (100, 100, 200, 350), procID 1, visible, no go-away, refCon 0, DITL 460, "Print".
    std::vector<UInt8> dlog = {0, 100, 0, 100, 0, 200,  1, 94,  0,   1,   1,   0,   0,    0,
                               0, 0,   0, 0,   1, 0xCC, 5, 'P', 'r', 'i', 'n', 't', 0x30, 0x0A};
    auto d = ParseDLOG(dlog.data(), dlog.size());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->procID, 1);
    EXPECT_EQ(d->itemsID, 460);
    EXPECT_EQ(d->title, "Print");
    EXPECT_EQ(d->position, 0x300A);
    EXPECT_FALSE(ParseDLOG(dlog.data(), 20));

    std::vector<UInt8> alrt = {0, 100, 0, 160, 0, 225, 2, 48, 1, 145, 0x55, 0x55};
    auto a = ParseALRT(alrt.data(), alrt.size());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->itemsID, 401);
    EXPECT_EQ(a->stages, 0x5555);

    std::vector<UInt8> cntl = {0, 10, 0, 20,  0, 30, 0, 220, 0, 1,   255, 0,   0,  120,
                               1, 44, 3, 240, 0, 0,  0, 7,   4, 'M', 'o', 'd', 'e'};
    auto c = ParseCNTL(cntl.data(), cntl.size());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->procID, 1008);
    EXPECT_EQ(c->min, 300);
    EXPECT_EQ(c->max, 120);
    EXPECT_EQ(c->refCon, 7);
    EXPECT_EQ(c->title, "Mode");
}

TEST(DialogItems, ParamTextSubstitutesItsFourTexts)
{
    ParamTexts() = {"one", "two", "", "four"};
    EXPECT_EQ(SubstituteParams("^0 and ^1^2 ^3 ^4 ^"), "one and two four ^4 ^");
    ParamTexts()[0] = std::string(300, 'x');
    EXPECT_EQ(SubstituteParams("^0").size(), 255u);
    ParamTexts() = {};
}

TEST(DialogItems, AlertStagesAdvanceForTheSameAlertOnly)
{
    // 0x5555: every stage drawn, item 1 the default, one beep.
    for (int s = 0; s < 4; ++s) {
        AlertStage st = DecodeAlertStage(0x5555, s);
        EXPECT_EQ(st.defaultItem, 1);
        EXPECT_TRUE(st.drawn);
        EXPECT_EQ(st.sounds, 1);
    }
    // Stage 1 silent and not drawn, stage 2 with item 2 the default and two beeps.
    EXPECT_FALSE(DecodeAlertStage(0x00E0, 0).drawn);
    AlertStage second = DecodeAlertStage(0x00E0, 1);
    EXPECT_EQ(second.defaultItem, 2);
    EXPECT_EQ(second.sounds, 2);
    ResetAlertStageCount();
    EXPECT_EQ(NextAlertStage(401), 0);
    EXPECT_EQ(NextAlertStage(401), 1);
    EXPECT_EQ(NextAlertStage(401), 2);
    EXPECT_EQ(NextAlertStage(401), 3);
    EXPECT_EQ(NextAlertStage(401), 3);
    EXPECT_EQ(NextAlertStage(402), 0);
    EXPECT_EQ(NextAlertStage(401), 0);
    ResetAlertStageCount();
}
