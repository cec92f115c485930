// The program's hooks into the lower layers.
#include "app/program_hooks.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "app/main_program.h"
#include "app/menus.h"
#include "shell/preferences.h"
#include "app/setting_file_info.h"
#include "app/settings_commands.h"
#include "app/settings_document.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "catalog/hipparcos.h"
#include "catalog/location_stars.h"
#include "chart/object_places.h"
#include "engine/observer_site.h"
#include "chart/chart_hooks.h"
#include "panels/constellation_dialog.h"
#include "panels/grid_dialogs.h"
#include "chart/chart_object.h"
#include "chart/chart_target.h"
#include "chart/chart_time.h"
#include "chart/chart_window.h"
#include "panels/label_dialogs.h"
#include "chart/label_styles.h"
#include "chart/render.h"
#include "chart/user_labels.h"
#include "engine/orbit_table.h"
#include "catalog/city_table.h"
#include "panels/asteroid_groups.h"
#include "panels/data_panel.h"
#include "panels/display_panel.h"
#include "panels/planet_panel.h"
#include "panels/deep_sky_dialog.h"
#include "panels/data_panel.h"
#include "panels/magnitude_limits_dialog.h"
#include "panels/star_options_dialog.h"
#include "panels/position_panel.h"
#include "panels/observing_list.h"
#include "panels/report_hooks.h"
#include "panels/panels_start.h"
#include "panels/center_commands.h"
#include "reports/satellite_map.h"
#include "panels/chart_status.h"
#include "panels/location_panel.h"
#include "panels/time_panel.h"
#include "panels/view_presets.h"
#include "shell/shell_hooks.h"
#include "panels/time_place_commands.h"
#include "reports/binary_orbits.h"
#include "reports/planet_report.h"
#include "telescope/connection.h"
#include "telescope/telescope_env.h"
#include "telescope/telescope_menu.h"
#include "chart/horizon_document.h"
#include "telescope/telescope_overlay.h"
#include "telescope/telescope_panel.h"
#include "telescope/setup_dialog.h"
#include "telescope/telescope_records.h"
#include "telescope/telescope_start.h"
#include "chart/telescope_role.h"
#include "toolbox/cursors.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/menus.h"
#include "toolbox/quickdraw.h"
#include "toolbox/standard_file.h"
#include "toolbox/windows.h"
#include "toolkit/alerts.h"
#include "toolkit/colordialog.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/eventwaits.h"
#include "toolkit/screendim.h"

