#include "settings_world.h"

namespace {

std::string Entry(int i)
{
    const UInt8 *e = GetRecentSettings(i);
    return std::string(reinterpret_cast<const char *>(e + 1), e[0]);
}

FSSpec gPutReply;
bool gPutAnswer = true;
std::string gPutPrompt, gPutDefault;
bool gBannerAnswer = true;
const char *gBannerText = "";

bool DialogPutFile(const char *prompt, const char *defaultName, FSSpec *reply)
{
    gPutPrompt = prompt;
    gPutDefault = defaultName;
    *reply = gPutReply;
    return gPutAnswer;
}
bool DialogGetFile(FSSpec *reply)
{
    *reply = gPutReply;
    return gPutAnswer;
}
bool DialogEditBanner()
{
    if (gBannerAnswer) SetSettingsBanner(gBannerText);
    return gBannerAnswer;
}

}  // namespace

TEST_F(SettingsTest, RecentListKeepsTheNewestTwentyFour)
{
    AddRecentSettings("");
    EXPECT_EQ(CountRecentSettings(), 0);
    for (int i = 0; i < 30; ++i) AddRecentSettings(("/docs/" + std::to_string(i) + ".nlr").c_str());
    AddRecentSettings("/docs/29.nlr");  // the same document may stand twice
    EXPECT_EQ(CountRecentSettings(), 24);
    EXPECT_EQ(Entry(0), "/docs/29.nlr");
    EXPECT_EQ(Entry(1), "/docs/29.nlr");
    EXPECT_EQ(Entry(23), "/docs/7.nlr");
    EXPECT_EQ(GetRecentSettings(24), nullptr);
    EXPECT_EQ(GetRecentSettings(-1), nullptr);
    EXPECT_EQ(world.menuRebuilds, 31);
    // A path the entry cannot hold whole is not kept.
    AddRecentSettings(std::string(300, 'x').c_str());
    EXPECT_EQ(Entry(0), "/docs/29.nlr");
    ClearRecentSettings();
    EXPECT_EQ(CountRecentSettings(), 0);
}

TEST_F(SettingsTest, SaveOffersTheCurrentNameOnlyWhenItFits)
{
    struct Case {
        std::string name;
        const char *offered;
    } cases[] = {
        {"", "Untitled"},
        {"M31.nlr", "M31.nlr"},
        {std::string(30, 'a'), nullptr},
        {std::string(31, 'b'), "Untitled"},
        {std::string(40, 'c'), "Untitled"},
    };
    for (const Case &c : cases) {
        SetCurrentSettingsNameC(c.name.c_str());
        char out[32];
        DefaultSettingsName(out);
        EXPECT_EQ(std::string(out), c.offered ? c.offered : c.name);
    }
    EXPECT_STREQ(SaveSettingsPrompt(kSettingsObservingListOnly), "Save Observing List As:");
    EXPECT_STREQ(SaveSettingsPrompt(kSettingsOrbitsOnly), "Save Orbit Data As:");
    EXPECT_STREQ(SaveSettingsPrompt(kSettingsTelescope), "Save Telescope Settings As:");
    EXPECT_STREQ(SaveSettingsPrompt(kSettingsWithTime), "Save Settings As:");
}

TEST_F(SettingsTest, SaveSettingsAsAsksForTheBannerAndNamesTheDocument)
{
    SetSettingsDialogHooks({DialogPutFile, DialogGetFile, DialogEditBanner});
    gPutReply = UserSpec("Orion.nlr");
    gPutAnswer = true;

    // Cancelling the banner saves nothing.
    gBannerAnswer = false;
    SaveSettingsAs(kSettingsWithTime);
    EXPECT_TRUE(FileBytes("Orion.nlr").empty());
    EXPECT_EQ(gPutPrompt, "Save Settings As:");
    EXPECT_EQ(gPutDefault, "Untitled");

    gBannerAnswer = true;
    gBannerText = "Winter sky";
    SaveSettingsAs(kSettingsWithTime);
    std::vector<UInt8> doc = FileBytes("Orion.nlr");
    ASSERT_EQ(doc.size(), 4096u);
    EXPECT_STREQ(reinterpret_cast<const char *>(doc.data() + 3760), "Winter sky");
    EXPECT_EQ(CountRecentSettings(), 1);
    EXPECT_EQ(Entry(0), user + "/Orion.nlr");
    EXPECT_TRUE(world.HasPanelCall("invalidate 7"));

    // Saving with "Save without Banner" empties and hides it.
    gBannerText = "";
    world.panelCalls.clear();
    SaveSettingsAs(kSettingsWithTime);
    EXPECT_EQ(FileBytes("Orion.nlr")[3760], 0);
    EXPECT_TRUE(world.HasPanelCall("hide 7"));
    EXPECT_EQ(gPutDefault, "Orion.nlr");

    // Without the banner preference the banner is not saved.
    SetPreferenceWord(kPrefSettingsFlags, 0);
    SetSettingsBanner("old text");
    gBannerAnswer = false;
    SaveSettingsAs(kSettingsOrbitsOnly);
    EXPECT_EQ(gPutPrompt, "Save Orbit Data As:");
    EXPECT_EQ(FileBytes("Orion.nlr")[3760], 0);
    EXPECT_EQ(LE32(FileBytes("Orion.nlr"), 12), kSettingsOrbitsOnly);

    // A cancelled save dialog writes nothing.
    gPutAnswer = false;
    gPutReply = UserSpec("Other.nlr");
    SaveSettingsAs(kSettingsWithTime);
    EXPECT_TRUE(FileBytes("Other.nlr").empty());
}

