// Settings documents, in either byte order ("WN32" little-endian, "MN32" and
// "MN30" big-endian): read through the real reader with the program's own
// block readers (orbit records, user labels, label styles, telescope), into
// charts that are then prepared for drawing, and the telescope settings
// then put to use, as the program does after opening a document.
#include "fuzz/fuzz_support.h"

#include "shell/preferences.h"
#include "app/settings_document.h"
#include "chart/chart_options.h"
#include "chart/label_styles.h"
#include "chart/render.h"
#include "chart/sky_chart.h"
#include "chart/user_labels.h"
#include "chart/view_geometry.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "telescope/encoders.h"
#include "telescope/telescope_records.h"
#include "toolbox/files.h"
#include "toolkit/colortable.h"

#include <memory>
#include <vector>

namespace {

struct Chart {
    CChartOptions options{};
    CChartTarget target{};
    CJulianTime time{};
    CObserverSite site{};
    CSkyChart chart;
};
std::vector<std::unique_ptr<Chart>> gCharts;

CSkyChart *NewChart(const Rect &bounds, const char *, UInt32 layout, UInt32 fields, bool)
{
    auto c = std::make_unique<Chart>();
    InitChartSettings(c->options);
    InitChartSettings2(c->target);
    c->chart.options = &c->options;
    c->chart.target = &c->target;
    c->chart.time = &c->time;
    c->chart.site = &c->site;
    c->chart.layoutFlags = layout;
    c->chart.dataBarFields = fields;
    // The window's own size is the window manager's business: a chart draws at 64 x 64.
    (void)bounds;
    InitChartView(c->chart, Rect{0, 0, 64, 64});
    c->chart.chartRect = c->chart.area;
    c->chart.offscreen = fuzz::SmallWorld();
    c->chart.usesSharedOffscreen = 1;
    gCharts.push_back(std::move(c));
    return &gCharts.back()->chart;
}

void Loaded(CSkyChart *c)
{
    PrepareChartView(*c);
    PrepareChartRendering(*c);
}

SInt32 ReadTelescope(const UInt8 *data, size_t size, SInt32, SInt32 count)
{
    // As the program's own block reader does.
    if (size < TEL_PREFS_BYTES) return -1;
    DecodeTelescopeBlock(data, gTelescopePrefs);
    ApplyTelescopePrefs();
    return count;
}

void SetUpOnce()
{
    fuzz::ScratchFolder();
    fuzz::SmallWorld();
    InitPreferences(*gPreferences);
    InitDocumentSettings();
    NewTelescopeControl();
    InitUserLabels();
    SettingsChartHooks charts;
    charts.newChartWindow = NewChart;
    charts.closeAllCharts = [] { gCharts.clear(); };
    charts.chartRecordsLoaded = Loaded;
    SetSettingsChartHooks(charts);
    SetSettingsRecordBlock(kTelescopeBlock, {nullptr, ReadTelescope});
    SetSettingsRecordBlock(kUserLabelsBlock, {WriteUserLabels, ReadUserLabels});
    SettingsFixedBlocks fixed;
    fixed.getLabelStyles = GetLabelStylesBlock;
    fixed.setLabelStyles = SetLabelStylesBlock;
    SetSettingsFixedBlocks(fixed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = (SetUpOnce(), true);
    (void)ready;
    fuzz::WriteScratchFile("fuzz.nlr", data, size);
    const Str255 name = {8, 'f', 'u', 'z', 'z', '.', 'n', 'l', 'r'};
    FSSpec spec{};
    FSMakeFSSpec(kUserVRefNum, 0, name, &spec);
    SInt16 ref = 0;
    if (FSpOpenDF(&spec, fsRdPerm, &ref) != noErr) std::abort();
    SInt32 result = ReadSettingsDocument(ref, true, spec.name);
    FSClose(ref);
    if (result == 0) {
        // The telescope settings at work: the ratio command and a position.
        char command[64];
        (void)FormatEncoderRatios(gTelCon->Acoder, gTelCon->Bcoder, command);
        SInt32 ra = 0, dec = 0;
        gTelCon->An = 1000;
        gTelCon->Bn = -2000;
        (void)EncoderPosition(gTelCon, 3600, &ra, &dec);
        // Saving what was read writes a document that reads back.
        std::vector<UInt8> again;
        (void)BuildSettingsDocument(kSettingsWithTime, again);
    }
    // The next input starts from the program's defaults.
    gCharts.clear();
    InitPreferences(*gPreferences);
    InitDocumentSettings();
    InitTelescopeControl(gTelCon);
    ResetSettingsDocumentState();
    return 0;
}
