// The settings documents in the running program: the program is started once
// per test process on the headless screen, as a user starts it, and each test
// begins from its defaults with no chart window open and a user folder of its
// own. Alerts and dialogs that nobody scripted are answered with Return, and
// the texts of every alert answered are kept, so that a test sees what the
// user was told.
#pragma once

#include "app/main_program.h"
#include "app/settings_commands.h"
#include "app/settings_document.h"
#include "catalog/city_table.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/chart_window.h"
#include "chart/horizon_document.h"
#include "chart/label_styles.h"
#include "chart/sky_chart.h"
#include "chart/user_labels.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/orbit_table.h"
#include "host/headless_display.h"
#include "panels/observing_list.h"
#include "shell/preferences.h"
#include "shell/window_kinds.h"
#include "toolbox/devices.h"
#include "toolbox/dialog_items.h"
#include "toolbox/dialogs.h"
#include "toolbox/files.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"
#include "toolbox/standard_file.h"
#include "toolbox/windows.h"
#include "toolkit/colortable.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// The screen's user. While a dialog is in front and waits, the next step the
// test asked for is taken when it is meant for that dialog (by its title: ""
// for an alert, "Save" and "Open" for the file dialogs), and once none is
// left, Return (the texts of an alert are noted first). Steps are given one
// event at a time, as a user gives them: a button is pressed, then let go.
class AnsweringDisplay : public host::HeadlessDisplay {
public:
    AnsweringDisplay() : host::HeadlessDisplay(1280, 900) {}
    std::vector<std::string> alerts;  // the alert's texts, each on a line of its own

    bool NextEvent(host::InputEvent &event, int timeoutMs) override
    {
        (void)timeoutMs;
        if (gave_) {
            gave_ = false;
            return false;
        }
        if (!host::HeadlessDisplay::NextEvent(event, 0)) {
            WindowPtr front = FrontWindow();
            if (!front || !toolbox::IsDialog(front)) return false;
            NoteAlertTexts();
            if (steps_.empty()) {
                Press(host::kKeyReturn, '\r');
            } else {
                Str255 t;
                GetWTitle(front, t);
                const Step step = steps_.front();
                const std::string title(reinterpret_cast<const char *>(t + 1), t[0]);
                if (step.dialog != title) {
                    // A dialog the test did not expect waits: said, and answered.
                    if (++misses_ < 1000) return false;
                    ADD_FAILURE() << "dialog \"" << title << "\" waits, the next step is for \"" << step.dialog << "\"";
                    steps_.clear();
                    Press(host::kKeyReturn, '\r');
                    misses_ = 0;
                    return host::HeadlessDisplay::NextEvent(event, 0) && (gave_ = true);
                }
                misses_ = 0;
                steps_.erase(steps_.begin());
                if (step.item) ClickOn(front, step.item);
                for (uint32_t key : step.keys) Press(key, key < 128 ? key : 0);
            }
            if (!host::HeadlessDisplay::NextEvent(event, 0)) return false;
        }
        gave_ = true;
        return true;
    }
    // Keys for the next dialog of that title that waits.
    void Keys(const std::string &dialog, std::vector<uint32_t> keys) { steps_.push_back({dialog, std::move(keys), 0}); }
    // A click on that item of the next dialog of that title that waits.
    void ClickItem(const std::string &dialog, SInt16 item) { steps_.push_back({dialog, {}, item}); }
    // Drops the steps not taken and the events not yet handed over.
    void ForgetSteps()
    {
        steps_.clear();
        host::InputEvent e;
        while (host::HeadlessDisplay::NextEvent(e, 0)) {}
        gave_ = false;
    }

private:
    struct Step {
        std::string dialog;
        std::vector<uint32_t> keys;
        SInt16 item;
    };
    void Press(uint32_t key, uint32_t text)
    {
        host::InputEvent e;
        e.kind = host::InputEvent::KeyDown;
        e.key = key;
        e.text = text;
        Inject(e);
        e.kind = host::InputEvent::KeyUp;
        Inject(e);
    }
    void ClickOn(WindowPtr dialog, SInt16 item)
    {
        SInt16 type;
        Handle h;
        Rect r;
        GetDialogItem(dialog, item, &type, &h, &r);
        GrafPtr saved;
        GetPort(&saved);
        SetPort(dialog);
        Point p = {SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
        LocalToGlobal(&p);
        SetPort(saved);
        host::InputEvent e;
        e.x = p.h;
        e.y = p.v;
        e.button = 1;
        for (auto kind : {host::InputEvent::MouseMove, host::InputEvent::MouseDown, host::InputEvent::MouseUp}) {
            e.kind = kind;
            Inject(e);
        }
    }
    void NoteAlertTexts()
    {
        std::string all;
        for (std::string &t : toolbox::dialogs::ParamTexts()) {
            if (!t.empty()) all += (all.empty() ? "" : "\n") + t;
            t.clear();
        }
        if (!all.empty()) alerts.push_back(all);
    }
    std::vector<Step> steps_;
    bool gave_ = false;
    int misses_ = 0;
};

inline AnsweringDisplay *StartSettingsProgram()
{
    static AnsweringDisplay *display = [] {
#ifdef __SANITIZE_ADDRESS__
        __lsan_disable();
#endif
        auto *d = new AnsweringDisplay;
        SetHostDisplay(d);
        SetPausesSkipped(true);
        if (OpenProgramResFile() < 0 || !RunStartup()) return static_cast<AnsweringDisplay *>(nullptr);
        return d;
    }();
    return display;
}

class SettingsTest : public ::testing::Test {
protected:
    // What a settings document holds, back to the program's defaults, with no chart open.
    static void ClearDocumentContents()
    {
        CloseAllCharts();
        InitPreferences(*gPreferences);
        InitDocumentSettings();
        ResetObjectColors();
        ResetLabelStyles();
        InitUserLocations();
        ClearOrbitTable();
        ReadObservingListBlock(nullptr, 0, 0);
        ClearUserLabels();
    }