TEST_F(SettingsTest, OpenReadsTheChosenDocumentAndListsIt)
{
    SetSettingsDialogHooks({DialogPutFile, DialogGetFile, DialogEditBanner});
    MakeChart("Saved", 0);
    SetSettingsBanner("About this file");
    Save(kSettingsWithTime, "chosen.nlr");
    ClearRecentSettings();
    world.charts.clear();

    // Offer to save first when the preference asks; "No" goes straight on.
    SetPreferenceWord(kPrefSettingsFlags, kSettingsSaveBeforeOpen);
    world.yesNoAnswer = false;
    gPutAnswer = true;
    gPutReply = UserSpec("chosen.nlr");
    OpenSettingsDocument();
    EXPECT_EQ(world.alerts, (std::vector<std::vector<SInt16>>{{kAlertSaveCurrentSettings}}));
    ASSERT_EQ(world.charts.size(), 1u);
    EXPECT_STREQ(world.charts[0]->chart.chartName, "Saved");
    EXPECT_TRUE(world.HasPanelCall("title 7 chosen.nlr"));
    ASSERT_EQ(CountRecentSettings(), 1);
    EXPECT_EQ(Entry(0), user + "/chosen.nlr");
    const UInt8 *name = GetCurrentSettingsName();
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(name + 1), name[0]), "chosen.nlr");

    // From the recent list: read again, the list is not reordered.
    AddRecentSettings("/nowhere/missing.nlr");
    world.charts.clear();
    OpenRecentSettings(1);
    EXPECT_EQ(world.charts.size(), 1u);
    EXPECT_EQ(Entry(0), "/nowhere/missing.nlr");
    world.alerts.clear();
    OpenRecentSettings(0);
    EXPECT_EQ(world.alerts, (std::vector<std::vector<SInt16>>{{kAlertUnableToOpen}}));
    OpenRecentSettings(5);  // an empty entry does nothing

    // A missing file and a file that is no settings document.
    world.alerts.clear();
    EXPECT_FALSE(OpenSettingsFile(UserSpec("absent.nlr")));
    PutFile(user + "/junk.nlr", std::vector<UInt8>(5000, 'j'));
    EXPECT_FALSE(OpenSettingsFile(UserSpec("junk.nlr")));
    EXPECT_EQ(world.alerts, (std::vector<std::vector<SInt16>>{{kAlertUnableToOpen}}));
    // The unreadable one is named, and what is kept is said.
    ASSERT_EQ(world.textAlerts.size(), 1u);
    EXPECT_EQ(world.textAlerts[0],
              "Unable to read settings file.\n" + SettingsReadErrorDetail((user + "/junk.nlr").c_str(), false));
    EXPECT_NE(world.textAlerts[0].find("settings in use are kept"), std::string::npos);
    EXPECT_EQ(CountRecentSettings(), 2);
}

