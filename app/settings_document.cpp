#include "app/settings_document.h"
#include "shell/change_notice.h"
#include "app/settings_validation.h"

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
#include "engine/orbit_record.h"
#include "engine/orbit_table.h"
#include "panels/observing_list.h"
#include "panels/time_panel.h"
#include "shell/preferences.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "telescope/telescope_records.h"
#include "toolbox/devices.h"
#include "toolbox/files.h"
#include "toolbox/quickdraw.h"
#include "toolbox/record_bytes.h"
#include "toolbox/windows.h"
#include "toolkit/alerts.h"
#include "toolkit/colortable.h"
#include "toolkit/offscreen.h"
#include "toolkit/formatprefs.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

namespace {

// ---- little-endian fields ----

double GetLEDouble(const UInt8 *p)
{
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
void PutLEDouble(UInt8 *p, double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i) p[i] = UInt8(bits >> (8 * i));
}

void Reverse(UInt8 *p, int n) { std::reverse(p, p + n); }

// Names are 64-byte fields; a name from a document may lack its NUL.
void PutName(UInt8 *p, const char *s)
{
    std::memset(p, 0, 64);
    if (s) std::memcpy(p, s, strnlen(s, 63));
}
void GetName(char *out, const UInt8 *p)
{
    std::memcpy(out, p, 63);
    out[63] = '\0';
}

SInt32 Pin(SInt32 v, SInt32 lo, SInt32 hi) { return v < lo ? lo : v > hi ? hi : v; }

// ---- state ----

// The record blocks, each its owner's own reader and writer.
SInt32 WriteOrbitTableBlock(std::vector<UInt8> &out)
{
    const size_t capacity = size_t(ORBIT_TABLE_SIZE) * ORBIT_RECORD_SIZE;
    size_t at = out.size();
    out.resize(at + capacity);
    int n = WriteAscomTable(out.data() + at, capacity);
    out.resize(at + size_t(std::max(n, 0)) * ORBIT_RECORD_SIZE);
    return n;
}
SInt32 ReadOrbitTableBlock(const UInt8 *data, size_t size, SInt32 versionCode, SInt32 count)
{
    int32_t n = count;
    return ReadAscomTable(data, size, versionCode > 0, n);
}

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

// Appends the block for the current table to out, little-endian, and returns
// the count of records written (the telescope: bytes), 0 for none, -1 on
// failure; the count must match what was appended. Reading takes count
// records from data (exactly count x record size bytes; the telescope block:
// its size) in the byte order of the version code; the observing list is also
// read with count 0, to empty it. It returns the count taken or -1.
struct RecordBlock {
    SInt32 (*write)(std::vector<UInt8> &out);
    SInt32 (*read)(const UInt8 *data, size_t size, SInt32 versionCode, SInt32 count);
};
const RecordBlock kRecordBlocks[kSettingsRecordBlockCount] = {
    {WriteOrbitTableBlock, ReadOrbitTableBlock},
    {WriteObservingListBlock, ReadObservingList},
    {WriteUserLabels, ReadUserLabels},
    {WriteTelescopeRecords, ReadTelescopeRecords},
};

UInt8 gDocumentName[32];
char gBanner[kBannerSize];
SInt16 gDocumentsRead = 0;
bool gPreferencesLoaded = false;

const size_t kRecordSizes[kSettingsRecordBlockCount] = {ORBIT_RECORD_SIZE, 40, 64, 1024};
const SInt32 kRecordMaxCounts[kSettingsRecordBlockCount] = {256, 256, 127, 1};

UInt8 *AllocateBytes(size_t n)
{
    UInt8 *p = new (std::nothrow) UInt8[n];
    if (p) std::memset(p, 0, n);
    return p;
}

void Alert(SInt16 item) { ErrorAlertIndexed(item); }
void Alert2(SInt16 first, SInt16 second) { ErrorAlertIndexed2(first, second); }

void ShowPanel(SInt16 panel) { ::ShowPanel(GetPanelWindow(panel), panel); }
void HidePanel(SInt16 panel) { ::HidePanel(GetPanelWindow(panel), panel); }

// The global coordinates of a window's content origin.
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

// The charts of the sky chart windows, frontmost first; at most max of them.
int CollectCharts(CSkyChart **out, int max)
{
    int n = 0;
    for (WindowPtr w = FrontWindow(); w && n < max; w = GetNextWindow(w))
        if (IsChartWindow(w))
            if (CSkyChart *c = ChartFromWindow(w)) out[n++] = c;
    return n;
}

bool IsFullKind(SInt32 kind) { return kind >= kSettingsOldLayout && kind <= kSettingsTelescope; }

// Words of the document settings that an MN30 document resets, with their values.
struct WordValue {
    SInt16 word;
    SInt32 value;
};
const WordValue kOldLayoutResets[] = {
    {8, 0},     {9, 0},  {13, 0}, {14, 0},    {15, 0},  {16, 0},   {17, 0},    {18, 0},    {20, 0},       {21, 0},
    {22, 0},    {35, 0}, {50, 0}, {51, 0},    {52, 0},  {53, 0},   {24, 1990}, {25, 2004}, {26, 5000000}, {30, 2000},
    {31, 2005}, {32, 1}, {33, 1}, {34, 7200}, {36, 34}, {37, 785}, {40, 3},    {41, 3},    {42, 2},       {43, 7},
};

// The horizon counts a document holds: 0 (no profile) or a profile the chart
// takes (3 points at least, its capacity at most).
bool HorizonCountWritten(SInt32 n) { return n == 0 || (n >= kMinHorizonPoints && n <= kHorizonProfileCapacity); }

// Where each record block lies in a document being read, after the header.
struct BlockPlan {
    SInt32 count[kSettingsRecordBlockCount] = {};
    size_t offset[kSettingsRecordBlockCount] = {};
    SInt32 windows = 0;
    SInt32 horizon[kMaxSettingsChartWindows] = {};
    size_t windowOffset[kMaxSettingsChartWindows] = {};
    size_t total = 0;  // bytes after the header
};

// Checks the header's counts for the kind and lays out the blocks; false
// for a count no writer makes (the document is damaged).
bool PlanBlocks(const UInt8 *h, SInt32 kind, BlockPlan &plan)
{
    bool full = IsFullKind(kind);
    bool reads[kSettingsRecordBlockCount] = {
        full || kind == kSettingsOrbitsOnly,
        full || kind == kSettingsObservingListOnly,
        full,
        kind == kSettingsTelescope,
    };
    const size_t countAt[kSettingsRecordBlockCount] = {kHdrOrbitCount, kHdrObservingCount, kHdrUserLabelCount,
                                                       kHdrTelescopeSize};
    size_t at = 0;
    for (int b = 0; b < kSettingsRecordBlockCount; ++b) {
        if (!reads[b]) continue;
        SInt32 n = GetLES32(h + countAt[b]);
        if (b == kTelescopeBlock) {
            if (n != 0 && n != SInt32(kRecordSizes[b])) return false;
            n = n ? 1 : 0;
        } else if (n < 0 || n > kRecordMaxCounts[b]) {
            return false;
        }
        plan.count[b] = n;
        plan.offset[b] = at;
        at += size_t(n) * kRecordSizes[b];
    }
    if (full) {
        plan.windows = Pin(GetLES32(h + kHdrWindowCount), 0, kMaxSettingsChartWindows);
        for (SInt32 i = 0; i < plan.windows; ++i) {
            SInt32 n = GetLES32(h + kHdrHorizonCounts + 4 * size_t(i));
            // A profile holds 3 to 4096 points, and 0 stands for none; any
            // other count cannot be ours.
            if (!HorizonCountWritten(n)) return false;
            plan.horizon[i] = n;
            plan.windowOffset[i] = at;
            at += kChartWindowBlockSize + 4 * size_t(n);
        }
    }
    plan.total = at;
    return true;
}

void ApplyPreferences(const UInt8 *h, SInt32 versionCode)
{
    (void)versionCode;  // the header is already in our byte order
    if (gPreferences) {
        ReadPreferencesBlock(*gPreferences, h + kHdrPreferences, SETTINGS_RECORD_BYTES, kSettingsVersionWN32);
        PinDocumentPreferences(*gPreferences);
    }
    LoadDateTimePrefs();
    gPreferencesLoaded = true;
}

void SwapFields16(UInt8 *base, std::initializer_list<int> offsets)
{
    for (int o : offsets) Reverse(base + o, 2);
}
void SwapFields32(UInt8 *base, std::initializer_list<int> offsets)
{
    for (int o : offsets) Reverse(base + o, 4);
}

}  // namespace