    AnsweringDisplay *screen = nullptr;
    std::string root, user;

    void SetUp() override
    {
        screen = StartSettingsProgram();
        ASSERT_NE(screen, nullptr) << "the program did not start";
        char tmpl[] = "/tmp/nelvora_settings_XXXXXX";
        root = mkdtemp(tmpl);
        user = root + "/user";
        mkdir(user.c_str(), 0755);
        setenv("NELVORA_USER_DIR", user.c_str(), 1);
        ASI_SetInitialDir(user.c_str());
        ClearDocumentContents();
        ResetSettingsDocumentState();
        ClearRecentSettings();
        HideAllPanels();
        toolbox::dialogs::ResetAlertStageCount();
        Settle();
        screen->alerts.clear();
    }

    // After a command: what the user gave that no dialog took (a key given
    // while a closing dialog was still in front) is not meant for the next.
    void Settle()
    {
        screen->ForgetSteps();
        FlushEvents(everyEvent, 0);
    }

    void TearDown() override
    {
        chmod(user.c_str(), 0700);
        std::system(("rm -rf " + root).c_str());
    }

    static void HideAllPanels()
    {
        for (SInt16 p = kTimePanel; p <= kTelescopePanel; ++p)
            if (WindowPtr w = GetPanelWindow(p)) HideWindow(w);
    }

    // The charts of the chart windows, frontmost first.
    static std::vector<CSkyChart *> Charts()
    {
        std::vector<CSkyChart *> out;
        for (WindowPtr w = FrontWindow(); w; w = GetNextWindow(w))
            if (IsChartWindow(w))
                if (CSkyChart *c = ChartFromWindow(w)) out.push_back(c);
        return out;
    }

    // The global coordinates of a window's content origin.
    static Point Origin(WindowPtr w)
    {
        GrafPtr saved;
        GetPort(&saved);
        SetPort(w);
        Point p = {0, 0};
        LocalToGlobal(&p);
        SetPort(saved);
        return p;
    }
    static Point Origin(CSkyChart *c) { return Origin(static_cast<WindowPtr>(c->window)); }
    static bool PanelShown(SInt16 panel)
    {
        WindowPtr w = GetPanelWindow(panel);
        return w && IsWindowVisible(w);
    }

