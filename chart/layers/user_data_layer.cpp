// The user-data layer: the loaded file's objects drawn with its symbol or as
// contours, their names, the identify lister, their Data Panel pages and the
// File and Display commands that load and show them.
#include "chart/layers/user_data_layer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chart/info/info_text.h"
#include "catalog/user_data_file.h"
#include "chart/chart_epoch.h"
#include "chart/chart_hooks.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/chartcolors.h"
#include "chart/identify.h"
#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "chart/projections.h"
#include "chart/render.h"
#include "shell/shell_hooks.h"
#include "toolbox/files.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolbox/standard_file.h"
#include "toolkit/alerts.h"
#include "toolkit/colortable.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr int kDataLabelsWord = OPT_USER_DATA + 4;  // bit 0x1: the names of the point objects

}  // namespace

void DrawUserDataObjects(CSkyChart &c)
{
    if (UserDataObjects().empty()) return;
    DrawUserDataSymbols(c);
    if (!c.options || !(OptionWord(*c.options, OPT_LAYERS) & LAYER_LABELS) ||
        !(OptionWord(*c.options, kDataLabelsWord) & 0x1))
        return;
    const SInt16 scale = SInt16(c.outputScale ? c.outputScale : 1);
    ChartSetObjectColor(&c, kFirstLabelColor + kLabelDataFile, 0, 1);
    SetLabelTextStyle(kLabelDataFile, scale);
    const SInt16 size = GetLabelTextSize(kLabelDataFile, scale);
    for (const CDataFileObject &o : UserDataObjects()) {
        int32_t h, v;
        if (o.kind != 0 || !o.name[0] || !ProjectVector(c, o.direction, false, h, v) || std::abs(h) >= 32000 ||
            std::abs(v) >= 32000)
            continue;
        DrawChartLabel(SInt16(h), SInt16(v), 1, 1, SInt16(size * 3 / 4), size, o.name);
    }
}

void DrawUserDataSymbols(CSkyChart &c)
{
    ChartSetObjectColor(&c, kColorDatafileObject, 0, 1);
    SInt16 symbol[4];
    GetUserDataSymbol(symbol);
    bool penSet = false;
    for (const CDataFileObject &o : UserDataObjects()) {
        int32_t h, v;
        const bool on = ProjectVector(c, o.direction, false, h, v) && std::abs(h) < 32000 && std::abs(v) < 32000;
        if (o.kind == 1 || o.kind == 2) {
            if (!on) {
                penSet = false;
                continue;
            }
            if (o.kind == 2 && penSet) LineTo(SInt16(h), SInt16(v));
            else MoveTo(SInt16(h), SInt16(v));
            penSet = true;
            continue;
        }
        if (!on) continue;
        // The 8 x 8 symbol: word k holds rows 2k (high byte) and 2k+1.
        for (int row = 0; row < 8; ++row) {
            const UInt16 w = UInt16(symbol[row / 2]);
            const UInt8 bits = UInt8(row % 2 == 0 ? w >> 8 : w & 0xFF);
            for (int col = 0; col < 8; ++col)
                if (bits & (0x80 >> col)) {
                    const SInt16 x = SInt16(h + col - 3), y = SInt16(v + row - 3);
                    MoveTo(x, y);
                    LineTo(x, y);
                }
        }
    }
}

CInfoPage BuildUserDataObjectInfo(SInt32 n, int page, SInt16 h, SInt16 v)
{
    CInfoPage p = NewInfoPage(h, v);
    CSkyChart *c = GetFrontChart();
    const CDataFileObject *o = GetDataObjectRecord(n);
    if (!c || !o) return p;
    p.Pair(1, 0, "Object Name: ", o->name);
    p.Value(3, 0, o->description);
    SInt32 ra, dec;
    const Vec16 &d = o->direction;
    VectorToMicro(PrecessVector(*c, Vec3{d[0] / 32000.0, d[1] / 32000.0, d[2] / 32000.0}), ra, dec);
    if (page == 2) {
        AddVisibilityBlock(p, 0, *c, 90, ra / 1000, dec / 1000);
        return p;
    }
    p.Pair(1, 1, "Constellation:", ConstellationNameAt(c, ra, dec));
    AddPositionLines(p, c, 2, ra, dec, p.Column(4));
    return p;
}