// ---- record blocks ----

size_t SettingsRecordSize(SettingsRecordBlockId block)
{
    return block >= 0 && block < kSettingsRecordBlockCount ? kRecordSizes[block] : 0;
}
SInt32 SettingsRecordMaxCount(SettingsRecordBlockId block)
{
    return block >= 0 && block < kSettingsRecordBlockCount ? kRecordMaxCounts[block] : 0;
}

// ---- state ----

void SetCurrentSettingsName(ConstStr255Param name)
{
    std::memset(gDocumentName, 0, sizeof gDocumentName);
    if (!name) return;
    // The first 32 bytes, length byte as given; only what is there is copied.
    size_t n = std::min<size_t>(name[0], 31);
    gDocumentName[0] = name[0];
    std::memcpy(gDocumentName + 1, name + 1, n);
}
void SetCurrentSettingsNameC(const char *name)
{
    Str255 p{};
    size_t n = name ? std::min<size_t>(std::strlen(name), 255) : 0;
    p[0] = UInt8(n);
    if (n) std::memcpy(p + 1, name, n);
    SetCurrentSettingsName(p);
}
const UInt8 *GetCurrentSettingsName() { return gDocumentName; }

const char *GetSettingsBanner() { return gBanner; }
void SetSettingsBanner(const char *text)
{
    std::memset(gBanner, 0, sizeof gBanner);
    if (text) std::memcpy(gBanner, text, strnlen(text, kBannerSize - 1));
}
SInt16 CountSettingsDocumentsRead() { return gDocumentsRead; }
bool SettingsPreferencesLoaded() { return gPreferencesLoaded; }
void SetSettingsPreferencesLoaded(bool loaded) { gPreferencesLoaded = loaded; }

