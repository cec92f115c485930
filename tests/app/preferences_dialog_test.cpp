// The Preferences dialog driven by injected clicks and keys on the headless
// screen: pages, fields, validation, Use Defaults, Cancel, Save and the page
// kept from one opening to the next.
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "../toolkit/ui_support.h"
#include "shell/preferences.h"
#include "app/preferences_dialog.h"
#include "app/settings_commands.h"
#include "toolbox/dialog_items.h"
#include "toolkit/dialogutils.h"
#include "toolkit/formatprefs.h"
#include "toolkit/tabpanel.h"

using namespace tktest;

namespace {

class PreferencesDialog : public ToolkitUITest {
protected:
    void SetUp() override
    {
        ToolkitUITest::SetUp();
        saved_ = *gPreferences;
        InitPreferences(*gPreferences);
        // Where the dialog opens: it is centred the same way every time.
        DialogPtr d = GetNewDialog(580, nullptr, reinterpret_cast<WindowPtr>(-1));
        ASSERT_NE(d, nullptr);
        CenterWindowOnScreen(d);
        SetPort(d);
        origin_ = Global(0, 0);
        DisposeDialog(d);
        // The tabs stand where the tab strip puts them in the dialog's tab area.
        const char *const labels[] = {"", "Chart", "Settings", "Time", "Angle", "Units"};
        const SInt16 widths[] = {0, 70, 80, 70, 70, 70};
        Rect area{8, 8, 384, 512};
        InitTabPanel(&tabs_, nullptr, &area, 5, 1, 7, labels, widths, nullptr);
    }
    void TearDown() override
    {
        *gPreferences = saved_;
        LoadDateTimePrefs();
        ToolkitUITest::TearDown();
    }
    void ClickLocal(SInt16 h, SInt16 v) { Click(origin_.h + h, origin_.v + v); }
    // The middle of an item's rectangle in a page's DITL (top, left, bottom, right).
    void ClickRect(SInt16 top, SInt16 left, SInt16 bottom, SInt16 /*right*/)
    {
        ClickLocal(SInt16(left + 8), SInt16((top + bottom) / 2));
    }
    void ClickTab(SInt16 page)
    {
        Rect t;
        GetTabRect(&tabs_, page, &t);
        ClickLocal(SInt16((t.left + t.right) / 2), SInt16(t.top + 8));
    }
    static void Type(const std::string &text)
    {
        for (char c : text) Key(uint32_t(static_cast<unsigned char>(c)));
    }
    static void SelectAllAndType(const std::string &text)
    {
        // The field already holds its text selected: typing replaces it.
        Type(text);
    }
    static SInt32 Pref(SInt16 offset) { return PreferenceWord(offset); }

