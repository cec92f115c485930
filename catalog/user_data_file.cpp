// User data files: parsing, the shared objects and the chart layer.
#include "catalog/user_data_file.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <optional>

#include "catalog/info_text.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/chartcolors.h"
#include "chart/render.h"
#include "chart/identify.h"
#include "chart/object_symbols.h"
#include "chart/projections.h"
#include "chart/label_placement.h"
#include "chart/label_styles.h"
#include "engine/julian_time.h"
#include "shell/shell_hooks.h"
#include "engine/precession.h"
#include "toolbox/files.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolbox/standard_file.h"
#include "toolbox/dialogs.h"
#include "toolkit/alerts.h"
#include "toolkit/dialogutils.h"
#include "toolkit/eventwaits.h"
#include "toolkit/port_scope.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

std::vector<CDataFileObject> gObjects;
constexpr int kDataLabelsWord = OPT_USER_DATA + 4;  // bit 0x1: the names of the point objects
SInt16 gSymbol[4] = {24, 6270, 32280, 6144};

std::string Field(const std::string &line, size_t from, size_t to)  // 1-based, inclusive
{
    if (line.size() < from) return "";
    return line.substr(from - 1, std::min(line.size(), to) - (from - 1));
}

std::string Trim(const std::string &s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// A whole field: digits with an optional sign, nothing else.
bool ReadWhole(const std::string &field, long &out)
{
    const std::string s = Trim(field);
    if (s.empty()) return false;
    char *end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == 0;
}

bool ReadReal(const std::string &field, double &out)
{
    const std::string s = Trim(field);
    if (s.empty()) return false;
    char *end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == 0 && std::isfinite(out);
}

void CopyText(char *to, size_t size, const std::string &from)
{
    std::string s = from;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::strncpy(to, s.c_str(), size - 1);
    to[size - 1] = 0;
}

}  // namespace

bool ParseDataFileHeader(const std::string &line, CDataFileHeader &out)
{
    out = CDataFileHeader{};
    long count;
    if (!ReadWhole(Field(line, 1, 9), count) || count < 1 || count > DATA_FILE_MAX_OBJECTS) return false;
    out.count = SInt32(count);
    for (int k = 0; k < 4; ++k) {
        long w;
        if (ReadWhole(Field(line, size_t(11 + 10 * k), size_t(19 + 10 * k)), w) && w >= 0) out.symbol[k] = SInt32(w & 0xFFFF);
    }
    long epoch;
    if (ReadWhole(Field(line, 51, 55), epoch)) out.epoch = SInt32(std::max(-8000L, std::min(10000L, epoch)));
    return true;
}

bool ParseDataFileObjectLine(const std::string &line, CDataFileObject &out, SInt32 &raMicro, SInt32 &decMicro)
{
    out = CDataFileObject{};
    double R;
    long D;
    if (!ReadReal(Field(line, 17, 22), R) || !ReadWhole(Field(line, 25, 30), D)) return false;
    const long m = std::lround(R * 10.0);
    if (m < 0 || m % 1000 >= 600 || m / 1000 >= 24) return false;  // minutes below 60, hours below 24
    const long degrees = std::labs(D) / 100, minutes = std::labs(D) % 100;
    if (minutes >= 60 || degrees > 90 || (degrees == 90 && minutes > 0)) return false;
    raMicro = SInt32((m % 1000 + (m / 1000) * 600) * 25000);
    const long sign = D < 0 ? -1 : 1;
    decMicro = SInt32(sign * (degrees * 1000000 + std::lround(minutes * 1000000.0 / 60.0)));
    const std::string name = Field(line, 1, 16);
    out.kind = SInt16(name.empty() ? 0 : name[0] == '*' ? 1 : name[0] == ' ' ? 2 : 0);
    CopyText(out.name, sizeof out.name, out.kind == 1 ? name.substr(1) : Trim(name));
    CopyText(out.description, sizeof out.description, Field(line, 33, 67));
    return true;
}

