// A stand-in for the program around the settings documents: chart windows,
// panels, record tables and alerts, recorded so that tests can see what a
// read or write did. Each test gets fresh user and data folders.
#pragma once

#include "shell/preferences.h"
#include "app/settings_commands.h"
#include "app/settings_document.h"
#include "chart/chart_options.h"
#include "chart/sky_chart.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "toolbox/files.h"
#include "toolkit/colortable.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Stands for one open chart window and owns what its CSkyChart points to: options, target, time
// and site are members here. The pointers lead into the object itself, so a copied or moved
// FakeChart would still point at the old one; the world therefore keeps each on the heap behind a
// unique_ptr.
struct FakeChart {
    CSkyChart chart;
    CChartOptions options{};
    CChartTarget target{};
    CJulianTime time{};
    CObserverSite site{};
    // SetHorizon replaces the first and last word and leaves the middle one at 4096, while
    // GetHorizon hands out all three.
    SInt32 horizonWords[3] = {0, 4096, 0};
    std::vector<SInt16> azimuths, altitudes;
    int horizonSets = 0;
    Point origin{};
    bool maximise = false;
    bool placed = false;
    Point placedAt{};
    bool shown = false;
    int loaded = 0;

    FakeChart()
    {
        chart.options = &options;
        chart.target = &target;
        chart.time = &time;
        chart.site = &site;
    }
};

struct SettingsWorld {
    std::vector<std::unique_ptr<FakeChart>> charts;  // frontmost first
    int closeAllCalls = 0;
    // While set, NewChartWindow returns null and adds no chart, so a test can follow a read whose
    // window cannot be made.
    bool failNewChart = false;
    std::vector<std::string> panelCalls;  // "show 7", "hide 6", "move 1 10,20", "title 7 name", ...
    // One inner list per alert: a single number from Alert1 or YesNo, two from Alert2. A question
    // and a plain alert with the same number look alike here.
    std::vector<std::vector<SInt16>> alerts;
    std::vector<std::string> textAlerts;  // first text, a line feed, second text
    bool yesNoAnswer = false;
    int menuRebuilds = 0;
    // record tables: raw little-endian records
    std::vector<std::vector<UInt8>> tables[kSettingsRecordBlockCount];
    std::vector<SInt32> readCounts[kSettingsRecordBlockCount];  // counts the readers were given
    // Indexed by record block. A block set to fail returns -1 before it adds bytes to the document
    // or, on reading, before it changes its table.
    bool failWrite[kSettingsRecordBlockCount] = {};
    bool failRead[kSettingsRecordBlockCount] = {};
    // Indexed by panel number without a check, so the numbers 0 to 9 fit.
    Point panelOrigins[10] = {};
    UInt8 labelStyles[kLabelStylesSize] = {};
    UInt8 userLocations[kUserLocationsSize] = {};
    int labelStyleResets = 0;

    // Matches by the address of the embedded chart and gives null for a chart no longer in the
    // world. Most hooks use the result unchecked, so they need a chart that is still open.
    FakeChart *Find(CSkyChart *c)
    {
        for (auto &f : charts)
            if (&f->chart == c) return f.get();
        return nullptr;
    }
    // Adds behind the charts already there, so the chart added first is the frontmost;
    // NewChartWindow does the reverse. The reference survives further additions, since the vector
    // moves pointers and not charts, and ends with CloseAllCharts.
    FakeChart &AddChart(const char *title)
    {
        charts.push_back(std::make_unique<FakeChart>());
        FakeChart &f = *charts.back();
        std::strcpy(f.chart.chartName, title);
        return f;
    }
    // Compares whole entries, so "show 7" is not found in "show 70" or "title 7 name".
    bool HasPanelCall(const std::string &call) const
    {
        for (const auto &c : panelCalls)
            if (c == call) return true;
        return false;
    }
};

// The way from the hooks, which are free functions with no argument for the fixture, to the world
// of the running test. SetUp points it at the fixture's member and TearDown sets it back to null.
inline SettingsWorld *gWorld = nullptr;