void ResetSettingsDocumentState()
{
    std::memset(gDocumentName, 0, sizeof gDocumentName);
    std::memset(gBanner, 0, sizeof gBanner);
    gDocumentsRead = 0;
    gPreferencesLoaded = false;
}

// ---- byte order ----

void SwapLongs(SInt32 versionCode, UInt8 *data, SInt32 n)
{
    if (versionCode <= 0 || n <= 0 || !data) return;
    for (SInt32 i = 0; i < n; ++i) Reverse(data + 4 * size_t(i), 4);
}

void SwapShorts(SInt32 versionCode, UInt8 *data, SInt32 n)
{
    if (versionCode <= 0 || n <= 0 || !data) return;
    for (SInt32 i = 0; i < n; ++i) Reverse(data + 2 * size_t(i), 2);
}

void SwapLabelStyle(SInt32 versionCode, UInt8 *p)
{
    if (versionCode > 0) SwapFields16(p, {32, 36, 38});
}

void SwapLocationRecord(SInt32 versionCode, UInt8 *p)
{
    if (versionCode > 0) SwapFields16(p, {48, 50, 52, 54});
}

void SwapSettingsHeader(SInt32 versionCode, UInt8 *h)
{
    if (versionCode <= 0) return;
    SwapLongs(versionCode, h + 4, 159);
    SwapShorts(versionCode, h + kHdrPanelPositions, 440);
    for (SInt32 i = 0; i < kLabelStyleCount; ++i)
        SwapLabelStyle(versionCode, h + kHdrLabelStyles + kLabelStyleSize * size_t(i));
    for (SInt32 i = 0; i < kSavedLocationCount; ++i)
        SwapLocationRecord(versionCode, h + kHdrUserLocations + kLocationRecordSize * size_t(i));
}

void SwapChartWindowRecord(SInt32 versionCode, UInt8 *r)
{
    if (versionCode <= 0) return;
    SwapFields32(r, {0, 4, 144, 148, 152, 156, 164, 168, 172, 336, 404, 408});
    SwapLongs(versionCode, r + 184, 11);
    SwapLongs(versionCode, r + 244, 23);
    SwapFields16(r, {8, 10, 140, 142, 160, 162});
    SwapShorts(versionCode, r + 228, 8);
    Reverse(r + 176, 8);
    Reverse(r + 412, 8);
}

void SwapOrbitRecord(SInt32 versionCode, UInt8 *r)
{
    if (versionCode <= 0) return;
    SwapFields16(r, {42, 44, 50, 52, 54, 56, 58});
    SwapShorts(versionCode, r + 72, 9);
    SwapFields32(r, {60, 64, 68, 96, 100});
    for (int i = 0; i < 11; ++i) Reverse(r + 104 + 8 * i, 8);
}

void SwapUserLabelRecord(SInt32 versionCode, UInt8 *r)
{
    if (versionCode <= 0) return;
    SwapFields16(r, {34, 36, 40, 42, 48, 50});
    SwapFields32(r, {44, 52, 56, 60});
}

void SwapObservingListEntry(SInt32 versionCode, UInt8 *e)
{
    if (versionCode > 0) SwapFields32(e, {20, 24, 28, 32, 36});
}

// ---- panel positions ----

void GetPanelWindowPositions(UInt8 *block)
{
    std::memset(block, 0, kPanelPositionsSize);
    for (SInt16 panel = 1; panel <= 9; ++panel) {
        if (WindowPtr w = GetPanelWindow(panel)) {
            const Point origin = ContentOrigin(w);
            PutLE16(block + 4 * (panel - 1), origin.h);
            PutLE16(block + 4 * (panel - 1) + 2, origin.v);
        }
    }
}

void RestorePanelWindows(const UInt8 *block)
{
    ApplyToolWindowSizes();
    static const SInt16 kRestored[] = {kTimePanel,   kDisplayPanel,       kLocationPanel, kPositionPanel,
                                       kPlanetPanel, kObservingListPanel, kTelescopePanel};
    if (PreferenceWord(kPrefSettingsFlags) & kSettingsPanelPositions) {
        for (SInt16 panel : kRestored)
            MoveWindowOnScreen(GetPanelWindow(panel), GetLES16(block + 4 * (panel - 1)),
                               GetLES16(block + 4 * (panel - 1) + 2));
        HidePanel(kDataPanel);
    }
    for (SInt16 panel : kRestored) ShowPanelIfVisible(GetPanelWindow(panel), panel);
}

bool ChooseWindowPosition(SInt16 h, SInt16 v, bool inDesktop, const Rect &screen, SInt16 width, SInt16 height,
                          Point *where)
{
    if (h == 0 && v == 0) return false;
    if (inDesktop) {
        where->h = h;
        where->v = v;
        return true;
    }
    if (h >= screen.left && h < screen.right && v >= screen.top && v < screen.bottom) {
        SInt32 nh = h, nv = v;
        if (nh + width > screen.right) nh = screen.right - width;
        if (nv + height > screen.bottom) nv = screen.bottom - height;
        where->h = SInt16(nh);
        where->v = SInt16(nv);
        return true;
    }
    where->h = 10;
    where->v = 50;
    return true;
}