CDataFileLoad ParseDataFileText(const std::string &text, const std::function<void(SInt32)> &progress)
{
    CDataFileLoad load;
    std::vector<std::string> lines;
    std::vector<SInt32> fileLine;  // the file's line number of each piece
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find_first_of("\r\n", i);
        if (end == std::string::npos) end = text.size();
        // A line longer than 80 bytes is read as pieces of 80, each a line.
        for (size_t k = i; k < end || k == i; k += DATA_FILE_LINE_MAX) {
            lines.push_back(text.substr(k, std::min(DATA_FILE_LINE_MAX, end - k)));
            fileLine.push_back(SInt32(fileLine.empty() ? 1 : fileLine.back() + (k == i ? 1 : 0)));
        }
        i = end;
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
    }
    if (lines.empty() || !ParseDataFileHeader(lines[0], load.header)) {
        load.error = "Unable to read datafile.";
        return load;
    }
    double epochRotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (load.header.epoch != 2000) {
        Mat16 m16;
        Mat3 m;
        PrecessionMatrix(DataFileEpochTenths(load.header.epoch), J2000_EPOCH_TENTHS, m16, m);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) epochRotation[r][c] = m[size_t(r)][size_t(c)];
    }
    const SInt32 step = std::max<SInt32>(2, std::min<SInt32>(50, load.header.count / 100));
    for (size_t n = 1; n < lines.size() && SInt32(load.objects.size()) < load.header.count; ++n) {
        if (lines[n].size() < 4) continue;
        CDataFileObject o;
        SInt32 ra, dec;
        // Departs: a line whose position cannot be read is skipped and reported by
        // its number instead of ending the load, so that one typing error does not
        // cost the objects after it.
        if (!ParseDataFileObjectLine(lines[n], o, ra, dec)) {
            load.badLines.push_back(fileLine[n]);
            continue;
        }
        const Vec3 v = VectorFromMicro(ra, dec);
        for (int r = 0; r < 3; ++r) {
            double x = 0;
            for (int c = 0; c < 3; ++c) x += epochRotation[r][c] * v[size_t(c)];
            o.direction[size_t(r)] = SInt16(std::lround(x * 32000.0));
        }
        load.objects.push_back(o);
        if (progress && SInt32(load.objects.size()) % step == 0) progress(SInt32(load.objects.size()));
    }
    return load;
}

SInt32 DataFileEpochTenths(SInt32 year)
{
    CJulianTime t{};
    TimeSetCalendar(t, year, 1, 1, 0);
    return SInt32(std::lround(TimeGetJulianDate(t) * 10.0));
}

void SetUserDataObjects(const CDataFileLoad &load)
{
    gObjects = load.objects;
    for (int k = 0; k < 4; ++k)
        if (load.header.symbol[k] >= 0) gSymbol[k] = SInt16(load.header.symbol[k]);
}

SInt32 UserDataObjectCount() { return SInt32(gObjects.size()); }

const CDataFileObject *GetDataObjectRecord(SInt32 n)
{
    return n >= 0 && n < SInt32(gObjects.size()) ? &gObjects[size_t(n)] : nullptr;
}

void DrawUserDataObjects(CSkyChart &c)
{
    if (gObjects.empty()) return;
    DrawUserDataSymbols(c);
    if (!c.options || !(OptionWord(*c.options, OPT_LAYERS) & LAYER_LABELS) ||
        !(OptionWord(*c.options, kDataLabelsWord) & 0x1))
        return;
    const SInt16 scale = SInt16(c.outputScale ? c.outputScale : 1);
    ChartSetObjectColor(&c, kFirstLabelColor + kLabelDataFile, 0, 1);
    SetLabelTextStyle(kLabelDataFile, scale);
    const SInt16 size = GetLabelTextSize(kLabelDataFile, scale);
    for (const CDataFileObject &o : gObjects) {
        int32_t h, v;
        if (o.kind != 0 || !o.name[0] || !ProjectVector(c, o.direction, false, h, v) || std::abs(h) >= 32000 ||
            std::abs(v) >= 32000)
            continue;
        DrawChartLabel(SInt16(h), SInt16(v), 1, 1, SInt16(size * 3 / 4), size, o.name);
    }
}