namespace settings_world_hooks {

// Fills out from the frontmost chart backwards and returns how many were written. With three
// charts and a max of 2, the rearmost is left out and the result is 2.
inline int CollectCharts(CSkyChart **out, int max)
{
    int n = 0;
    for (auto &f : gWorld->charts)
        if (n < max) out[n++] = &f->chart;
    return n;
}
inline Point WindowOrigin(CSkyChart *c) { return gWorld->Find(c)->origin; }
inline CSkyChart *NewChartWindow(const Rect &bounds, const char *title, UInt32 layout, UInt32 dataBar, bool maximise)
{
    if (gWorld->failNewChart) return nullptr;
    // A new window comes in front.
    gWorld->charts.insert(gWorld->charts.begin(), std::make_unique<FakeChart>());
    FakeChart &f = *gWorld->charts.front();
    std::snprintf(f.chart.chartName, sizeof f.chart.chartName, "%s", title);
    f.chart.chartRect = bounds;
    f.chart.layoutFlags = layout;
    f.chart.dataBarFields = dataBar;
    f.maximise = maximise;
    return &f.chart;
}
inline void PlaceChartWindow(CSkyChart *c, SInt16 h, SInt16 v)
{
    FakeChart *f = gWorld->Find(c);
    f->placed = true;
    // Point holds the vertical coordinate first, so h 10 and v 20 are kept as {20, 10}. The
    // chart's origin is left alone: WindowOrigin still reports what the test put there.
    f->placedAt = Point{v, h};
}
inline void ShowChartWindow(CSkyChart *c) { gWorld->Find(c)->shown = true; }
inline void CloseAllCharts()
{
    // Destroys the charts, so any CSkyChart pointer or FakeChart reference taken earlier is dead
    // after this. The call is counted even when no chart was open.
    gWorld->charts.clear();
    ++gWorld->closeAllCalls;
}
inline void RecordsLoaded(CSkyChart *c) { ++gWorld->Find(c)->loaded; }
inline bool GetHorizon(CSkyChart *c, SInt32 words[3], const SInt16 **az, const SInt16 **alt)
{
    FakeChart *f = gWorld->Find(c);
    if (!f) return false;
    // The size comes from the source array, because words is a parameter and thus a pointer, whose
    // sizeof would not cover three words. The azimuth and altitude pointers handed out lead into
    // the chart's own vectors and hold until the next SetHorizon or until the chart closes.
    std::memcpy(words, f->horizonWords, sizeof f->horizonWords);
    *az = f->azimuths.data();
    *alt = f->altitudes.data();
    return true;
}
inline void SetHorizon(CSkyChart *c, const SInt32 words[3], const SInt16 *az, const SInt16 *alt, SInt32 n)
{
    FakeChart *f = gWorld->Find(c);
    ++f->horizonSets;
    f->horizonWords[0] = words[0];
    f->horizonWords[2] = words[2];
    // The points are copied, so the caller's arrays may go away afterwards. Their number is taken
    // from n, not from words[0], and a test can compare the two.
    f->azimuths.assign(az, az + n);
    f->altitudes.assign(alt, alt + n);
}

// All panel hooks that act write to this one log, so a test can check their order across different
// panels as well as their presence.
inline void Panel(const std::string &s) { gWorld->panelCalls.push_back(s); }
inline bool GetPanelOrigin(SInt16 p, Point *o)
{
    *o = gWorld->panelOrigins[p];
    return true;
}
inline void MovePanel(SInt16 p, SInt16 h, SInt16 v)
{
    Panel("move " + std::to_string(p) + " " + std::to_string(h) + "," + std::to_string(v));
}
inline void ApplySizes() { Panel("sizes"); }
inline void ShowPanel(SInt16 p) { Panel("show " + std::to_string(p)); }
inline void HidePanel(SInt16 p) { Panel("hide " + std::to_string(p)); }
inline void ShowIfVisible(SInt16 p) { Panel("visible " + std::to_string(p)); }
inline void SetTitle(SInt16 p, const char *t) { Panel("title " + std::to_string(p) + " " + t); }
inline void Invalidate(SInt16 p) { Panel("invalidate " + std::to_string(p)); }

inline void Alert1(SInt16 a) { gWorld->alerts.push_back({a}); }
inline void AlertText(const char *a, const char *b) { gWorld->textAlerts.push_back(std::string(a) + "\n" + b); }
inline void Alert2(SInt16 a, SInt16 b) { gWorld->alerts.push_back({a, b}); }
inline bool YesNo(SInt16 a)
{
    gWorld->alerts.push_back({a});
    return gWorld->yesNoAnswer;
}
inline void Rebuild() { ++gWorld->menuRebuilds; }

// The block number is a template argument because the hook's parameters have no place for it; each
// number yields a function of its own that works on its own table.
template <int B>
SInt32 WriteBlock(std::vector<UInt8> &out)
{
    if (gWorld->failWrite[B]) return -1;
    for (const auto &r : gWorld->tables[B]) out.insert(out.end(), r.begin(), r.end());
    // The telescope block answers 1024 when it holds anything and 0 when empty; the others answer
    // their number of records, so three orbit records give 3.
    return B == kTelescopeBlock ? SInt32(gWorld->tables[B].empty() ? 0 : 1024) : SInt32(gWorld->tables[B].size());
}
template <int B>
SInt32 ReadBlock(const UInt8 *data, size_t size, SInt32 versionCode, SInt32 count)
{
    // Noted before the failure check, so a read made to fail still shows the count it was given.
    gWorld->readCounts[B].push_back(count);
    if (gWorld->failRead[B]) return -1;
    size_t rs = SettingsRecordSize(SettingsRecordBlockId(B));
    gWorld->tables[B].clear();
    // Takes whole records and drops a shorter tail: with records of 100 bytes and 250 bytes of
    // data, those at 0 and 100 are kept. Empty data leaves an empty table.
    for (size_t at = 0; at + rs <= size; at += rs) {
        // The input is const, so the byte order is changed in a copy. Telescope records are kept
        // just as they came.
        std::vector<UInt8> r(data + at, data + at + rs);
        if (B == kOrbitRecordsBlock) SwapOrbitRecord(versionCode, r.data());
        if (B == kObservingListBlock) SwapObservingListEntry(versionCode, r.data());
        if (B == kUserLabelsBlock) SwapUserLabelRecord(versionCode, r.data());
        gWorld->tables[B].push_back(r);
    }
    // Echoes the given count rather than the number of records stored, so the two differ when the
    // data holds fewer records than the count says.
    return count;
}

inline void GetStyles(UInt8 *out) { std::memcpy(out, gWorld->labelStyles, kLabelStylesSize); }
inline void SetStyles(const UInt8 *in) { std::memcpy(gWorld->labelStyles, in, kLabelStylesSize); }
// Counts the call and leaves the labelStyles bytes as they were.
inline void ResetStyles() { ++gWorld->labelStyleResets; }
inline void GetLocations(UInt8 *out) { std::memcpy(out, gWorld->userLocations, kUserLocationsSize); }
inline void SetLocations(const UInt8 *in) { std::memcpy(gWorld->userLocations, in, kUserLocationsSize); }

}  // namespace settings_world_hooks