void MoveWindowOnScreen(WindowPtr w, SInt16 h, SInt16 v)
{
    if (!w) return;
    Rect port, screen;
    GetWindowPortBounds(w, &port);
    GetMainScreenRect(&screen);
    RgnHandle desk = LMGetGrayRgn();
    const bool inDesktop = desk && PtInRgn(Point{v, h}, desk);
    Point where{};
    if (ChooseWindowPosition(h, v, inDesktop, screen, SInt16(port.right - port.left), SInt16(port.bottom - port.top),
                             &where))
        MoveWindow(w, where.h, where.v, false);
}

// ---- writer ----

SInt32 WriteChartWindowBlock(std::vector<UInt8> &out, CSkyChart *chart)
{
    if (!chart) return -1;
    UInt8 r[kChartWindowRecordSize] = {};
    PutLE32(r + 0, SInt32(chart->layoutFlags));
    PutLE32(r + 4, SInt32(chart->dataBarFields));
    const Point origin = ContentOrigin(static_cast<WindowPtr>(chart->window));
    PutLE16(r + 8, origin.h);
    PutLE16(r + 10, origin.v);
    PutName(r + 12, chart->chartName);
    if (const CObserverSite *s = chart->site) {
        PutName(r + 76, s->name);
        PutLE16(r + 140, s->kind);
        PutLE16(r + 142, s->viewWord2);
        PutLE32(r + 144, s->longitude);
        PutLE32(r + 148, s->latitude);
        PutLE32(r + 152, s->elevation);
        PutLE32(r + 156, s->zone);
        PutLE16(r + 160, s->viewBody);
        PutLE16(r + 162, s->viewMoon);
        // 164: the site keeps no word before its first view set; written 0.
        PutLE32(r + 168, s->viewLongitudeA);
        PutLE32(r + 172, s->viewLatitudeA);
        PutLEDouble(r + 176, s->viewDistanceA);
        PutLE32(r + 184, s->starIndex);
        PutLE32(r + 188, s->travelRatio);
        PutLE32(r + 192, s->travelProgress);
        PutLE32(r + 404, s->viewLongitudeB);
        PutLE32(r + 408, s->viewLatitudeB);
        PutLEDouble(r + 412, s->viewDistanceB);
    }
    if (const CJulianTime *t = chart->time) {
        PutLE32(r + 196, t->Jday);
        PutLE32(r + 200, t->Jtime);
        PutLE32(r + 204, t->dstMinutes);
        PutLE32(r + 208, t->GreenST);
        PutLE32(r + 212, t->LST);
    }
    SInt32 words[3] = {0, 0, 0};
    const SInt16 *az = nullptr, *alt = nullptr;
    SInt32 n = 0;
    if (ChartGetHorizonForDocument(chart, words, &az, &alt)) {
        n = words[0];
        // Only a profile the chart would take back is written.
        if (!az || !alt || !HorizonCountWritten(n)) n = 0;
    }
    words[0] = n;
    PutLE32(r + 216, words[0]);
    PutLE32(r + 220, words[1]);
    PutLE32(r + 224, words[2]);
    // The saved rectangle covers the scroll bars when they are shown.
    SInt16 grow = (chart->layoutFlags & 1) ? 15 : 0;
    PutLE16(r + 228, chart->chartRect.top);
    PutLE16(r + 230, chart->chartRect.left);
    PutLE16(r + 232, SInt16(chart->chartRect.bottom + grow));
    PutLE16(r + 234, SInt16(chart->chartRect.right + grow));
    PutLE16(r + 236, chart->viewCoordinates);
    PutLE16(r + 238, chart->suspendedSystem);
    PutLE16(r + 240, chart->viewProjection);
    PutLE16(r + 242, chart->lastProjectionBelow360);
    const SInt32 view[] = {chart->spareViewWord, chart->viewSkale,     chart->skale180,     chart->skale270,
                           chart->skale360,      chart->skale450,      chart->viewSkmin,    chart->viewSkmax,
                           chart->viewLatitude,  chart->LST,           chart->viewRacen,    chart->viewDecen,
                           chart->previousRacen, chart->previousDecen, chart->viewAzmcen,   chart->viewAltcen,
                           chart->viewEloncen,   chart->viewElatcen,   chart->viewGloncen,  chart->viewGlatcen,
                           chart->viewAcen360,   chart->viewBcen360,   chart->mapCentreLon, chart->mapCentreLat};
    for (size_t i = 0; i < std::size(view); ++i) PutLE32(r + 244 + 4 * i, view[i]);
    PutName(r + 340, chart->printTitle);

    out.insert(out.end(), r, r + sizeof r);
    // The option and target records are kept in the document's byte order.
    if (chart->options) out.insert(out.end(), chart->options->bytes.begin(), chart->options->bytes.end());
    else out.insert(out.end(), 1024, 0);
    if (chart->target) out.insert(out.end(), chart->target->bytes.begin(), chart->target->bytes.end());
    else out.insert(out.end(), 1024, 0);
    for (const SInt16 *arr : {az, alt})
        for (SInt32 i = 0; i < n; ++i) {
            UInt8 b[2];
            PutLE16(b, arr[i]);
            out.insert(out.end(), b, b + 2);
        }
    return n;
}