void DrawUserDataSymbols(CSkyChart &c)
{
    ChartSetObjectColor(&c, 109, 0, 1);
    bool penSet = false;
    for (const CDataFileObject &o : gObjects) {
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
            const UInt16 w = UInt16(gSymbol[row / 2]);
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

void DrawUserDataObjectInfo(SInt32 n, int page, SInt16 h, SInt16 v) { DrawInfoPage(BuildUserDataObjectInfo(n, page, h, v)); }

void GetUserDataSymbol(SInt16 out[4]) { std::copy(gSymbol, gSymbol + 4, out); }
void SetUserDataSymbol(const SInt16 in[4]) { std::copy(in, in + 4, gSymbol); }

bool SymbolCell(const SInt16 w[4], int row, int column)
{
    if (row < 0 || row > 7 || column < 0 || column > 7) return false;
    const UInt16 word = UInt16(w[row / 2]);
    const UInt8 bits = UInt8(row % 2 == 0 ? word >> 8 : word & 0xFF);
    return (bits & (0x80 >> column)) != 0;
}

void SetSymbolCell(SInt16 w[4], int row, int column, bool on)
{
    if (row < 0 || row > 7 || column < 0 || column > 7) return;
    const UInt16 bit = UInt16((0x80 >> column) << (row % 2 == 0 ? 8 : 0));
    UInt16 word = UInt16(w[row / 2]);
    word = on ? UInt16(word | bit) : UInt16(word & ~bit);
    w[row / 2] = SInt16(word);
}

void ListUserDataObjects(CSkyChart &c)
{
    for (SInt32 n = 0; n < SInt32(gObjects.size()); ++n) {
        if (gObjects[size_t(n)].kind != 0) continue;
        int32_t d;
        if (StarScreenDistance(c, gObjects[size_t(n)].direction, d)) InsertNearCandidate(d, 90, 0, n);
    }
}

namespace {

bool ReadWholeFile(const FSSpec &spec, std::string &out)
{
    SInt16 ref = 0;
    if (FSpOpenDF(&spec, fsRdPerm, &ref) != noErr) return false;
    long eof = 0;
    bool ok = GetEOF(ref, &eof) == noErr && eof >= 0 && eof <= 4L * 1024 * 1024;
    if (ok) {
        out.assign(size_t(eof), '\0');
        long n = eof;
        ok = eof == 0 || (FSRead(ref, &n, out.data()) == noErr && n == eof);
    }
    FSClose(ref);
    return ok;
}

}  // namespace

namespace {

// The loading window (DLOG 435): the count read so far beside "Data File
// Objects: ", the file's epoch below; null when the resource is missing.
struct DataFileProgress {
    DialogPtr dialog = nullptr;
    std::optional<CPortScope> port;
    DataFileProgress(SInt32 count, SInt32 epoch)
    {
        // The file dialog's place is drawn again before the pauses hold the screen.
        ServePendingUpdates();
        dialog = GetNewDialog(435, nullptr, reinterpret_cast<WindowPtr>(-1));
        if (!dialog) return;
        port.emplace(GetDialogWindow(dialog));
        ShowCenteredWindow(GetDialogWindow(dialog));
        DrawDialog(dialog);
        UseGeneva10();
        DrawCStringAt(20, 24, "Data File Objects: ");
        char text[32];
        std::snprintf(text, sizeof text, "%ld", long(count));
        DrawCStringAt(180, 24, text);
        DrawCStringAt(20, 44, "Epoch: ");
        std::snprintf(text, sizeof text, "%ld", long(epoch));
        DrawCStringAt(180, 44, text);
    }
    void Show(SInt32 loaded, SInt16 pause)
    {
        if (!dialog) return;
        const Rect r = {10, 150, 30, 220};
        EraseRect(&r);
        char text[32];
        std::snprintf(text, sizeof text, "%ld", long(loaded));
        DrawCStringAt(180, 24, text);
        DelayTicks(pause);
    }
    ~DataFileProgress()
    {
        if (!dialog) return;
        DisposeDialog(dialog);
        port.reset();
    }
};

}  // namespace

void OpenUserDataFile()
{
    const OSType types[1] = {'TEXT'};
    StandardFileReply r{};
    StandardGetFile(nullptr, 1, types, &r);
    if (!r.sfGood) return;
    std::string text;
    if (!ReadWholeFile(r.sfFile, text)) {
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
    if (c && c->options && !gObjects.empty()) SetOptionWord(*c->options, OPT_USER_DATA, 1);
    UpdateAllCharts(2);
}

void ToggleUserDataDisplay()
{
    CSkyChart *c = GetFrontChart();
    if (gObjects.empty() || !c || !c->options) return;
    SetOptionWord(*c->options, OPT_USER_DATA, OptionWord(*c->options, OPT_USER_DATA) ? 0 : 1);
    UpdateAllCharts(2);
}

SInt16 GetUserDataDisplay()
{
    CSkyChart *c = GetFrontChart();
    if (gObjects.empty()) return -1;
    return c && c->options && OptionWord(*c->options, OPT_USER_DATA) ? 1 : 0;
}