TEST_F(SettingsTest, StartupReadsThePreferencesThenStartupDocument)
{
    // Nothing there: the main program opens its default chart.
    EXPECT_FALSE(OpenStartupSettings());
    EXPECT_FALSE(SettingsPreferencesLoaded());

    // A start-up document that comes with the program supplies the preferences too.
    MakeChart("Startup chart", 0);
    SetPreferenceWord(kPrefZoomFactor, 2222);
    std::vector<UInt8> startup = Save(kSettingsWithTime, "made.nlr");
    PutFile(data + "/Startup.nlr", startup);
    InitPreferences(*gPreferences);
    world.charts.clear();
    EXPECT_TRUE(OpenStartupSettings());
    EXPECT_EQ(PreferenceWord(kPrefZoomFactor), 2222);
    ASSERT_EQ(world.charts.size(), 1u);
    EXPECT_EQ(Entry(0), data + "/Startup.nlr");

    // With a preferences document, those preferences win; the user's own
    // Startup.nlr comes before the program's.
    SetPreferenceWord(kPrefZoomFactor, 3000);
    ASSERT_TRUE(SavePreferences());
    EXPECT_EQ(FileBytes("Preferences").size(), 4096u);
    world.charts.clear();
    MakeChart("User startup", 1);
    Save(kSettingsWithTime, "Startup.nlr");
    world.charts.clear();
    InitPreferences(*gPreferences);
    // A save killed in the last run left its temporary file; the start
    // removes it (and nothing else).
    PutFile(user + "/.LastSettings.nlr.Xy12Ab", std::vector<UInt8>(10, 1));
    PutFile(user + "/.LastSettings.nlr.keep", std::vector<UInt8>(10, 1));
    EXPECT_TRUE(OpenStartupSettings());
    EXPECT_NE(access((user + "/.LastSettings.nlr.Xy12Ab").c_str(), F_OK), 0);
    EXPECT_EQ(access((user + "/.LastSettings.nlr.keep").c_str(), F_OK), 0);
    EXPECT_TRUE(SettingsPreferencesLoaded());
    EXPECT_EQ(PreferenceWord(kPrefZoomFactor), 3000);
    ASSERT_EQ(world.charts.size(), 1u);
    EXPECT_STREQ(world.charts[0]->chart.chartName, "User startup");

    // A damaged start-up document is reported by its name and not counted
    // as read; the defaults stand.
    PutFile(user + "/Startup.nlr", std::vector<UInt8>(100, 0));
    world.alerts.clear();
    EXPECT_FALSE(OpenStartupSettings());
    EXPECT_TRUE(world.alerts.empty());
    ASSERT_EQ(world.textAlerts.size(), 1u);
    EXPECT_NE(world.textAlerts[0].find("Unable to read settings file.\n\xD2" + user + "/Startup.nlr\xD3"),
              std::string::npos)
        << world.textAlerts[0];
    EXPECT_NE(world.textAlerts[0].find("The default settings are used."), std::string::npos);
}

TEST_F(SettingsTest, QuitWritesLastSettingsOnlyWhenAsked)
{
    MakeChart("At quit", 0);
    SetPreferenceWord(kPrefSettingsFlags, 0);
    SaveLastSettings();
    EXPECT_TRUE(FileBytes("LastSettings.nlr").empty());
    SetPreferenceWord(kPrefSettingsFlags, kSettingsSaveAtQuit);
    rmdir(user.c_str());  // the user folder is made when first needed
    SaveLastSettings();
    std::vector<UInt8> doc = FileBytes("LastSettings.nlr");
    ASSERT_GT(doc.size(), 4096u);
    EXPECT_EQ(LE32(doc, 12), kSettingsWithTime);
    EXPECT_EQ(LE32(doc, 8), 1);
    EXPECT_EQ(CountRecentSettings(), 0);
    EXPECT_TRUE(world.textAlerts.empty());

    // A read-only folder: the quit says so, naming the file, and the old
    // document stays as it was.
    const std::string expected = "Unable to save settings file.\n\xD2" + user + "/LastSettings.nlr\xD3";
    chmod(user.c_str(), 0500);
    const bool readOnly = access(user.c_str(), W_OK) != 0;  // not so for root
    SaveLastSettings();
    chmod(user.c_str(), 0700);
    if (readOnly) {
        ASSERT_EQ(world.textAlerts.size(), 1u);
        EXPECT_EQ(world.textAlerts[0].rfind(expected, 0), 0u) << world.textAlerts[0];
        EXPECT_EQ(FileBytes("LastSettings.nlr"), doc);
    }
    // Whoever runs it: a folder standing where the document goes.
    world.textAlerts.clear();
    ASSERT_EQ(unlink((user + "/LastSettings.nlr").c_str()), 0);
    ASSERT_EQ(mkdir((user + "/LastSettings.nlr").c_str(), 0700), 0);
    SaveLastSettings();
    rmdir((user + "/LastSettings.nlr").c_str());
    ASSERT_EQ(world.textAlerts.size(), 1u);
    EXPECT_EQ(world.textAlerts[0].rfind(expected, 0), 0u) << world.textAlerts[0];
}

TEST_F(SettingsTest, BannerPanelClosesOnAClickWhenThePreferenceSaysSo)
{
    SettingFileInfoClick();
    EXPECT_FALSE(world.HasPanelCall("hide 7"));
    SetPreferenceWord(kPrefClickToClosePanel, 1);
    SettingFileInfoClick();
    EXPECT_TRUE(world.HasPanelCall("hide 7"));
}