SInt32 BuildSettingsDocument(SInt32 kind, std::vector<UInt8> &out)
{
    out.clear();
    std::unique_ptr<UInt8[]> header(AllocateBytes(kSettingsHeaderSize));
    if (!header) {
        Alert2(kAlertUnableToSave, kAlertMemoryLow);
        return -1;
    }
    UInt8 *h = header.get();
    std::memcpy(h + kHdrSignature, "WN32", 4);
    PutLE32(h + kHdrMagic, kSettingsMagic);

    CSkyChart *charts[kMaxSettingsChartWindows] = {};
    SInt32 windows = 0;
    bool full = IsFullKind(kind);
    if (full) windows = Pin(CollectCharts(charts, kMaxSettingsChartWindows), 0, kMaxSettingsChartWindows);
    PutLE32(h + kHdrWindowCount, windows);
    PutLE32(h + kHdrKind, kind);
    const SInt32 offsets[7] = {kHdrPreferences, kHdrDocumentSettings, kHdrPanelPositions, kHdrObjectColors,
                               kHdrLabelStyles, kHdrUserLocations,    kHdrBanner};
    for (int i = 0; i < 7; ++i) PutLE32(h + kHdrBlockOffsets + 4 * i, offsets[i]);
    if (gPreferences) WritePreferencesBlock(*gPreferences, h + kHdrPreferences);
    if (gDocumentSettings) WriteDocumentSettingsBlock(*gDocumentSettings, h + kHdrDocumentSettings);
    GetPanelWindowPositions(h + kHdrPanelPositions);
    for (SInt16 i = 0; i < kObjectColorCount; ++i) {
        RGBColor c;
        GetColorEntry(&c, SInt16(kFirstObjectColor + i));
        UInt8 *p = h + kHdrObjectColors + 6 * size_t(i);
        PutLE16(p, SInt16(c.red));
        PutLE16(p + 2, SInt16(c.green));
        PutLE16(p + 4, SInt16(c.blue));
    }
    GetLabelStylesBlock(h + kHdrLabelStyles);
    GetUserLocationsBlock(h + kHdrUserLocations);
    std::memcpy(h + kHdrBanner, gBanner, kBannerSize - 1);
    // Provisional counts from the document settings; the blocks set the real ones.
    PutLE32(h + kHdrOrbitCount, DocumentSettingWord(kDocOrbitCount));
    PutLE32(h + kHdrObservingCount, DocumentSettingWord(kDocObservingCount));
    PutLE32(h + kHdrUserLabelCount, DocumentSettingWord(kDocUserLabelCount));

    std::vector<UInt8> body;
    if (kind != kSettingsPreferencesOnly) {
        bool writes[kSettingsRecordBlockCount] = {
            full || kind == kSettingsOrbitsOnly,
            full || kind == kSettingsObservingListOnly,
            full,
            kind == kSettingsTelescope,
        };
        const size_t countAt[kSettingsRecordBlockCount] = {kHdrOrbitCount, kHdrObservingCount, kHdrUserLabelCount,
                                                           kHdrTelescopeSize};
        for (int b = 0; b < kSettingsRecordBlockCount; ++b) {
            SInt32 count = 0;
            if (writes[b]) {
                size_t before = body.size();
                count = kRecordBlocks[b].write(body);
                SInt32 maxCount = b == kTelescopeBlock ? SInt32(kRecordSizes[b]) : kRecordMaxCounts[b];
                size_t expect = b == kTelescopeBlock ? size_t(std::max<SInt32>(count, 0))
                                                     : size_t(std::max<SInt32>(count, 0)) * kRecordSizes[b];
                bool telescopeSizeOk = b != kTelescopeBlock || count == 0 || count == maxCount;
                // A block the reader could not take back is a failed block.
                if (count < 0 || count > maxCount || !telescopeSizeOk || body.size() - before != expect) {
                    PutLE32(h + countAt[b], 0);
                    Alert(kAlertUnableToSaveSettings);
                    return -1;
                }
            }
            PutLE32(h + countAt[b], count);
        }
        // The n frontmost charts, the frontmost last, so that reading leaves it in front.
        for (SInt32 i = 0; i < windows; ++i) {
            SInt32 n = WriteChartWindowBlock(body, charts[windows - 1 - i]);
            if (n < 0) return -1;
            PutLE32(h + kHdrHorizonCounts + 4 * size_t(i), n);
        }
    }
    out.reserve(kSettingsHeaderSize + body.size());
    out.assign(h, h + kSettingsHeaderSize);
    out.insert(out.end(), body.begin(), body.end());
    return 0;
}

SInt32 WriteSettingsDocument(SInt32 kind, SInt16 refNum)
{
    std::vector<UInt8> doc;
    if (BuildSettingsDocument(kind, doc) != 0) return -1;
    long count = long(doc.size());
    if (SetFPos(refNum, fsFromStart, 0) != noErr || FSWrite(refNum, &count, doc.data()) != noErr ||
        count != long(doc.size())) {
        Alert(kAlertUnableToSaveSettings);
        return -1;
    }
    return 0;
}

// ---- reader ----