// Runs the settings code against SettingsWorld through its hooks. It shares its name with the
// fixture in settings_program.h, so one test program can use either header but not both.
class SettingsTest : public ::testing::Test {
protected:
    SettingsWorld world;
    std::string root, user, data, oldData;

    void SetUp() override
    {
        namespace h = settings_world_hooks;
        gWorld = &world;
        const char *d = std::getenv("NELVORA_DATA_DIR");
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // returned. An unset variable is remembered as an empty string.
        oldData = d ? d : "";
        char tmpl[] = "/tmp/nelvora_settings_XXXXXX";
        root = mkdtemp(tmpl);
        user = root + "/user";
        data = root + "/data";
        mkdir(user.c_str(), 0755);
        mkdir(data.c_str(), 0755);
        setenv("NELVORA_USER_DIR", user.c_str(), 1);
        setenv("NELVORA_DATA_DIR", data.c_str(), 1);

        // These resets run before the recording hooks are installed, so nothing they set off
        // appears in the test's world.
        InitPreferences(*gPreferences);
        InitDocumentSettings();
        ResetObjectColors();
        ResetSettingsDocumentState();
        ClearRecentSettings();

        SettingsChartHooks charts;
        charts.collectCharts = h::CollectCharts;
        charts.windowOrigin = h::WindowOrigin;
        charts.newChartWindow = h::NewChartWindow;
        charts.placeChartWindow = h::PlaceChartWindow;
        charts.showChartWindow = h::ShowChartWindow;
        charts.closeAllCharts = h::CloseAllCharts;
        charts.chartRecordsLoaded = h::RecordsLoaded;
        charts.getHorizon = h::GetHorizon;
        charts.setHorizon = h::SetHorizon;
        SetSettingsChartHooks(charts);
        SettingsPanelHooks panels;
        panels.getPanelOrigin = h::GetPanelOrigin;
        panels.movePanel = h::MovePanel;
        panels.applyPanelSizes = h::ApplySizes;
        panels.showPanel = h::ShowPanel;
        panels.hidePanel = h::HidePanel;
        panels.showPanelIfVisible = h::ShowIfVisible;
        panels.setPanelTitle = h::SetTitle;
        panels.invalidatePanel = h::Invalidate;
        SetSettingsPanelHooks(panels);
        SettingsServiceHooks services;
        services.errorAlert = h::Alert1;
        services.errorAlert2 = h::Alert2;
        services.errorAlertText = h::AlertText;
        services.yesNoAlert = h::YesNo;
        services.rebuildRecentSettingsMenu = h::Rebuild;
        SetSettingsServiceHooks(services);
        // The template number must equal the value of the block constant beside it: it selects the
        // table, and ReadBlock compares it with those constants to choose the byte swap.
        SetSettingsRecordBlock(kOrbitRecordsBlock, {h::WriteBlock<0>, h::ReadBlock<0>});
        SetSettingsRecordBlock(kObservingListBlock, {h::WriteBlock<1>, h::ReadBlock<1>});
        SetSettingsRecordBlock(kUserLabelsBlock, {h::WriteBlock<2>, h::ReadBlock<2>});
        SetSettingsRecordBlock(kTelescopeBlock, {h::WriteBlock<3>, h::ReadBlock<3>});
        SettingsFixedBlocks fixed;
        fixed.getLabelStyles = h::GetStyles;
        fixed.setLabelStyles = h::SetStyles;
        fixed.resetLabelStyles = h::ResetStyles;
        fixed.getUserLocations = h::GetLocations;
        fixed.setUserLocations = h::SetLocations;
        SetSettingsFixedBlocks(fixed);
    }