namespace {

WindowPtr ChartWin(CSkyChart *c) { return c ? static_cast<WindowPtr>(c->window) : nullptr; }

void ToPascal(const char *s, Str255 out)
{
    size_t n = std::strlen(s);
    if (n > 255) n = 255;
    out[0] = UInt8(n);
    std::memcpy(out + 1, s, n);
}

Point ContentOrigin(WindowPtr w)
{
    Point p = {0, 0};
    if (!w) return p;
    GrafPtr saved;
    GetPort(&saved);
    SetPort(w);
    LocalToGlobal(&p);
    SetPort(saved);
    return p;
}

// ---- settings documents: charts ----

int CollectCharts(CSkyChart **out, int max)
{
    int n = 0;
    for (WindowPtr w = FrontWindow(); w && n < max; w = GetNextWindow(w))
        if (IsChartWindow(w))
            if (CSkyChart *c = ChartFromWindow(w)) out[n++] = c;
    return n;
}

Point ChartWindowOrigin(CSkyChart *c) { return ContentOrigin(ChartWin(c)); }

CSkyChart *NewChartForDocument(const Rect &bounds, const char *title, UInt32 layout, UInt32 fields, bool maximise)
{
    return NewChartWindow(&bounds, title, layout, fields, maximise ? 1 : 0, false);
}

void PlaceChart(CSkyChart *c, SInt16 h, SInt16 v)
{
    if (c) PlaceChartWindow(*c, h, v);
}

void ShowChart(CSkyChart *c)
{
    if (c) ShowChartWindow(*c);
}

void ChartRecordsLoaded(CSkyChart *c)
{
    if (!c) return;
    ChartSelectOptionsRecord(*c);
    // Twice, so that the bodies that depend on others see their new places.
    ChartRecomputeSky(*c);
    ChartRecomputeSky(*c);
    c->redrawReason = -1;
}

// ---- settings documents: panels ----

bool GetPanelOrigin(SInt16 panel, Point *origin)
{
    WindowPtr w = GetPanelWindow(panel);
    if (!w) return false;
    *origin = ContentOrigin(w);
    return true;
}

void MovePanel(SInt16 panel, SInt16 h, SInt16 v) { MoveWindowOnScreen(GetPanelWindow(panel), h, v); }

void ShowPanelN(SInt16 panel) { ShowPanel(GetPanelWindow(panel), panel); }
void HidePanelN(SInt16 panel) { HidePanel(GetPanelWindow(panel), panel); }
void ShowPanelIfVisibleN(SInt16 panel) { ShowPanelIfVisible(GetPanelWindow(panel), panel); }

void SetPanelTitle(SInt16 panel, const char *title)
{
    WindowPtr w = GetPanelWindow(panel);
    if (!w) return;
    Str255 t;
    ToPascal(title, t);
    SetWTitle(w, t);
}

void InvalidatePanel(SInt16 panel) { InvalWholeWindow(GetPanelWindow(panel)); }

// ---- settings documents: services and blocks ----

void StopTimeAnimation() { TimePanelStartStop(27); }
bool YesNo(SInt16 item) { return YesNoAlertIndexed(item) != 0; }

SInt32 WriteTelescopeRecords(std::vector<UInt8> &out)
{
    if (!gTelescopePrefs) return 0;
    unsigned char block[TEL_PREFS_BYTES];
    EncodeTelescopeBlock(*gTelescopePrefs, block);
    out.insert(out.end(), block, block + TEL_PREFS_BYTES);
    return SInt32(TEL_PREFS_BYTES);
}

SInt32 ReadTelescopeRecords(const UInt8 *data, size_t size, SInt32, SInt32 count)
{
    if (!gTelescopePrefs || size < TEL_PREFS_BYTES) return -1;
    DecodeTelescopeBlock(data, gTelescopePrefs);
    ApplyTelescopePrefs();
    return count;
}

// ---- settings commands: the file dialogs ----

bool PutSettingsFile(const char *prompt, const char *defaultName, FSSpec *reply)
{
    Str255 p, n;
    ToPascal(prompt, p);
    ToPascal(defaultName, n);
    StandardFileReply r{};
    ASI_SF_String(1, 1, 'NSET');
    StandardPutFile(p, n, &r);
    if (!r.sfGood) return false;
    *reply = r.sfFile;
    return true;
}

bool GetSettingsFile(FSSpec *reply)
{
    const OSType types[1] = {'NSET'};
    StandardFileReply r{};
    StandardGetFile(nullptr, 1, types, &r);
    if (!r.sfGood) return false;
    *reply = r.sfFile;
    return true;
}

// ---- redraws ----

void RedrawChartsAfterColorChange() { UpdateAllCharts(5); }

void UpdateDispatch(GrafPort *w) { DoUpdateWindow(w); }

// Entries of a big-endian document are turned to the program's order first.
SInt32 ReadObservingList(const UInt8 *data, size_t size, SInt32 versionCode, SInt32 count)
{
    if (count < 1 || count > kObservingListSize || size < size_t(count) * kObservingEntryBytes)
        return ReadObservingListBlock(data, size, count);
    std::vector<UInt8> entries(data, data + size_t(count) * kObservingEntryBytes);
    for (SInt32 i = 0; i < count; ++i)
        SwapObservingListEntry(versionCode, entries.data() + size_t(i) * kObservingEntryBytes);
    return ReadObservingListBlock(entries.data(), entries.size(), count);
}

// ---- alerts ----

void SettingsTextAlert(const char *first, const char *second)
{
    Str255 a, b;
    ToPascal(first, a);
    ToPascal(second, b);
    ErrorAlertText2(a, b);
}

// ---- the orbit table ----

void StoreOrbitCount(int16_t count)
{
    if (gDocumentSettings) SetDocumentSettingWord(kDocOrbitCount, count);
}

void StoreCurrentGroup(int16_t index)
{
    if (gDocumentSettings) SetDocumentSettingWord(kDocCurrentAsteroidGroup, index);
}

bool OrbitObjectColor(int entry, uint16_t rgb[3])
{
    if (entry < 0 || entry > 239) return false;
    RGBColor c;
    GetColorEntry(&c, SInt16(entry));
    rgb[0] = c.red, rgb[1] = c.green, rgb[2] = c.blue;
    return true;
}

}  // namespace