    // A chart window in front, placed at (40 + 10 seed, 60 + 10 seed), with
    // every saved field of its own and a horizon profile of 3 + seed points.
    CSkyChart &MakeChart(const char *title, int seed)
    {
        const Rect bounds{SInt16(60 + seed), SInt16(40 + seed), SInt16(460 + seed), SInt16(640 + seed)};
        CSkyChart *made = NewChartWindow(&bounds, title, 1, UInt32(0x30 + seed), 0, true);
        EXPECT_NE(made, nullptr);
        CSkyChart &c = *made;
        PlaceChartWindow(c, SInt16(40 + 10 * seed), SInt16(60 + 10 * seed));
        std::snprintf(c.printTitle, sizeof c.printTitle, "caption %d", seed);
        c.viewCoordinates = 2;
        c.suspendedSystem = 1;
        c.viewSkale = 1234567 + seed;
        c.skale450 = 33333;
        c.viewRacen = 100000000 + seed;
        c.viewDecen = -20000000 - seed;
        c.previousDecen = 7;
        c.viewBcen360 = 99;
        c.mapCentreLat = -5;
        CObserverSite &s = *c.site;
        std::snprintf(s.name, sizeof s.name, "Site %d", seed);
        s.kind = SITE_SURFACE;
        s.longitude = -122000000 + seed;
        s.latitude = 37000000;
        s.elevation = 25;
        s.zone = -480;
        s.viewLongitudeB = 300000000;
        s.viewLatitudeB = -45000000;
        s.viewDistanceB = 2.25;
        c.time->Jday = 2451545 + seed;
        c.time->Jtime = 3600;
        c.time->dstMinutes = 60;
        SetOptionWord(*c.options, OPT_STAR_LIMITS, UInt32(650 + seed));
        SetTargetWord(*c.target, 860, UInt32(64 + seed));
        std::vector<SInt16> az, alt;
        for (int i = 0; i < 3 + seed; ++i) {
            az.push_back(SInt16(i * 100));
            alt.push_back(SInt16(-i));
        }
        const SInt32 words[3] = {SInt32(az.size()), kHorizonProfileCapacity, 5};
        ChartSetHorizonFromDocument(&c, words, az.data(), alt.data(), SInt32(az.size()));
        return c;
    }

    FSSpec UserSpec(const char *name)
    {
        Str255 p;
        p[0] = UInt8(std::strlen(name));
        std::memcpy(p + 1, name, p[0]);
        FSSpec spec{};
        FSMakeFSSpec(kUserVRefNum, 0, p, &spec);
        return spec;
    }

    // Writes a document of the kind to a file of the user folder; its bytes.
    std::vector<UInt8> Save(SInt32 kind, const char *name = "test.nlr")
    {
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
        SInt32 r = ReadSettingsDocument(ref, takePreferences, spec.name);
        FSClose(ref);
        return r;
    }

    // The record blocks as the program would write them now.
    static std::vector<UInt8> ObservingBytes()
    {
        std::vector<UInt8> out;
        WriteObservingListBlock(out);
        return out;
    }
    static std::vector<UInt8> LabelBytes()
    {
        std::vector<UInt8> out;
        WriteUserLabels(out);
        return out;
    }
    static void AddLabel(const char *text, SInt32 index)
    {
        StoreUserLabel(UserLabelCount(), text, true, 10, -5, 24, 0, index, 1000000 * index, 2000000);
    }
    static void AddObservingEntries(int n)
    {
        for (int i = 0; i < n; ++i) AddToObservingList(24, 0, 100 + i);
    }
    static void AddOrbit(int i)
    {
        COrbitRecord &r = *GetOrbitRecord(i);
        r = COrbitRecord{};
        std::snprintf(r.name, sizeof r.name, "Minor %d", i);
        r.type = ORBIT_ASTEROID;
        r.kind = ORBIT_ELLIPTIC;
        r.form = FORM_ASTEROID;
        r.number = SInt16(433 + i);
        r.equinox = 2451545;
        r.flags = ORBIT_SHOWN | ORBIT_NAME;
        r.labelSpacing = 10;
        r.color[0] = 0x1234;
        r.a = 2.5 + i;
        r.e = 0.1;
        r.n = 0.2;
        r.epoch = 2451700.5;
        CountOrbitRecords();
    }
};

inline SInt32 LE32(const std::vector<UInt8> &b, size_t at)
{
    return SInt32(UInt32(b[at]) | UInt32(b[at + 1]) << 8 | UInt32(b[at + 2]) << 16 | UInt32(b[at + 3]) << 24);
}
inline void PutLE32At(std::vector<UInt8> &b, size_t at, SInt32 v)
{
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = UInt8(UInt32(v) >> (8 * i));
}