    void TearDown() override
    {
        // The hooks reach through gWorld, so they come off first; the resets below then run
        // without them, and only after that is gWorld cleared.
        SetSettingsChartHooks({});
        SetSettingsPanelHooks({});
        SetSettingsServiceHooks({});
        SetSettingsFixedBlocks({});
        SetSettingsDialogHooks({});
        for (int b = 0; b < kSettingsRecordBlockCount; ++b) SetSettingsRecordBlock(SettingsRecordBlockId(b), {});
        InitPreferences(*gPreferences);
        InitDocumentSettings();
        ResetObjectColors();
        ResetSettingsDocumentState();
        ClearRecentSettings();
        gWorld = nullptr;
        unsetenv("NELVORA_USER_DIR");
        if (oldData.empty()) unsetenv("NELVORA_DATA_DIR");
        else setenv("NELVORA_DATA_DIR", oldData.c_str(), 1);
        std::system(("rm -rf " + root).c_str());
    }

    // A chart with every saved field set to something of its own.
    FakeChart &MakeChart(const char *title, int seed)
    {
        FakeChart &f = world.AddChart(title);
        CSkyChart &c = f.chart;
        std::snprintf(c.printTitle, sizeof c.printTitle, "caption %d", seed);
        c.layoutFlags = 1;
        c.dataBarFields = 0x30 + seed;
        // Top, left, bottom, right: for seed 0 a window 400 high and 600 wide. Its corner differs
        // from the origin set below, so a test can tell which of the two was saved.
        c.chartRect = Rect{SInt16(40 + seed), SInt16(20 + seed), SInt16(440 + seed), SInt16(620 + seed)};
        c.viewCoordinates = 2;
        c.suspendedSystem = 1;
        c.viewProjection = 270;
        c.lastProjectionBelow360 = 270;
        c.viewSkale = 1234567 + seed;
        c.skale450 = 33333;
        c.viewRacen = 100000000 + seed;
        c.viewDecen = -20000000 - seed;
        c.previousDecen = 7;
        c.viewBcen360 = 99;
        c.mapCentreLat = -5;
        f.origin = Point{SInt16(60 + seed), SInt16(30 + seed)};
        std::snprintf(f.site.name, sizeof f.site.name, "Site %d", seed);
        f.site.kind = SITE_SURFACE;
        f.site.viewWord2 = 1;
        f.site.longitude = -122000000 + seed;
        f.site.latitude = 37000000;
        f.site.elevation = 25;
        f.site.zone = -480;
        f.site.viewBody = 3;
        f.site.viewMoon = 1;
        f.site.viewLongitudeA = 1000;
        f.site.viewLatitudeA = -2000;
        f.site.viewDistanceA = 1.5;
        f.site.starIndex = 42;
        f.site.travelRatio = 700;
        f.site.travelProgress = 12345;
        f.site.viewLongitudeB = 300000000;
        f.site.viewLatitudeB = -45000000;
        f.site.viewDistanceB = 2.25;
        f.time.Jday = 2451545 + seed;
        f.time.Jtime = 3600;
        f.time.dstMinutes = 60;
        f.time.zoneMinutes = -480;
        f.time.GreenST = 11111;
        f.time.LST = 22222 + seed;
        InitChartSettings(f.options);
        InitChartSettings2(f.target);
        // The single words are set after the two Init calls, so that they stand whatever those
        // calls fill in.
        SetOptionWord(f.options, 12, 0x1000 + seed);
        SetTargetWord(f.target, 860, 64 + seed);
        // Seed 2 gives five points: azimuths 0, 100, 200, 300, 400 with altitudes 0 down to -4.
        // Charts with different seeds thus have profiles of different length.
        for (int i = 0; i < 3 + seed; ++i) {
            f.azimuths.push_back(SInt16(i * 100));
            f.altitudes.push_back(SInt16(-i));
        }
        f.horizonWords[0] = SInt32(f.azimuths.size());
        f.horizonWords[2] = 5;
        return f;
    }