SInt32 ReadChartWindowBlock(const UInt8 *block, size_t size, SInt32 versionCode, SInt32 kind, SInt32 n, bool maximise)
{
    if (!HorizonCountWritten(n) || size < kChartWindowBlockSize + 4 * size_t(n)) return -1;
    std::unique_ptr<UInt8[]> buffer(AllocateBytes(kChartWindowBlockSize + 4 * size_t(n)));
    if (!buffer) return 1;
    UInt8 *r = buffer.get();
    std::memcpy(r, block, kChartWindowBlockSize + 4 * size_t(n));
    SwapChartWindowRecord(versionCode, r);

    Rect bounds;
    bounds.top = GetLES16(r + 228);
    bounds.left = GetLES16(r + 230);
    bounds.bottom = GetLES16(r + 232);
    bounds.right = GetLES16(r + 234);
    char title[64];
    GetName(title, r + 12);
    // Made hidden, and shown once its records are in.
    CSkyChart *chart =
        NewChartWindow(&bounds, title, UInt32(GetLES32(r + 0)), UInt32(GetLES32(r + 4)), maximise ? 1 : 0, false);
    if (!chart) return -1;
    if (!maximise) PlaceChartWindow(*chart, GetLES16(r + 8), GetLES16(r + 10));

    GetName(chart->printTitle, r + 340);
    if (CObserverSite *s = chart->site) {
        GetName(s->name, r + 76);
        s->kind = GetLES16(r + 140);
        s->viewWord2 = GetLES16(r + 142);
        s->longitude = GetLES32(r + 144);
        s->latitude = GetLES32(r + 148);
        s->elevation = GetLES32(r + 152);
        s->zone = GetLES32(r + 156);
        s->viewBody = GetLES16(r + 160);
        s->viewMoon = GetLES16(r + 162);
        s->viewLongitudeA = GetLES32(r + 168);
        s->viewLatitudeA = GetLES32(r + 172);
        s->viewDistanceA = GetLEDouble(r + 176);
        s->starIndex = GetLES32(r + 184);
        s->travelRatio = GetLES32(r + 188);
        s->travelProgress = GetLES32(r + 192);
        if (versionCode == kSettingsVersionMN30) {
            s->viewLongitudeB = 60000000;
            s->viewLatitudeB = 20000000;
            s->viewDistanceB = 1.0;
        } else {
            s->viewLongitudeB = Pin(GetLES32(r + 404), 0, 359999999);
            s->viewLatitudeB = Pin(GetLES32(r + 408), -90000000, 90000000);
            double d = GetLEDouble(r + 412);
            s->viewDistanceB = !(d >= 0.0) ? 0.0 : d > 4.0 ? 4.0 : d;  // NaN to 0
        }
    }
    if (CJulianTime *t = chart->time) {
        t->Jday = Pin(GetLES32(r + 196), FIRST_JULIAN_DAY, LAST_JULIAN_DAY);
        t->Jtime = Pin(GetLES32(r + 200), 0, 86399);
        t->dstMinutes = GetLES32(r + 204);
        t->GreenST = GetLES32(r + 208);
        t->LST = GetLES32(r + 212);
        t->zoneMinutes = GetLES32(r + 156);
        if (kind == kSettingsWithoutTime || kind == kSettingsTelescope) {
            TimeFromClock(*t);
            ComputeSiderealTime(*t, chart->site ? chart->site->longitude : 0);
        }
    }
    SInt32 words[3] = {GetLES32(r + 216), GetLES32(r + 220), GetLES32(r + 224)};

    chart->viewCoordinates = GetLES16(r + 236);
    chart->suspendedSystem = GetLES16(r + 238);
    chart->viewProjection = GetLES16(r + 240);
    chart->lastProjectionBelow360 = GetLES16(r + 242);
    SInt32 *view[] = {&chart->spareViewWord, &chart->viewSkale,     &chart->skale180,     &chart->skale270,
                      &chart->skale360,      &chart->skale450,      &chart->viewSkmin,    &chart->viewSkmax,
                      &chart->viewLatitude,  &chart->LST,           &chart->viewRacen,    &chart->viewDecen,
                      &chart->previousRacen, &chart->previousDecen, &chart->viewAzmcen,   &chart->viewAltcen,
                      &chart->viewEloncen,   &chart->viewElatcen,   &chart->viewGloncen,  &chart->viewGlatcen,
                      &chart->viewAcen360,   &chart->viewBcen360,   &chart->mapCentreLon, &chart->mapCentreLat};
    for (size_t i = 0; i < std::size(view); ++i) *view[i] = GetLES32(r + 244 + 4 * i);
    // The view follows the chart's time, not the sidereal time saved with it.
    if (chart->time) chart->LST = chart->time->LST;

    UInt8 *options = r + kChartWindowRecordSize;
    UInt8 *target = options + 1024;
    // The last 96 bytes of the options are bytes.
    SwapLongs(versionCode, options, 232);
    SwapLongs(versionCode, target, 256);
    if (chart->options) std::memcpy(chart->options->bytes.data(), options, 1024);
    if (chart->target) std::memcpy(chart->target->bytes.data(), target, 1024);
    if (versionCode == kSettingsVersionMN30 && chart->options) {
        CChartOptions &o = *chart->options;
        SetOptionWord(o, OPT_PROPER_MOTION, UInt32(Pin(OptionInt(o, OPT_PROPER_MOTION), 100, 1000)));
        if (OptionWord(o, OPT_MESSIER) & 0x60) SetOptionWord(o, OPT_MESSIER, OptionWord(o, OPT_MESSIER) | 0x10);
        SetOptionWord(o, OPT_STAR_OPTIONS, (OptionWord(o, OPT_STAR_OPTIONS) & ~0x10u) | 0x4u);
        for (int i = 0; i < 11; ++i) {
            UInt32 w = GetLES32(target + 4 * i);
            if (w & 0x4) SetOptionWord(o, OPT_PLANET_LABELS, 1);
            if (w & 0x40000) SetOptionWord(o, OPT_MOON_LABELS, 1);
        }
    }

    UInt8 *points = target + 1024;
    SwapShorts(versionCode, points, 2 * n);
    // A count of 0: the document holds no profile, and the chart keeps the
    // one it was made with.
    if (n > 0) {
        std::vector<SInt16> az(static_cast<size_t>(n)), alt(static_cast<size_t>(n));
        for (SInt32 i = 0; i < n; ++i) {
            az[size_t(i)] = GetLES16(points + 2 * size_t(i));
            alt[size_t(i)] = GetLES16(points + 2 * size_t(n + i));
        }
        words[0] = n;
        ChartSetHorizonFromDocument(chart, words, az.data(), alt.data(), n);
    }

    PinChartWindowValues(*chart);
    ChartSelectOptionsRecord(*chart);
    // Twice, so that the bodies that depend on others see their new places.
    ChartRecomputeSky(*chart);
    ChartRecomputeSky(*chart);
    chart->redrawReason = -1;
    SetDocumentSettingWord(kDocCurrentComet, GetOrbitIndexOfType(DocumentSettingWord(kDocCurrentComet), ORBIT_COMET));
    SetDocumentSettingWord(kDocCurrentAsteroid,
                           GetOrbitIndexOfType(DocumentSettingWord(kDocCurrentAsteroid), ORBIT_ASTEROID));
    ShowChartWindow(*chart);
    return 0;
}

