#include "tests/telescope/telescope_fixture.h"

#include "chart/sky_chart.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "telescope/lx200.h"
#include "telescope/lx200_sequence.h"
#include "telescope/telescope_panel.h"
#include "chart/chart_target.h"
#include "tests/telescope/shown_windows.h"
#include "toolbox/events.h"
#include "toolkit/idle_due.h"

#include <chrono>
#include <thread>

#include <cstring>
#include <vector>

namespace {

// An LX200 hand controller: answers set commands '1', slews with `slewReply`,
// queries with the position texts, stays silent when told to.
struct LX200Sim {
    std::string pending;
    std::string ra = "12:30:30#";
    std::string dec = "+45\xDF"
                      "30:36#";
    char slewReply = '0';
    bool silent = false;

    std::string operator()(const std::string &chunk)
    {
        std::string out;
        pending += chunk;
        size_t end;
        while ((end = pending.find('#', 1)) != std::string::npos) {
            std::string cmd = pending.substr(0, end + 1);
            pending.erase(0, end + 1);
            if (silent) continue;
            if (cmd == "#:GR#") out += ra;
            else if (cmd == "#:GD#") out += dec;
            else if (cmd == "#:MS#") out += slewReply;
            else if (cmd == "#:CM#") out += " M31 EX GAL MAG 3.5 SZ178.0'#";
            else if (cmd.rfind("#:S", 0) == 0) out += '1';
        }
        return out;
    }
};

using LX200 = TelescopeTest;

TEST_F(LX200, FormattingPositions)
{
    CTelCon low{};
    low.telCon = 1;
    low.hpMode = 1;
    CTelCon high = low;
    high.hpMode = 2;
    CTelCon sky = high;
    sky.telCon = kConSkySensor;
    char buf[32];
    struct {
        const CTelCon *state;
        bool isRA;
        SInt32 value;
        const char *text;
    } cases[] = {
        // 23h 59m 59.9s rounds into the next hour, which wraps to 00.
        {&low, true, 359999583, "#:Sr00:00.0#"},
        {&low, true, 82625000, "#:Sr05:30.5#"},
        {&low, true, -15000000, "#:Sr23:00.0#"},
        {&high, true, 187625000, "#:Sr12:30:30#"},
        {&high, true, 187624000, "#:Sr12:30:30#"},
        // High precision sends the real seconds.
        {&high, true, 83820833, "#:Sr05:35:17#"},
        {&high, true, 359999999, "#:Sr00:00:00#"},
        {&high, false, -5391111, "#:Sd-05*23*28#"},
        {&high, false, 89999999, "#:Sd+90*00*00#"},
        {&sky, true, 187625000, "#:Sr 12:30:30#"},
        // -0.1 arcminute keeps its sign.
        {&low, false, -1667,
         "#:Sd-00\xDF"
         "00#"},
        {&low, false, 45510000,
         "#:Sd+45\xDF"
         "31#"},
        {&low, false, 89999999,
         "#:Sd+90\xDF"
         "00#"},
        {&low, false, 100000000,
         "#:Sd+80\xDF"
         "00#"},
        {&high, false, -45500000, "#:Sd-45*30*00#"},
        {&sky, false, 10000000, "#:Sd +10*00*00#"},
    };
    for (auto c : cases) {
        int n = c.isRA ? FormatLX200RA(c.state, c.value, buf) : FormatLX200Dec(c.state, c.value, buf);
        EXPECT_EQ(std::string(buf), c.text) << c.value;
        EXPECT_EQ(n, int(std::strlen(c.text)));
    }
}

TEST_F(LX200, ParsingReplies)
{
    struct {
        const char *text;
        bool dec;
        SInt16 hp;
        int ok;
        SInt32 value;
    } cases[] = {
        {"+45\xDF"
         "30:36#",
         true, 2, 1, 45510000},
        {"-45\xDF"
         "30:36#",
         true, 2, 1, -45510000},
        {"+45\xDF"
         "30#",
         true, 1, 1, 45500000},
        {"+45\xDF"
         "30#",
         true, 2, 0, 0},
        {"+4x\xDF"
         "30#",
         true, 1, 0, 0},
        {"12:30:30#", false, 2, 1, 187625000},
        {"05:30.5#", false, 1, 1, 82625000},
        {"05:30.5#", false, 2, 0, 0},
        {"12:30:30#", false, 1, 0, 0},
        {"12:30", false, 2, 0, 0},
        {"", false, 1, 0, 0},
    };
    for (auto c : cases) {
        SInt32 v = 0;
        int ok = c.dec ? ParseLX200Dec(c.text, c.hp, &v) : ParseLX200RA(c.text, c.hp, &v);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST_F(LX200, SiteAndClockCommands)
{
    char buf[32];
    FormatLX200Date(1999, 12, 31, buf);
    EXPECT_STREQ(buf, "#:SC12/31/99#");
    FormatLX200Date(2005, 3, 7, buf);
    EXPECT_STREQ(buf, "#:SC03/07/05#");
    // One rule for the site and the clock: whole hours, or tenths of an hour
    // for the half-hour and three-quarter zones.
    struct {
        SInt32 minutes;
        const char *text;
    } zones[] = {{480, "#:SG+08#"},   {-300, "#:SG-05#"},   {0, "#:SG+00#"},    {-330, "#:SG-05.5#"},
                 {570, "#:SG+09.5#"}, {-345, "#:SG-05.8#"}, {-30, "#:SG-00.5#"}};
    for (auto z : zones) {
        FormatLX200Zone(z.minutes, buf);
        EXPECT_STREQ(buf, z.text) << z.minutes;
    }
    FormatLX200Longitude(-122500000, buf);  // 122.5 degrees west
    EXPECT_STREQ(buf, "#:Sg122*30#");
    FormatLX200Longitude(10999999, buf);  // east: 349 degrees west, minutes carried
    EXPECT_STREQ(buf, "#:Sg349*00#");
    FormatLX200Latitude(-33870000, buf);
    EXPECT_STREQ(buf, "#:St-33\xDF"
                      "52#");
}

TEST_F(LX200, PollParsesOnlyBeyondTwentyBytes)
{
    PtyController pty;
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(Connect(pty, kConMeadeLX200));
    gTelCon->hpMode = 2;
    pty.clearReceived();

    // 20 bytes waiting: the poll only asks.
    pty.send("12:30:30#+45\xDF"
             "30:36#x");
    ASSERT_TRUE(pty.waitPending(20));
    PollLX200(gTelCon);
    EXPECT_TRUE(pty.waitReceived(5));
    EXPECT_EQ(pty.received(), "#:GR#");
    EXPECT_EQ(gTelCon->RTnow, 0);

    // 21: it reads. The RA before the first '#' is not taken; the Dec after it is.
    pty.send("y");
    ASSERT_TRUE(pty.waitPending(21));
    PollLX200(gTelCon);
    EXPECT_EQ(gTelCon->RTnow, 0);
    EXPECT_EQ(gTelCon->DTnow, 45510000);
    long left = 0;
    SerialBytesAvailable(&left);
    EXPECT_EQ(left, 0);

    // A stream of answers: both coordinates after '#'s.
    pty.send("#12:30:30#-10\xDF"
             "00:00#05:00:00#");
    ASSERT_TRUE(pty.waitPending(29));
    PollLX200(gTelCon);
    EXPECT_EQ(gTelCon->RTnow, 187625000);
    EXPECT_EQ(gTelCon->DTnow, -10000000);
    EXPECT_EQ(gTelCon->RTlast, 0);
    EXPECT_EQ(gTelCon->DTlast, 45510000);
}

TEST_F(LX200, PollingFollowsTheTelescope)
{
    LX200Sim sim;
    PtyController pty(std::ref(sim));
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(Connect(pty, kConMeadeLX200));
    gTelCon->hpMode = 2;
    // A wide chart that tracks, with the telescope's outlines: it is centred
    // on each position the polls read.
    RegisteredChart wide(false);
    SetOptionWord(wide.tc->options, OPT_LAYERS, OptionWord(wide.tc->options, OPT_LAYERS) | LAYER_TELESCOPE);
    SetTargetWord(wide.tc->target, TARGET_TRACKING, 1);
    wide.chart().fieldClass = 50;
    ASSERT_TRUE(PtyController::WaitFor(
        [&] {
            PollLX200(gTelCon);
            return gTelCon->RTnow == 187625000 && gTelCon->DTnow == 45510000;
        },
        5000));
    SInt32 ra = 0, dec = 0;
    GetChartCenterRADec(wide.chart(), ra, dec);
    EXPECT_NEAR(ra, 187625000, 2000);
    EXPECT_NEAR(dec, 45510000, 2000);
    EXPECT_EQ(alerts.Count(), 0);
}

TEST_F(LX200, GoToSendsTheSequenceAndKeepsTheOldPosition)
{
    LX200Sim sim;
    PtyController pty(std::ref(sim));
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(Connect(pty, kConMeadeLX200));
    gTelCon->hpMode = 1;
    gTelCon->RTnow = 1000;
    gTelCon->DTnow = 2000;
    pty.clearReceived();
    SlewLX200(gTelCon, 82625000, -1667);
    FinishTelescopeSequence();
    EXPECT_EQ(pty.received(), "#:Q##:Sr05:30.5##:Sd-00\xDF"
                              "00##:MS#");
    EXPECT_EQ(gTelCon->RTslew, 1000);
    EXPECT_EQ(gTelCon->DTslew, 2000);
    EXPECT_EQ(alerts.Count(), 0);
}

TEST_F(LX200, RefusedSlewIsReportedOnlyWithConfirmations)
{
    LX200Sim sim;
    sim.slewReply = '1';
    PtyController pty(std::ref(sim));
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(Connect(pty, kConMeadeLX200));
    SlewLX200(gTelCon, 0, 0);
    FinishTelescopeSequence();
    EXPECT_EQ(alerts.Count(), 0);
    SetTelPref(USE_NIGHTCOLORS, kTelConfirmCommands);
    SlewLX200(gTelCon, 0, 0);
    FinishTelescopeSequence();
    EXPECT_EQ(alerts.Last(), AlertDesk::AlertString(kTelAlertCannotSlew));
    EXPECT_EQ(alerts.LastSecond(), AlertDesk::AlertString(kTelAlertBelowHorizon));
}

// The go-to is a sequence the poll advances: starting it and every poll
// return at once, a silent controller ends it with the message at its
// deadline, and a slow one that answers within the deadline is waited for.
TEST_F(LX200, SequencesAdvanceFromThePollWithinTheirDeadlines)
{
    using Clock = std::chrono::steady_clock;
    LX200Sim sim;
    sim.silent = true;
    PtyController pty(std::ref(sim));
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(Connect(pty, kConMeadeLX200));
    pty.clearReceived();
    auto start = Clock::now();
    SlewLX200(gTelCon, 0, 0);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100)) << "starting a go-to does not wait";
    EXPECT_TRUE(TelescopeSequenceRunning());
    auto longest = Clock::duration::zero();
    while (TelescopeSequenceRunning() && Clock::now() - start < std::chrono::seconds(10)) {
        auto before = Clock::now();
        const int shown = alerts.Count();
        PollTelescope();
        // The poll that puts up the silent controller's alert waits for the user.
        if (alerts.Count() == shown) longest = std::max(longest, Clock::now() - before);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto spent = Clock::now() - start;
    EXPECT_FALSE(TelescopeSequenceRunning());
    EXPECT_LT(longest, std::chrono::milliseconds(60)) << "no poll waits on the controller";
    // The first set command's deadline: 20 ticks, then 120 for the answer.
    EXPECT_GT(spent, std::chrono::milliseconds(2200));
    EXPECT_LT(spent, std::chrono::milliseconds(4000));
    EXPECT_EQ(alerts.Last(), kTelSilentMessage);
    EXPECT_EQ(pty.received().find("#:MS#"), std::string::npos) << "no slew after an unanswered set command";

    // A controller that takes a second over each answer is waited for.
    pty.setHandler([](const std::string &chunk) {
        if (chunk.find("#:S") == std::string::npos && chunk.find("#:MS#") == std::string::npos) return std::string();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        return std::string(chunk.find("#:MS#") != std::string::npos ? "0" : "1");
    });
    alerts.Reset();
    pty.clearReceived();
    SlewLX200(gTelCon, 82625000, 0);
    start = Clock::now();
    while (TelescopeSequenceRunning() && Clock::now() - start < std::chrono::seconds(15)) {
        PollTelescope();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(TelescopeSequenceRunning());
    EXPECT_EQ(alerts.Count(), 0);
    EXPECT_EQ(pty.received(), "#:Q##:Sr05:30.5##:Sd+00\xDF"
                              "00##:MS#");
}

// While a sequence runs and when it has ended, the poll keeps the main loop
// awake: the position queries resume without waiting for input.
TEST_F(LX200, PollKeepsTheLoopAwakeThroughASequence)
{
    LX200Sim sim;
    PtyController pty(std::ref(sim));
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(Connect(pty, kConMeadeLX200));
    SlewLX200(gTelCon, 0, 0);
    while (TelescopeSequenceRunning()) {
        BeginIdlePass();
        PollTelescope();
        EXPECT_NE(IdleSleepTicks(), kSleepUntilInput);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    BeginIdlePass();
    PollTelescope();
    EXPECT_LE(IdleSleepTicks(), 6u) << "the next poll is due at once";
}

// Site and clock: each step that is not answered gives its own alert and
// ends the sequence.
TEST_F(LX200, SiteSequenceStopsAtTheFirstFailure)
{
    LX200Sim sim;
    PtyController pty(std::ref(sim));
    ASSERT_TRUE(pty.ok());
    RegisteredChart front(true);
    CSkyChart &chart = front.chart();
    CJulianTime time{};
    CObserverSite site{};
    time.zoneMinutes = -330;
    site.longitude = 77200000;
    site.latitude = 28600000;
    chart.time = &time;
    chart.site = &site;
    ASSERT_TRUE(Connect(pty, kConMeadeLX200));
    pty.clearReceived();
    SendLongitudeLatitude(gTelCon);
    FinishTelescopeSequence();
    EXPECT_EQ(pty.received(), "#:SG+05.5##:Sg282*48##:St+28\xDF"
                              "36#");
    EXPECT_EQ(alerts.Count(), 0);

    sim.silent = true;
    pty.clearReceived();
    SendLongitudeLatitude(gTelCon);
    FinishTelescopeSequence();
    EXPECT_EQ(alerts.Last(), AlertDesk::AlertString(kTelAlertZone));
    EXPECT_EQ(pty.received(), "#:SG+05.5#");
}

TEST_F(LX200, AlignAndHandMoves)
{
    LX200Sim sim;
    PtyController pty(std::ref(sim));
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(Connect(pty, kConMeadeLX200));
    gTelCon->hpMode = 2;
    pty.clearReceived();
    AlignLX200(gTelCon, 187625000, 45500000);
    FinishTelescopeSequence();
    EXPECT_EQ(pty.received(), "#:Sr12:30:30##:Sd+45*30*00##:CM#");
    EXPECT_EQ(alerts.Count(), 0);

    pty.clearReceived();
    MoveLX200(gTelCon, 30);
    MoveLX200(gTelCon, 28);
    MoveLX200(gTelCon, 27);  // not an arrow
    ASSERT_TRUE(pty.waitReceived(20));
    EXPECT_EQ(pty.received(), "#:Mn##:Qn##:Mw##:Qw#");

    pty.clearReceived();
    EXPECT_EQ(ToggleLX200Precision(gTelCon, 1), 0);
    EXPECT_EQ(gTelCon->hpMode, 1);
    EXPECT_EQ(TelPref(TEL_PRECISION), 1);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ToggleLX200Precision(gTelCon, 4), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100)) << "the toggle does not wait";
    EXPECT_TRUE(TelescopeSequenceRunning());
    FinishTelescopeSequence();
    EXPECT_EQ(gTelCon->hpMode, 1) << "the toggle only switches the controller";
    EXPECT_EQ(pty.received(), "#:U##:P#");
}

// The controller's answer to the precision question reaches the strip, read
// from the port, while the poll runs the toggle.
TEST_F(LX200, PrecisionAnswerIsShownOnTheStrip)
{
    PtyController pty(
        [](const std::string &chunk) { return chunk == "#:P#" ? std::string("V HIGH PRECISION") : std::string(); });
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(Connect(pty, kConMeadeLX200));
    ShownTelescopePanel panel;
    gTelCon->testMode = 1;
    gControllerVersion[0] = 0;
    ToggleLX200Precision(gTelCon, 4);
    while (TelescopeSequenceRunning()) {
        PollTelescope();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(TelescopeStatusStripCount(), 16);
    EXPECT_STREQ(gControllerVersion, "V HIGH");
}

}  // namespace