    CPreferences saved_{};
    Point origin_{};
    CTabPanel tabs_{};
};

TEST_F(PreferencesDialog, ChangesOnSeveralPagesAreKeptByOK)
{
    ClickTab(kPrefsPageChart);
    SelectAllAndType("1.25");  // the zoom field is selected on the Chart page
    Key(9);                    // to the trail points
    Type("8000");
    ClickRect(172, 32, 188, 290);  // "Limit Animation Speed"
    ClickTab(kPrefsPageTime);
    ClickRect(76, 36, 92, 230);     // "24 hour"
    ClickRect(142, 276, 158, 486);  // "Year/Day/Month"
    ClickTab(kPrefsPageUnits);
    ClickRect(174, 344, 190, 490);  // "Fahrenheit"
    Key(13);
    EXPECT_EQ(DoPreferencesDialog(), 1);
    EXPECT_EQ(Pref(kPrefZoomFactor), 1250);
    EXPECT_EQ(Pref(kPrefMaxTrailPoints), 8000);
    EXPECT_EQ(Pref(kPrefLimitAnimationSpeed), 1);
    EXPECT_EQ(Pref(kPrefDynamicScrolling), 1);  // untouched switches keep their values
    EXPECT_EQ(Pref(kPrefClock), 2);
    EXPECT_EQ(Pref(kPrefDateOrder), 5);
    EXPECT_EQ(Pref(kPrefTemperatureUnits), 2);
    EXPECT_EQ(Pref(kPrefMoonDistanceUnits), 1);
    EXPECT_EQ(Pref(kPrefWord64), 10);
    EXPECT_EQ(Pref(kPrefAutoUpdateCopy), 6);
    // The formatters follow the new clock and date order at once.
    EXPECT_EQ(gFormatPrefs.timeFormat, 2);
    EXPECT_EQ(gFormatPrefs.dateOrder, 5);
}

TEST_F(PreferencesDialog, CancelKeepsThePreferences)
{
    const CPreferences before = *gPreferences;
    ClickTab(kPrefsPageChart);
    SelectAllAndType("2.5");
    ClickTab(kPrefsPageSettings);
    ClickRect(298, 24, 314, 496);  // "Confirm before closing any sky chart."
    ClickTab(kPrefsPageAngle);
    ClickRect(52, 344, 68, 490);  // right ascension in decimal degrees
    Key(27);
    EXPECT_EQ(DoPreferencesDialog(), 2);
    EXPECT_EQ(gPreferences->words, before.words);
}

TEST_F(PreferencesDialog, ABadFieldKeepsTheDialogOpenOnIt)
{
    struct Case {
        int tabs;  // Tab presses from the zoom field to the field
        const char *bad;
        const char *alert;
        const char *good;
        SInt16 offset;
        SInt32 stored;
    };
    const Case cases[] = {
        {0, "1.0", "This value is out of range.", "3.0", kPrefZoomFactor, 3000},
        {0, "x1.25", "This value is not valid.", "1.25", kPrefZoomFactor, 1250},
        {0, "3.02", "This value is out of range.", "3.01", kPrefZoomFactor, 3010},
        {1, "3999", "This value is out of range.", "20000", kPrefMaxTrailPoints, 20000},
        {1, "", "This value is not valid.", "4000", kPrefMaxTrailPoints, 4000},
        {2, "0", "This value is out of range.", "120", kPrefAutoUpdateTime, 120},
        {2, "121", "This value is out of range.", "1", kPrefAutoUpdateTime, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bad);
        InitPreferences(*gPreferences);
        ClickTab(kPrefsPageChart);
        for (int i = 0; i < c.tabs; i++) Key(9);
        if (c.bad[0] == 0) Key(8);  // the selected text deleted
        Type(c.bad);
        Key(13);       // OK: refused
        Key(13);       // the alert's OK
        Type(c.good);  // the bad field is selected again
        Key(13);
        EXPECT_EQ(DoPreferencesDialog(), 1);
        EXPECT_EQ(toolbox::dialogs::ParamTexts()[0], c.alert);
        EXPECT_EQ(Pref(c.offset), c.stored);
    }
}

TEST_F(PreferencesDialog, ABadFieldAlsoHoldsThePage)
{
    ClickTab(kPrefsPageChart);
    SelectAllAndType("9");
    ClickTab(kPrefsPageUnits);  // refused: the Chart page stays
    Key(13);                    // the alert
    Type("2");                  // the zoom field is selected again
    ClickTab(kPrefsPageUnits);
    ClickRect(54, 344, 70, 490);  // Moon distances in miles
    Key(13);
    EXPECT_EQ(DoPreferencesDialog(), 1);
    EXPECT_EQ(toolbox::dialogs::ParamTexts()[0], "This value is out of range.");
    EXPECT_EQ(Pref(kPrefZoomFactor), 2000);
    EXPECT_EQ(Pref(kPrefMoonDistanceUnits), 2);
    EXPECT_EQ(PreferencesDialogPage(), kPrefsPageUnits);
}

TEST_F(PreferencesDialog, UseDefaults)
{
    SetSettingsWord(gPreferences->words, kPrefZoomFactor, 2000);
    SetSettingsWord(gPreferences->words, kPrefClock, 2);
    SetSettingsWord(gPreferences->words, kPrefSettingsFlags, kSettingsConfirmClose);
    SetSettingsWord(gPreferences->words, kPrefRAFormat, 4);
    const CPreferences changed = *gPreferences;
    // Use Defaults, then Cancel: nothing changes.
    ClickTab(kPrefsPageTime);
    ClickRect(352, 24, 372, 134);  // "Use Defaults"
    Key(27);
    EXPECT_EQ(DoPreferencesDialog(), 2);
    EXPECT_EQ(gPreferences->words, changed.words);
    // Use Defaults, then OK on the Chart page: every word is its default.
    ClickTab(kPrefsPageChart);
    ClickRect(352, 24, 372, 134);
    Key(13);
    EXPECT_EQ(DoPreferencesDialog(), 1);
    CPreferences defaults;
    InitPreferences(defaults);
    EXPECT_EQ(gPreferences->words, defaults.words);
}

TEST_F(PreferencesDialog, ReopensOnTheLastPage)
{
    ClickTab(kPrefsPageAngle);
    Key(27);
    DoPreferencesDialog();
    EXPECT_EQ(PreferencesDialogPage(), kPrefsPageAngle);
    // No tab clicked: a click on the Angle page's declination row works at once.
    ClickRect(103, 344, 119, 490);  // declination "DD.DDDD°"
    Key(13);
    EXPECT_EQ(DoPreferencesDialog(), 1);
    EXPECT_EQ(Pref(kPrefDecFormat), 4);
    EXPECT_EQ(PreferencesDialogPage(), kPrefsPageAngle);
}

TEST_F(PreferencesDialog, SettingsFlagsCursorAndSave)
{
    char tmpl[] = "/tmp/nelvora_prefs_XXXXXX";
    const std::string user = mkdtemp(tmpl);
    setenv("NELVORA_USER_DIR", user.c_str(), 1);
    // A damaged document's value that no button stands for is kept.
    SetSettingsWord(gPreferences->words, kPrefVelocityUnits, 7);
    ClickTab(kPrefsPageSettings);
    ClickRect(34, 24, 50, 496);    // banner off
    ClickRect(298, 24, 314, 496);  // confirm closing on
    ClickTab(kPrefsPageChart);
    // Cursor 5: second row, second cell of the picker (cells inside the item inset by 2 and 8).
    ClickLocal(342 + 2 + 32 + 16, 168 + 8 + 32 + 16);
    ClickTab(kPrefsPageUnits);
    ClickRect(352, 252, 372, 322);  // "Save"
    EXPECT_EQ(DoPreferencesDialog(), 3);
    const SInt32 flags = kSettingsMaximizeChart | kSettingsPanelPositions | kSettingsConfirmClose;
    EXPECT_EQ(Pref(kPrefSettingsFlags), flags);
    EXPECT_EQ(Pref(kPrefChartCursor), 5);
    EXPECT_EQ(Pref(kPrefVelocityUnits), 7);
    // The preferences document holds them.
    struct stat st;
    EXPECT_EQ(stat((user + "/" + kPreferencesFileName).c_str(), &st), 0);
    InitPreferences(*gPreferences);
    EXPECT_TRUE(LoadPreferences());
    EXPECT_EQ(Pref(kPrefSettingsFlags), flags);
    EXPECT_EQ(Pref(kPrefChartCursor), 5);
    unsetenv("NELVORA_USER_DIR");
    std::system(("rm -rf " + user).c_str());
}

}  // namespace