    FSSpec UserSpec(const char *name)
    {
        Str255 p;
        // A Pascal string: the length in the first byte, then the characters with no terminator.
        // "in.nlr" is stored as 6 and its six letters.
        p[0] = UInt8(std::strlen(name));
        std::memcpy(p + 1, name, p[0]);
        FSSpec spec{};
        FSMakeFSSpec(kUserVRefNum, 0, p, &spec);
        return spec;
    }

    // Writes a document of the kind to a file of the user folder; its bytes.
    std::vector<UInt8> Save(SInt32 kind, const char *name = "test.nlr")
    {
        // EXPECT rather than ASSERT, as a function that returns a value cannot use ASSERT. After a
        // failed save the bytes are still fetched, and a file that cannot be opened gives an empty
        // vector.
        EXPECT_TRUE(SaveSettingsToFile(kind, UserSpec(name)));
        return FileBytes(name);
    }

    std::vector<UInt8> FileBytes(const char *name)
    {
        std::ifstream in(user + "/" + name, std::ios::binary);
        return std::vector<UInt8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void PutFile(const std::string &path, const std::vector<UInt8> &bytes)
    {
        // Opening truncates what an earlier call wrote, and the stream is flushed and closed on
        // return, so Read can open the file straight away.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Reads a document from bytes through a file; the reader's result.
    SInt32 Read(const std::vector<UInt8> &bytes, bool takePreferences = false)
    {
        PutFile(user + "/in.nlr", bytes);
        FSSpec spec = UserSpec("in.nlr");
        SInt16 ref = 0;
        EXPECT_EQ(FSpOpenDF(&spec, fsRdPerm, &ref), noErr);
        // The result is held back so that the file is closed after a failed read too.
        SInt32 r = ReadSettingsDocument(ref, takePreferences, spec.name);
        FSClose(ref);
        return r;
    }
};

inline SInt32 LE32(const std::vector<UInt8> &b, size_t at)
{
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not
    // shift into a signed int's sign bit. Bytes 78 56 34 12 give 0x12345678, and four FF bytes
    // give -1. The vector must reach at least to at + 3.
    return SInt32(UInt32(b[at]) | UInt32(b[at + 1]) << 8 | UInt32(b[at + 2]) << 16 | UInt32(b[at + 3]) << 24);
}
inline void PutLE32At(std::vector<UInt8> &b, size_t at, SInt32 v)
{
    // Goes through unsigned so that negative numbers split cleanly: -5 is stored as FB FF FF FF.
    // It overwrites four existing bytes and does not lengthen the vector.
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = UInt8(UInt32(v) >> (8 * i));
}
