// Start-up on a headless screen: the global records, the start-up dialog in
// which the catalogues are opened, the About box, the system probe and the
// fatal start-up alert.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/preferences.h"
#include "app/shell_system.h"
#include "app/startup.h"
#include "catalog/hipparcos.h"
#include "chart/chart_options.h"
#include "host/headless_display.h"
#include "telescope/telescope_records.h"
#include "toolbox/devices.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/menus.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolbox/textedit.h"
#include "toolbox/windows.h"
#include "toolkit/colortable.h"
#include "toolkit/formatprefs.h"

#ifdef __SANITIZE_ADDRESS__
// The fatal alert ends the process with the program's resources in use, as
// the program does; the child that a death test makes has nothing to report.
extern "C" int __lsan_is_turned_off() { return std::getenv("NELVORA_ENDS_ON_PURPOSE") != nullptr; }
#endif

namespace {

// A screen that keeps the events injected into it until a given tick, so that
// a test can have the user click while a long piece of work is under way.
class LateEventsDisplay : public host::HeadlessDisplay {
public:
    LateEventsDisplay() : host::HeadlessDisplay(1024, 768) {}
    bool NextEvent(host::InputEvent &event, int timeoutMs) override
    {
        if (TickCount() < releaseTick_) return false;
        if (!snapshotPath_.empty()) {
            // What the user saw when the held events came.
            Snapshot(snapshotPath_);
            snapshotPath_.clear();
        }
        return host::HeadlessDisplay::NextEvent(event, timeoutMs);
    }
    void HoldUntil(UInt32 tick, const std::string &snapshotPath = "")
    {
        releaseTick_ = tick;
        snapshotPath_ = snapshotPath;
    }

private:
    UInt32 releaseTick_ = 0;
    std::string snapshotPath_;
};

LateEventsDisplay *gDisplay = nullptr;

void Click(int x, int y)
{
    host::InputEvent e;
    e.kind = host::InputEvent::MouseDown;
    e.x = x;
    e.y = y;
    e.button = 1;
    gDisplay->Inject(e);
    e.kind = host::InputEvent::MouseUp;
    gDisplay->Inject(e);
}

class Startup : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (gDisplay != nullptr) return;
        gDisplay = new LateEventsDisplay;
        SetHostDisplay(gDisplay);
        InitGraf(&qd.thePort);
        InitWindows();
        InitMenus();
        TEInit();
        InitDialogs(nullptr);
        ResetObjectColors();
    }
    void SetUp() override { ASSERT_GE(OpenProgramResFile(), 0); }
    // Closing the resource file frees what the test loaded from it.
    void TearDown() override { CloseResFile(CurResFile()); }
};

TEST_F(Startup, SystemVersionFromTheKernelRelease)
{
    const struct {
        const char *release;
        SInt32 code;
    } cases[] = {{"6.1.0-18-amd64", 601}, {"5.15.0", 515}, {"6.10.3-arch1", 610}, {"4.4", 404},
                 {"3.123", 399},          {"7", 0},        {"linux", 0},          {"", 0}};
    for (const auto &c : cases) EXPECT_EQ(SystemVersionFromRelease(c.release), c.code) << c.release;
    EXPECT_EQ(SystemVersionFromRelease(nullptr), 0);
    EXPECT_GT(ShellSystemVersion(), 0);  // this machine runs a kernel with a release

    char text[32];
    FormatSystemVersion(text, sizeof text, 601);
    EXPECT_STREQ(text, "Linux 6.1");
    FormatSystemVersion(text, sizeof text, 610);
    EXPECT_STREQ(text, "Linux 6.10");
    FormatSystemVersion(text, sizeof text, 0);
    EXPECT_STREQ(text, "Linux");
}

TEST_F(Startup, GlobalRecordsAreTheOnesTheFormattersRead)
{
    CPreferences *oldPrefs = gPreferences;
    CDocumentSettings *oldSettings = gDocumentSettings;
    CChartOptions *oldOptions = gGlobalChartOptions;
    CChartTarget *oldTarget = gGlobalChartTarget;
    CTelescopePrefs *oldTelescope = gTelescopePrefs;

    ASSERT_TRUE(AllocateGlobalBlocks());
    EXPECT_NE(gPreferences, oldPrefs);
    ASSERT_NE(gGlobalChartOptions, nullptr);
    ASSERT_NE(gGlobalChartTarget, nullptr);
    ASSERT_NE(gTelescopePrefs, nullptr);
    // The chart blocks hold their defaults from the allocation on.
    CChartOptions options;
    InitChartSettings(options);
    EXPECT_EQ(std::memcmp(&options, gGlobalChartOptions, sizeof options), 0);
    ResetAllSettings();
    // A change to the global preferences reaches the formatters.
    EXPECT_EQ(GetFormatPreferenceRecord(), gPreferences->words.data());
    SetPreferenceWord(kPrefClock, 2);
    LoadDateTimePrefs();
    EXPECT_EQ(gFormatPrefs.timeFormat, 2);
    EXPECT_EQ(DocumentSettingWord(kDocTimeStep), 31);

    delete gTelescopePrefs;
    delete gGlobalChartTarget;
    delete gGlobalChartOptions;
    delete gDocumentSettings;
    CPreferences *made = gPreferences;
    SetGlobalPreferences(oldPrefs);
    delete made;
    gDocumentSettings = oldSettings;
    gGlobalChartOptions = oldOptions;
    gGlobalChartTarget = oldTarget;
    gTelescopePrefs = oldTelescope;
}

TEST_F(Startup, ClicksDuringTheCatalogueStartupAreDropped)
{
    // The clicks arrive once the dialog has been up for half a second: while
    // the catalogues are being opened.
    for (int i = 0; i < 5; i++) Click(512, 384);
    for (int i = 0; i < 5; i++) Click(10, 700);
    gDisplay->HoldUntil(TickCount() + 30);
    ShowStartupDialog();
    gDisplay->HoldUntil(0);
    EXPECT_GT(HipparcosFilesOpen(), 0);
    EventRecord event;
    EXPECT_FALSE(GetNextEvent(mDownMask | mUpMask, &event));
    EXPECT_EQ(FrontWindow(), nullptr);
}

TEST_F(Startup, AboutBoxClosesOnAClick)
{
    // The click comes once the box has been drawn.
    Click(512, 384);
    const std::string shot = std::string(NELVORA_BINARY_DIR) + "/about_box.png";
    std::remove(shot.c_str());
    gDisplay->HoldUntil(TickCount() + 60, shot);
    DoAboutBox();
    gDisplay->HoldUntil(0);
    EXPECT_EQ(FrontWindow(), nullptr);
    FILE *f = std::fopen(shot.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    if (f != nullptr) std::fclose(f);
}

TEST_F(Startup, FatalAlertEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            host::InputEvent key;
            key.kind = host::InputEvent::KeyDown;
            key.key = host::kKeyReturn;
            key.text = '\r';
            gDisplay->Inject(key);
            setenv("NELVORA_ENDS_ON_PURPOSE", "1", 1);
            FatalStartupAlert(5);
        },
        ::testing::ExitedWithCode(1), "will not run on this computer. There is insufficient memory available.");
}

}  // namespace