SInt32 ReadSettingsBlocks(SInt16 refNum, SInt32 versionCode, SInt32 kind, bool takePreferences)
{
    std::unique_ptr<UInt8[]> header(AllocateBytes(kSettingsHeaderSize));
    if (!header) return 1;
    UInt8 *h = header.get();
    long count = long(kSettingsHeaderSize);
    if (SetFPos(refNum, fsFromStart, 0) != noErr || FSRead(refNum, &count, h) != noErr ||
        count != long(kSettingsHeaderSize))
        return -1;
    SwapSettingsHeader(versionCode, h);
    if (kind == kSettingsOldLayout)
        std::memset(h + kHdrOrbitCount, 0, 20);  // the chart blocks follow the header directly

    if (kind == kSettingsPreferencesOnly) {
        SetSettingsBanner(nullptr);
        ApplyPreferences(h, versionCode);
        return 0;
    }
    bool full = IsFullKind(kind);
    if (!full && kind != kSettingsOrbitsOnly && kind != kSettingsObservingListOnly) {
        SetSettingsBanner(nullptr);
        return 0;  // a kind we do not know: nothing to read
    }

    // Everything after the header, checked before anything is replaced.
    BlockPlan plan;
    if (!PlanBlocks(h, kind, plan)) return -1;
    std::unique_ptr<UInt8[]> body(AllocateBytes(plan.total ? plan.total : 1));
    if (!body) return 1;
    count = long(plan.total);
    if (plan.total && (FSRead(refNum, &count, body.get()) != noErr || count != long(plan.total))) return -1;

    SetSettingsBanner(nullptr);
    bool colorsAndStyles = gDocumentsRead == 0 || !(PreferenceWord(kPrefSettingsFlags) & kSettingsColorsFromStartup);
    if (full) {
        if (takePreferences) ApplyPreferences(h, versionCode);
        if (gDocumentSettings)
            ReadDocumentSettingsBlock(*gDocumentSettings, h + kHdrDocumentSettings, SETTINGS_RECORD_BYTES,
                                      kSettingsVersionWN32);
        if (kind == kSettingsOldLayout)
            for (const WordValue &wv : kOldLayoutResets) SetDocumentSettingWord(SInt16(4 * wv.word), wv.value);
        RestorePanelWindows(h + kHdrPanelPositions);
        if (colorsAndStyles) {
            for (SInt16 i = 0; i < kObjectColorCount; ++i) {
                const UInt8 *p = h + kHdrObjectColors + 6 * size_t(i);
                RGBColor c{UInt16(GetLES16(p)), UInt16(GetLES16(p + 2)), UInt16(GetLES16(p + 4))};
                SetColorEntry(SInt16(kFirstObjectColor + i), &c);
            }
            SetLabelStylesBlock(h + kHdrLabelStyles);
        }
        ++gDocumentsRead;
        if (kind == kSettingsOldLayout) ResetLabelStyles();
        SetUserLocationsBlock(h + kHdrUserLocations);
        std::memcpy(gBanner, h + kHdrBanner, kBannerSize - 1);
        gBanner[kBannerSize - 1] = '\0';
    }

    SInt32 result = 0;
    for (int b = 0; b < kSettingsRecordBlockCount; ++b) {
        SInt32 n = plan.count[b];
        // The orbit table stays as it was without records; an empty
        // observing list empties the list.
        bool call = b == kObservingListBlock ? (full || kind == kSettingsObservingListOnly) : n > 0;
        if (b == kUserLabelsBlock) call = full;
        if (!call) continue;
        size_t size = size_t(n) * kRecordSizes[b];
        SInt32 blockCount = b == kTelescopeBlock ? SInt32(kRecordSizes[b]) : n;
        if (kRecordBlocks[b].read(body.get() + plan.offset[b], size, versionCode, blockCount) < 0) result = 1;
    }

    if (full && result == 0) {
        bool maximise = plan.windows == 1 && (PreferenceWord(kPrefSettingsFlags) & kSettingsMaximizeChart);
        CloseAllCharts();
        for (SInt32 i = 0; i < plan.windows; ++i) {
            size_t at = plan.windowOffset[i];
            result =
                ReadChartWindowBlock(body.get() + at, plan.total - at, versionCode, kind, plan.horizon[i], maximise);
            if (result != 0) break;
        }
        ResetAutoClock();
    }
    return result;
}

