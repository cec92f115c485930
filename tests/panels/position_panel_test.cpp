// The Auto Identify switch is a word of the document settings, so a settings
// document saves it and reading another document (or a reset) replaces it.
#include <gtest/gtest.h>

#include "panels/position_panel.h"
#include "shell/preferences.h"

TEST(PositionPanel, AutoIdentifyFollowsTheDocumentSettings)
{
    InitDocumentSettings();
    EXPECT_FALSE(PositionTrackingOn());
    TogglePositionTracking();
    EXPECT_TRUE(PositionTrackingOn());
    EXPECT_EQ(DocumentSettingWord(kDocAutoIdentify), 1);
    // A document read with the switch off (its word written back) turns it off.
    SetDocumentSettingWord(kDocAutoIdentify, 0);
    EXPECT_FALSE(PositionTrackingOn());
    SetDocumentSettingWord(kDocAutoIdentify, 1);
    InitDocumentSettings();
    EXPECT_FALSE(PositionTrackingOn());
}