void DrawUserDataObjectInfo(SInt32 n, int page, SInt16 h, SInt16 v)
{
    DrawInfoPage(BuildUserDataObjectInfo(n, page, h, v));
}

void ListUserDataObjects(CSkyChart &c)
{
    const std::vector<CDataFileObject> &objects = UserDataObjects();
    for (SInt32 n = 0; n < SInt32(objects.size()); ++n) {
        if (objects[size_t(n)].kind != 0) continue;
        int32_t d;
        if (StarScreenDistance(c, objects[size_t(n)].direction, d)) InsertNearCandidate(d, 90, 0, n);
    }
}

namespace {

// The loading window, opened by the panels (none without them): the count read
// so far, the file's epoch.
struct DataFileProgress {
    DataFileProgress(SInt32 count, SInt32 epoch)
    {
        if (GetPanelsRole().openUserDataLoading) GetPanelsRole().openUserDataLoading(count, epoch);
    }
    void Show(SInt32 loaded, SInt16 pause)
    {
        if (GetPanelsRole().showUserDataLoaded) GetPanelsRole().showUserDataLoaded(loaded, pause);
    }
    ~DataFileProgress()
    {
        if (GetPanelsRole().closeUserDataLoading) GetPanelsRole().closeUserDataLoading();
    }
    DataFileProgress(const DataFileProgress &) = delete;
    DataFileProgress &operator=(const DataFileProgress &) = delete;
};

}  // namespace

void OpenUserDataFile()
{
    const OSType types[1] = {'TEXT'};
    StandardFileReply r{};
    StandardGetFile(nullptr, 1, types, &r);
    if (!r.sfGood) return;
    std::string text;
    if (!ReadUserDataFile(r.sfFile, text)) {
        ErrorAlertIndexed(41);
        return;
    }
    // The header alone first: the window shows its count and epoch while the objects load.
    CDataFileHeader header;
    const size_t firstEnd = text.find_first_of("\r\n");
    if (!ParseDataFileHeader(text.substr(0, std::min(firstEnd, DATA_FILE_LINE_MAX)), header)) {
        ErrorAlertIndexed(47);
        return;
    }
    CDataFileLoad load;
    {
        DataFileProgress window(header.count, header.epoch);
        load = ParseDataFileText(text, [&](SInt32 loaded) { window.Show(loaded, PausesSkipped() ? 0 : 2); });
        window.Show(SInt32(load.objects.size()), PausesSkipped() ? 0 : 120);
    }
    if (!load.error.empty()) {
        ErrorAlertIndexed(47);
        return;
    }
    SetUserDataObjects(load);
    if (!load.badLines.empty()) {
        std::string lines;
        for (size_t i = 0; i < load.badLines.size() && i < 12; ++i)
            lines += (i ? ", " : "") + std::to_string(load.badLines[i]);
        if (load.badLines.size() > 12) lines += ", ...";
        const std::string message = "Lines not read (bad right ascension or declination): " + lines + ".";
        NoteAlertCString(message.c_str());
    }
    CSkyChart *c = GetFrontChart();
    if (c && c->options && UserDataObjectCount() > 0) SetOptionWord(*c->options, OPT_USER_DATA, 1);
    UpdateAllCharts(2);
}

void ToggleUserDataDisplay()
{
    CSkyChart *c = GetFrontChart();
    if (UserDataObjectCount() == 0 || !c || !c->options) return;
    SetOptionWord(*c->options, OPT_USER_DATA, OptionWord(*c->options, OPT_USER_DATA) ? 0 : 1);
    UpdateAllCharts(2);
}

SInt16 GetUserDataDisplay()
{
    CSkyChart *c = GetFrontChart();
    if (UserDataObjectCount() == 0) return -1;
    return c && c->options && OptionWord(*c->options, OPT_USER_DATA) ? 1 : 0;
}