// A star of the bright table as a star viewpoint needs it.
static bool BrightStarForViewpoint(int32_t index, int16_t packed[4], int32_t &parallax)
{
    const CHippStarRecord *r = LoadHippStarRecord(index);
    if (!r) return false;
    packed[0] = r->star.position.x;
    packed[1] = r->star.position.y;
    packed[2] = r->star.position.z;
    packed[3] = SInt16(r->star.position.refinement);
    parallax = r->star.parallax;
    return true;
}

void InstallProgramHooks()
{
    SetStarParallaxLookup(BrightStarForViewpoint);
    SetDefaultStarIndex(FindBrightStarByHip(DEFAULT_STAR_HIP));
    // Windows behind a modal dialog or a toolkit loop repaint through the
    // program's own update dispatcher.
    ASI_SetUpdateProc(DoUpdateWindow);
    SetUpdateDispatcher(UpdateDispatch);
    SetColorChangeRedrawProc(RedrawChartsAfterColorChange);

    ShellHooks shell{};
    shell.adjustControlMenu = AdjustControlMenu;
    shell.activateWindow = DoActivateWindow;
    shell.processPendingUpdates = ProcessPendingUpdates;
    SetShellHooks(shell);

    StartPanels();
    StartTelescope();

    COrbitTableHooks orbits{};
    orbits.storeCount = StoreOrbitCount;
    orbits.storeCurrentGroup = StoreCurrentGroup;
    orbits.objectColor = OrbitObjectColor;
    orbits.rebuildMenus = RebuildOrbitMenus;
    orbits.classifyAsteroidGroup = ClassifyAsteroidTableEntry;
    SetOrbitTableHooks(orbits);

    SettingsChartHooks charts;
    charts.collectCharts = CollectCharts;
    charts.windowOrigin = ChartWindowOrigin;
    charts.newChartWindow = NewChartForDocument;
    charts.placeChartWindow = PlaceChart;
    charts.showChartWindow = ShowChart;
    charts.closeAllCharts = CloseAllCharts;
    charts.chartRecordsLoaded = ChartRecordsLoaded;
    charts.getHorizon = ChartGetHorizonForDocument;
    charts.setHorizon = ChartSetHorizonFromDocument;
    SetSettingsChartHooks(charts);

    SettingsPanelHooks panels;
    panels.getPanelOrigin = GetPanelOrigin;
    panels.movePanel = MovePanel;
    panels.showPanel = ShowPanelN;
    panels.hidePanel = HidePanelN;
    panels.showPanelIfVisible = ShowPanelIfVisibleN;
    panels.setPanelTitle = SetPanelTitle;
    panels.invalidatePanel = InvalidatePanel;
    panels.applyPanelSizes = ApplyToolWindowSizes;
    SetSettingsPanelHooks(panels);

    SettingsServiceHooks services;
    services.stopTimeAnimation = StopTimeAnimation;
    services.errorAlert = ErrorAlertIndexed;
    services.errorAlert2 = ErrorAlertIndexed2;
    services.errorAlertText = SettingsTextAlert;
    services.yesNoAlert = YesNo;
    services.rebuildRecentSettingsMenu = RebuildRecentSettingsMenu;
    services.resetAutoClock = ResetAutoClock;
    services.orbitIndexOfType = [](SInt32 index, SInt32 type) -> SInt32 { return GetOrbitIndexOfType(index, type); };
    SetSettingsServiceHooks(services);
    SetSettingsRecordBlock(kTelescopeBlock, {WriteTelescopeRecords, ReadTelescopeRecords});
    SetSettingsRecordBlock(kUserLabelsBlock, {WriteUserLabels, ReadUserLabels});
    SetSettingsRecordBlock(kObservingListBlock, {WriteObservingListBlock, ReadObservingList});
    SettingsFixedBlocks fixed;
    fixed.getLabelStyles = GetLabelStylesBlock;
    fixed.setLabelStyles = SetLabelStylesBlock;
    fixed.resetLabelStyles = [] { ResetLabelStyles(); };
    fixed.getUserLocations = GetUserLocationsBlock;
    fixed.setUserLocations = [](const UInt8 *block) { SetUserLocationsBlock(block); };
    SetSettingsFixedBlocks(fixed);

    LabelCommandHooks labels;
    labels.objectRaDec = [](SInt32 objClass, SInt32 catalog, SInt32 index, SInt32 &ra, SInt32 &dec) {
        return GetObjectRaDec(objClass, catalog, index, ra, dec) != 0;
    };
    labels.storeLabelCount = [](SInt16 count) { SetDocumentSettingWord(kDocUserLabelCount, count); };
    labels.dataPanelObject = GetDataPanelObject;
    SetLabelCommandHooks(labels);
    SetUserLabelDirectionSource([](SInt32 objClass, SInt32 catalog, SInt32 index, Vec3 &direction) {
        const double *v = GetObjectRecordInFront(objClass, catalog, index);
        if (!v) return false;
        direction = Vec3{v[0], v[1], v[2]};
        return true;
    });

    SettingsDialogHooks dialogs;
    dialogs.putFile = PutSettingsFile;
    dialogs.getFile = GetSettingsFile;
    dialogs.editBanner = EditSettingFileInfo;
    SetSettingsDialogHooks(dialogs);

    // What telescope control needs of the program above it: the file dialog
    // of its traffic log and the menu bar.
    TelescopeProgramRole telescope;
    telescope.chooseLogFile = [](FSSpec *spec) -> Boolean {
        return PutSettingsFile("Save Buffer as:", "Buffer.txt", spec);
    };
    telescope.applyMenuState = ApplyTelescopeMenuState;
    RegisterTelescopeProgramRole(telescope);
    gPanelReports.selectBinaryOrbit = SelectBinaryOrbit;
    NewSettingFileInfoWindow();
}