SInt32 ReadSettingsDocumentKind(SInt16 refNum, SInt32 *versionCode)
{
    UInt8 first[16];
    long count = sizeof first;
    if (SetFPos(refNum, fsFromStart, 0) != noErr || FSRead(refNum, &count, first) != noErr ||
        count != long(sizeof first))
        return -1;
    SInt32 kind = kSettingsOldLayout;
    if (std::memcmp(first, "MN30", 4) == 0) *versionCode = kSettingsVersionMN30;
    else if (std::memcmp(first, "MN32", 4) == 0) *versionCode = kSettingsVersionMN32;
    else if (std::memcmp(first, "WN32", 4) == 0) *versionCode = kSettingsVersionWN32;
    else return -1;
    SwapLongs(*versionCode, first + 4, 3);
    if (GetLES32(first + 4) != kSettingsMagic) return -1;
    if (*versionCode != kSettingsVersionMN30) kind = GetLES32(first + 12);
    return kind < 0 ? -1 : kind;
}

SInt32 ReadSettingsDocument(SInt16 refNum, bool takePreferences, ConstStr255Param name)
{
    if (PreferenceWord(kPrefDynamicTimeUpdate) != 0) TimePanelStartStop(27);  // stops the animation
    if (name) SetCurrentSettingsName(name);

    SInt32 versionCode;
    const SInt32 kind = ReadSettingsDocumentKind(refNum, &versionCode);
    if (kind < 0) return -1;

    SInt32 result = ReadSettingsBlocks(refNum, versionCode, kind, takePreferences);
    if (result != 0) return result;
    if (gBanner[0] && kind != kSettingsPreferencesOnly) {
        ShowPanel(kSettingFileInfoPanel);
        if (WindowPtr w = GetPanelWindow(kSettingFileInfoPanel); w && name) SetWTitle(w, name);
    } else {
        HidePanel(kSettingFileInfoPanel);
    }
    if (kind == kSettingsObservingListOnly) ShowPanel(kObservingListPanel);
    Announce(ChangeKind::FrontChart);
    return 0;
}

void SettingsTextAlert(const char *first, const char *second)
{
    auto pascal = [](const char *text, Str255 out) {
        const size_t n = text ? strnlen(text, 255) : 0;
        out[0] = UInt8(n);
        if (n) std::memcpy(out + 1, text, n);
    };
    Str255 a, b;
    pascal(first, a);
    pascal(second, b);
    ErrorAlertText2(a, b);
}

std::string SettingsReadErrorDetail(const char *path, bool defaultsUsed)
{
    const std::string tail = defaultsUsed
                                 ? "\xD3 is damaged or not a settings document. The default settings are used."
                                 : "\xD3 is damaged or not a settings document. The settings in use are kept.";
    std::string name = path ? path : "";
    // An alert text holds 255 characters: a longer path loses its middle (the
    // folders nearest the top and the file's own name stay), not the sentence
    // that says what happened.
    const size_t room = 255 - 1 - tail.size();
    if (name.size() > room) {
        const size_t head = (room - 1) / 3, end = room - 1 - head;
        name = name.substr(0, head) + "\xC9" + name.substr(name.size() - end);
    }
    return "\xD2" + name + tail;  // the quotes of the program's character set
}

void ReportSettingsReadError(SInt32 result, const char *path, bool defaultsUsed)
{
    if (result == 0 || result == 1) {
        ReportSettingsReadError(result);
        return;
    }
    SettingsTextAlert("Unable to read settings file.", SettingsReadErrorDetail(path, defaultsUsed).c_str());
    HidePanel(kSettingFileInfoPanel);
}

void ReportSettingsReadError(SInt32 result)
{
    if (result == 1) Alert2(kAlertFileError, kAlertMemoryLow);
    else if (result != 0) Alert(kAlertUnableToRead);
    HidePanel(kSettingFileInfoPanel);
}