namespace {

// The entries of a table of function pointers left empty, as "name entry N"
// (N counted from 1 in the order of declaration).
template <class Table>
void AddEmptyEntries(const char *name, const Table &table, std::vector<std::string> &out)
{
    using Entry = void (*)();
    if constexpr (!std::is_empty_v<Table>) {
        static_assert(std::is_trivially_copyable_v<Table> && sizeof(Table) % sizeof(Entry) == 0,
                      "a hook table holds function pointers only");
        Entry entries[sizeof(Table) / sizeof(Entry)];
        std::memcpy(entries, &table, sizeof table);
        for (size_t i = 0; i < sizeof(Table) / sizeof(Entry); ++i)
            if (!entries[i]) out.push_back(std::string(name) + " entry " + std::to_string(i + 1));
    }
}

}  // namespace

std::vector<std::string> EmptyProgramHooks()
{
    std::vector<std::string> empty;
    AddEmptyEntries("TelescopeRole", GetTelescopeRole(), empty);
    AddEmptyEntries("TimeControlRole", GetTimeControlRole(), empty);
    AddEmptyEntries("PanelsRole", GetPanelsRole(), empty);
    AddEmptyEntries("ShellHooks", GetShellHooks(), empty);
    AddEmptyEntries("COrbitTableHooks", GetOrbitTableHooks(), empty);
    AddEmptyEntries("LabelCommandHooks", GetLabelCommandHooks(), empty);
    AddEmptyEntries("TelescopeProgramRole", GetTelescopeProgramRole(), empty);
    AddEmptyEntries("CPanelReportHooks", gPanelReports, empty);
    AddEmptyEntries("SettingsPanelHooks", GetSettingsPanelHooks(), empty);
    AddEmptyEntries("SettingsChartHooks", GetSettingsChartHooks(), empty);
    AddEmptyEntries("SettingsServiceHooks", GetSettingsServiceHooks(), empty);
    AddEmptyEntries("SettingsFixedBlocks", GetSettingsFixedBlocks(), empty);
    AddEmptyEntries("SettingsDialogHooks", GetSettingsDialogHooks(), empty);
    return empty;
}

bool CheckProgramHooks()
{
    const std::vector<std::string> empty = EmptyProgramHooks();
    for (const std::string &e : empty) std::fprintf(stderr, "nelvora: start-up left %s empty\n", e.c_str());
    return empty.empty();
}
