// The Satellite Orbits dialog and the two-line element import.
#include "panels/satellite_orbits_dialog.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <memory>

#include "chart/chart_object.h"
#include "chart/chart_target.h"
#include "chart/earth_maps.h"
#include "chart/render.h"
#include "engine/julian_time.h"
#include "engine/orbit_table.h"
#include "engine/satellites.h"
#include "engine/spherical_vector.h"
#include "engine/two_line_elements.h"
#include "shell/tool_windows.h"
#include "toolbox/cursors.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/files.h"
#include "toolbox/menus.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolbox/standard_file.h"
#include "toolkit/alerts.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/cursors.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/numberformat.h"
#include "toolkit/parsing.h"
#include "toolkit/shapes.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kDialogID = 910, kHelpID = 910, kSatelliteMenuID = 223;
constexpr double kDegreesToRadians = 3.141592653589793 / 180.0;
// A file of elements larger than this is not a file of elements.
constexpr long kMaxElementFileBytes = 16L * 1024 * 1024;

enum : SInt16 {
    kOK = 1,
    kCancel,
    kDelete,
    kNew,
    kImport,
    kName,
    kDesignation,
    kMeanMotion,
    kEccentricity,
    kDrag,
    kInclination,
    kNode,
    kPerigee,
    kMeanAnomaly,
    kYear,
    kDay,
    kPreview,
    kSatellitePopUp,
    kFirstHelp,  // 19 to 25
    kFormatNote = 26,
    kSizeFrame = 36,
    kOrientationFrame,
    kEpochFrame,
    kDefaultArea,
    kLeftFrames,
    kRightFrames,
};

DialogPtr gDialog = nullptr;
COrbitRecord *gRecord = nullptr;  // the record shown
int gCurrent = 0;                 // 1-based among the satellites; 0 none
bool gTyped = false;

bool ReadWhole(const std::string &text, SInt32 &out)
{
    double v;
    if (!ParseReal(text.c_str(), &v) || v != std::floor(v) || std::fabs(v) > 1e9) return false;
    out = SInt32(v);
    return true;
}

bool EpochDayInRange(double day) { return day >= 1.0 && day < 367.0; }

// Departs: the epoch day is shown with 8 decimals (two-line elements carry
// 8), not 6, so that confirming the dialog stores the day it was given; and a
// day just short of 367 is cut rather than rounded up to a day the editor
// would refuse.
std::string EpochDayText(double day)
{
    std::string text = RealDecimalsText(day, 8);
    double shown = 0;
    if (EpochDayInRange(day) && (!ParseReal(text.c_str(), &shown) || !EpochDayInRange(shown))) {
        char cut[32];
        std::snprintf(cut, sizeof cut, "%.8f", std::floor(day * 1e8) / 1e8);
        text = cut;
        if (!ParseReal(text.c_str(), &shown) || !EpochDayInRange(shown)) text = "366.99999999";
    }
    return text;
}

CSatelliteFields ReadFields(DialogPtr d)
{
    CSatelliteFields f;
    std::string *texts[11] = {&f.name, &f.designation, &f.meanMotion,  &f.eccentricity, &f.drag, &f.inclination,
                              &f.node, &f.perigee,     &f.meanAnomaly, &f.year,         &f.day};
    for (SInt16 k = 0; k < 11; ++k) *texts[k] = GetItemString(d, SInt16(kName + k));
    return f;
}

// ---- the preview map ----

// The record the preview draws: the one shown, with every typed field that
// reads as a number within its limits.
COrbitRecord PreviewRecord(DialogPtr d)
{
    COrbitRecord r = *gRecord;
    const CSatelliteFields f = ReadFields(d);
    double v;
    if (ParseReal(f.meanMotion.c_str(), &v) && SatelliteMeanMotionInRange(std::fabs(v))) r.n = std::fabs(v);
    if (ParseReal(f.eccentricity.c_str(), &v) && SatelliteEccentricityInRange(v)) r.e = v;
    if (ParseReal(f.drag.c_str(), &v) && SatelliteDragInRange(v)) r.factor = v;
    if (ParseReal(f.inclination.c_str(), &v) && v >= 0 && v <= 180) r.i = v * kDegreesToRadians;
    if (ParseReal(f.node.c_str(), &v) && v >= 0 && v <= 360) r.node = v * kDegreesToRadians;
    if (ParseReal(f.perigee.c_str(), &v) && v >= 0 && v <= 360) r.peri = v * kDegreesToRadians;
    if (ParseReal(f.meanAnomaly.c_str(), &v) && v >= -360 && v <= 360)
        r.meanAnomaly = (v < 0 ? v + 360 : v) * kDegreesToRadians;
    SInt32 year;
    double day;
    if (ReadWhole(f.year, year) && year >= 0 && year <= 99 && ParseReal(f.day.c_str(), &day) && EpochDayInRange(day)) {
        r.info64 = year;
        r.T = day;
        r.epoch = SatelliteEpochJulianDate(year, day);
    }
    return r;
}

void DrawPreview(DialogPtr d, SInt16)
{
    Rect r;
    GetDialogItemRect(d, kPreview, &r);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    const SInt16 width = SInt16(r.right - r.left), height = SInt16(r.bottom - r.top);
    const bool shown = gCurrent > 0 && gRecord;
    const CGroundTrack track = shown ? SatelliteGroundTrack(PreviewRecord(d)) : CGroundTrack{};
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(&r);
    DrawFlatEarthMap(r, SInt16(r.left + width / 2));
    SetForeColorIndex(kColorRed, 1);
    for (size_t k = 0; k < track.longitude.size(); ++k) {
        const SInt16 h = SInt16(r.left + (track.longitude[k] + 180.0) / 360.0 * (width - 1));
        const SInt16 v = SInt16(r.top + (90.0 - track.latitude[k]) / 180.0 * (height - 1));
        PaintDot3(h, v);
    }
    SetClip(clip);
    DisposeRgn(clip);
    UseGeneva10();
    ForeColor(blackColor);
    EraseRectLTRB(r.left, SInt16(r.bottom + 3), r.right, SInt16(r.bottom + 18));
    if (shown) {
        const std::string text = "Interval: " + std::to_string(track.intervalMinutes) + " minutes";
        DrawCStringAt(r.left, SInt16(r.bottom + 15), text.c_str());
    }
    ForeColor(blackColor);
    Rect frame = r;
    InsetRect(&frame, -1, -1);
    FrameRect(&frame);
    InsetRect(&frame, -1, -1);
    FrameRect(&frame);
    SaveRestoreDrawState(0);
}

void RedrawPreview()
{
    if (gDialog) DrawPreview(gDialog, kPreview);
}

// ---- the satellite pop-up ----

std::string CurrentName()
{
    const COrbitRecord *r = gCurrent > 0 ? GetNthOrbitRecordOfType(gCurrent - 1, ORBIT_SATELLITE) : nullptr;
    return r ? std::string(r->name, strnlen(r->name, sizeof r->name)) : std::string();
}

void DrawSatellitePopUp(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    DrawPopUpButton(&r, 2, gCurrent > 0 ? 0 : -1);
    if (gCurrent > 0) {
        UseSystemFont12();
        DrawCStringAt(SInt16(r.left + 6), SInt16(r.top + 14), CurrentName().c_str());
    }
    SaveRestoreDrawState(0);
}

// ---- frames and help ----

void DrawFrames(DialogPtr d, SInt16 item)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    UseGeneva10Bold();
    if (item == kLeftFrames) {
        DrawGroupCaption(d, kSizeFrame, 0, "Orbit Size and Shape ");
        DrawGroupCaption(d, kOrientationFrame, 0, "Orbit Orientation ");
    } else {
        DrawGroupCaption(d, kEpochFrame, 0, "Mean Anomaly and Epoch ");
        DrawItemIndString(d, kFormatNote, kHelpID, 8, 0);
        UseGeneva10();
        SetForeColorIndex(kColorNavy, 1);
        static const char *const kLabels[3] = {"Mean Anomaly:", "Epoch Year:", "Epoch Day:"};
        for (int k = 0; k < 3; ++k) {
            Rect f;
            GetDialogItemRect(d, SInt16(kMeanAnomaly + k), &f);
            DrawCStringJustified(SInt16(f.left - 6), SInt16(f.bottom - 4), -1, kLabels[k]);
        }
    }
    UseGeneva9();
    SetForeColorIndex(kColorNavy, 1);
    const SInt16 first = item == kLeftFrames ? SInt16(kFirstHelp) : SInt16(kFirstHelp + 6);
    const SInt16 last = item == kLeftFrames ? SInt16(kFirstHelp + 5) : SInt16(kFirstHelp + 6);
    for (SInt16 help = first; help <= last; ++help)
        DrawItemIndString(d, help, kHelpID, SInt16(help - kFirstHelp + 1), 0);
    if (gCurrent == 0) {
        // No satellite: the hidden fields' places are outlined.
        SetForeColorIndex(kColorGray47, 1);
        for (SInt16 field = kName; field <= kDay; ++field) {
            Rect f;
            GetDialogItemRect(d, field, &f);
            InsetRect(&f, -3, -3);
            const bool left = f.left < 320;
            if (left == (item == kLeftFrames)) FrameRect(&f);
        }
    }
    SaveRestoreDrawState(0);
}

// ---- showing a record ----

void ShowSatelliteRecord(DialogPtr d, COrbitRecord *r)
{
    gRecord = r;
    const CSatelliteFields f = LoadSatelliteFields(*r);
    const std::string *texts[11] = {&f.name, &f.designation, &f.meanMotion,  &f.eccentricity, &f.drag, &f.inclination,
                                    &f.node, &f.perigee,     &f.meanAnomaly, &f.year,         &f.day};
    for (SInt16 k = 0; k < 11; ++k) {
        SetItemTextC(d, SInt16(kName + k), texts[k]->c_str());
        if (gCurrent > 0) ShowDialogItem(d, SInt16(kName + k));
        else HideDialogItem(d, SInt16(kName + k));
    }
    WindowPtr w = GetDialogWindow(d);
    InvalWindowRect(w, &w->portRect);
}

// The record the dialog shows when there is no satellite: the defaults,
// outside the table until New makes a satellite.
COrbitRecord *DefaultRecord()
{
    static COrbitRecord scratch;
    scratch = COrbitRecord{};
    InitSatelliteRecord(scratch);
    return &scratch;
}

void ShowFirstSatellite(DialogPtr d)
{
    COrbitRecord *first = GetNthOrbitRecordOfType(0, ORBIT_SATELLITE);
    gCurrent = first ? 1 : 0;
    ShowSatelliteRecord(d, first ? first : DefaultRecord());
    SelectItemText(d, kName);
}

bool ValidateAndSave(DialogPtr d)
{
    const CSatelliteFault fault = ValidateSatelliteFields(ReadFields(d), *gRecord);
    if (fault.item == 0) {
        CountOrbitRecords();
        RebuildOrbitTableMenus();
        return true;
    }
    ErrorAlertIndexed(fault.message);
    SetPort(GetDialogWindow(d));
    SelectItemText(d, fault.item);
    return false;
}

void NewSatelliteRecord(DialogPtr d)
{
    COrbitRecord *r = GetFreeOrbitRecord();
    if (!r) {
        SysBeep(1);  // a full table takes no new satellite
        return;
    }
    InitSatelliteRecord(*r);
    SetSatelliteDisplayDefaults(*r);
    CountOrbitRecords();
    gCurrent = CountOrbitsOfType(ORBIT_SATELLITE);
    RebuildOrbitTableMenus();
    ShowSatelliteRecord(d, GetNthOrbitRecordOfType(gCurrent - 1, ORBIT_SATELLITE));
    SelectItemText(d, kName);
}

void DeleteSatelliteRecord(DialogPtr d)
{
    if (gCurrent == 0) return;
    const int index = FindNthOrbitOfType(gCurrent - 1, ORBIT_SATELLITE);
    if (index != 0xFFFF) RemoveOrbitRecord(index);
    RebuildOrbitTableMenus();
    ShowFirstSatellite(d);
}

bool ReadWholeFile(const FSSpec &spec, std::vector<char> &out)
{
    SInt16 ref = 0;
    if (FSpOpenDF(&spec, fsRdPerm, &ref) != noErr) return false;
    long size = 0;
    bool ok = GetEOF(ref, &size) == noErr && size >= 0 && size <= kMaxElementFileBytes;
    if (ok) {
        out.resize(size_t(size));
        long count = size;
        ok = size == 0 || (FSRead(ref, &count, out.data()) == noErr && count == size);
    }
    FSClose(ref);
    return ok;
}

}  // namespace

void ImportSatellites(DialogPtr d)
{
    StandardFileReply reply{};
    // Element files come as .txt or .tle: every file is offered, and one
    // that holds no elements is reported by its first bad line.
    StandardGetFile(nullptr, -1, nullptr, &reply);
    SetPort(GetDialogWindow(d));
    if (!reply.sfGood) return;
    std::vector<char> text;
    if (!ReadWholeFile(reply.sfFile, text)) {
        SysBeep(1);
        ErrorAlertIndexed(90);
        return;
    }
    ReadSatelliteFile(text.data(), text.size());
    SetPort(GetDialogWindow(d));
    RebuildOrbitTableMenus();
    ShowFirstSatellite(d);
    if (gPlanetPanel) InvalWholeWindow(gPlanetPanel);
}

namespace {

void PopUpSatellites(DialogPtr d)
{
    if (gCurrent == 0) return;
    RebuildOrbitTableMenus();
    const SInt16 choice = PopUpMenuAtItem(d, kSatellitePopUp, kSatelliteMenuID, SInt16(gCurrent));
    RebuildOrbitTableMenus();  // the View menu's copy of the list keeps no check mark
    if (choice < 1) return;
    COrbitRecord *r = GetNthOrbitRecordOfType(choice - 1, ORBIT_SATELLITE);
    if (!r) return;
    gCurrent = choice;
    ShowSatelliteRecord(d, r);
    SelectItemText(d, kName);
}

Boolean SatelliteFilter(DialogPtr d, EventRecord *event, DialogItemIndex *item)
{
    if (event && (event->what == keyDown || event->what == autoKey)) {
        const char c = char(event->message & charCodeMask);
        if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 8) gTyped = true;
    }
    return StandardDialogFilterProc(d, event, item);
}

}  // namespace

CSatelliteFields LoadSatelliteFields(const COrbitRecord &r)
{
    CSatelliteFields f;
    f.name = std::string(r.name, strnlen(r.name, sizeof r.name));
    f.designation = std::string(r.designation, strnlen(r.designation, sizeof r.designation));
    f.meanMotion = RealDecimalsText(r.n, 7);
    f.eccentricity = RealDecimalsText(r.e, 7);
    f.drag = RealDecimalsText(r.factor, 8);
    f.inclination = RealDecimalsText(r.i / kDegreesToRadians, 4);
    f.node = RealDecimalsText(r.node / kDegreesToRadians, 4);
    f.perigee = RealDecimalsText(r.peri / kDegreesToRadians, 4);
    f.meanAnomaly = RealDecimalsText(r.meanAnomaly / kDegreesToRadians, 4);
    f.year = std::to_string(r.info64);
    f.day = EpochDayText(r.T);
    return f;
}

CSatelliteFault ValidateSatelliteFields(const CSatelliteFields &f, COrbitRecord &r)
{
    auto fault = [](SInt16 item, SInt16 message) { return CSatelliteFault{item, message}; };
    double n, e, drag, incl, node, peri, m, day;
    SInt32 year;
    if (!ParseReal(f.meanMotion.c_str(), &n)) return fault(kMeanMotion, 1);
    n = std::fabs(n);
    if (!SatelliteMeanMotionInRange(n)) return fault(kMeanMotion, 84);
    if (!ParseReal(f.eccentricity.c_str(), &e)) return fault(kEccentricity, 1);
    if (!SatelliteEccentricityInRange(e)) return fault(kEccentricity, 85);
    if (!ParseReal(f.drag.c_str(), &drag)) return fault(kDrag, 1);
    if (!SatelliteDragInRange(drag)) return fault(kDrag, 86);
    if (!ParseReal(f.inclination.c_str(), &incl)) return fault(kInclination, 1);
    if (incl < 0 || incl > 180) return fault(kInclination, 77);
    if (!ParseReal(f.node.c_str(), &node)) return fault(kNode, 1);
    if (node < 0 || node > 360) return fault(kNode, 78);
    if (!ParseReal(f.perigee.c_str(), &peri)) return fault(kPerigee, 1);
    if (peri < 0 || peri > 360) return fault(kPerigee, 78);
    if (!ParseReal(f.meanAnomaly.c_str(), &m)) return fault(kMeanAnomaly, 1);
    if (m < -360 || m > 360) return fault(kMeanAnomaly, 80);
    if (!ParseReal(f.year.c_str(), &day) || day != std::floor(day)) return fault(kYear, 1);
    if (!ReadWhole(f.year, year) || year < 0 || year > 99) return fault(kYear, 87);
    if (!ParseReal(f.day.c_str(), &day)) return fault(kDay, 1);
    if (!EpochDayInRange(day)) return fault(kDay, 4);
    std::memset(r.name, 0, sizeof r.name);
    std::memcpy(r.name, f.name.data(), std::min<size_t>(f.name.size(), 27));
    std::memset(r.designation, 0, sizeof r.designation);
    std::memcpy(r.designation, f.designation.data(), std::min<size_t>(f.designation.size(), 13));
    if (m < 0) m += 360;
    if (m >= 360) m = 0;
    r.n = n;
    r.e = e;
    r.factor = drag;
    r.i = incl * kDegreesToRadians;
    r.node = node * kDegreesToRadians;
    r.peri = peri * kDegreesToRadians;
    r.meanAnomaly = m * kDegreesToRadians;
    r.info64 = year;
    r.T = day;
    r.epoch = SatelliteEpochJulianDate(year, day);
    const uint8_t wasType = r.type;
    const uint16_t flags = r.flags;
    const uint16_t color[3] = {r.color[0], r.color[1], r.color[2]};
    SetSatelliteDisplayDefaults(r);
    if (wasType == ORBIT_SATELLITE) {
        // An edited satellite keeps how the user chose to show it.
        r.flags = flags;
        std::memcpy(r.color, color, sizeof color);
    }
    return {};
}

int GroundTrackInterval(double n) { return n < 2 ? 1440 : n < 4 ? 960 : n < 8 ? 720 : n < 12 ? 480 : 360; }

CGroundTrack SatelliteGroundTrack(const COrbitRecord &r)
{
    CGroundTrack track;
    track.intervalMinutes = GroundTrackInterval(r.n);
    CJulianTime t;
    TimeSetJulianDate(t, r.epoch);
    ComputeSiderealTime(t, 0);
    const double gmst = t.GreenST * 1e-6 * kDegreesToRadians;
    const int samples = track.intervalMinutes * 5;
    track.longitude.reserve(size_t(samples));
    track.latitude.reserve(size_t(samples));
    for (int k = 0; k < samples; ++k) {
        const double minutes = k * 0.2;
        CSphericalVector p;
        SatellitePositionAt(r, r.epoch + minutes / 1440.0, p);
        const double radius = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (!(radius > 0)) break;  // decayed or unusable elements: the track ends
        // The Earth turns once a sidereal day under the orbit.
        double lon = std::atan2(p.y, p.x) - (gmst + 2 * M_PI * 1.00273790935 * minutes / 1440.0);
        lon = std::remainder(lon, 2 * M_PI);
        track.longitude.push_back(lon / kDegreesToRadians);
        track.latitude.push_back(std::asin(p.z / radius) / kDegreesToRadians);
    }
    return track;
}

int ReadSatelliteFile(const char *text, size_t size)
{
    if (CountOrbitsOfType(ORBIT_SATELLITE) > 0 && YesNoAlertIndexed(95)) RemoveOrbitsOfType(ORBIT_SATELLITE);
    SetWatchCursor();
    const CTwoLineImport result = ImportTwoLineElementText(text, size);
    InitCursor();
    NoteAlertCString(DescribeTwoLineImport(result).c_str());
    return result.added;
}

bool RunSatelliteDialog(COrbitRecord &record)
{
    CModalDialog modal(kDialogID, SatelliteFilter);
    DialogPtr d = modal.Dialog();
    if (!d) return false;
    WindowPtr window = GetDialogWindow(d);
    gDialog = d;
    auto copy = std::make_unique<COrbitTableCopy>();
    CopyOrbitTable(*copy);
    SetItemProc(d, kDefaultArea, EmptyUserItemProc);
    SetItemProc(d, kSatellitePopUp, DrawSatellitePopUp);
    SetItemProc(d, kPreview, DrawPreview);
    for (SInt16 item = kFirstHelp; item <= kFormatNote; ++item) SetItemProc(d, item, EmptyUserItemProc);
    for (SInt16 item = kSizeFrame; item <= kEpochFrame; ++item) SetItemProc(d, item, EmptyUserItemProc);
    SetItemProc(d, kLeftFrames, DrawFrames);
    SetItemProc(d, kRightFrames, DrawFrames);
    ShowSatelliteRecord(d, &record);
    modal.Show();
    SelectItemText(d, kName);
    bool ok = false;
    for (;;) {
        gTyped = false;
        DialogItemIndex hit = modal.NextItem();
        SetPort(window);
        if (gTyped && hit >= kMeanMotion && hit <= kDay) RedrawPreview();
        if (hit == kCancel) {
            RestoreOrbitTable(*copy);
            break;
        }
        if (hit == kOK) {
            if (gCurrent == 0 || ValidateAndSave(d)) {
                ok = true;
                break;
            }
        } else if (hit == kSatellitePopUp) {
            PopUpSatellites(d);
        } else if (hit == kNew) {
            if (gCurrent == 0 || ValidateAndSave(d)) NewSatelliteRecord(d);
        } else if (hit == kDelete) {
            DeleteSatelliteRecord(d);
        } else if (hit == kImport) {
            ImportSatellites(d);
        }
    }
    gDialog = nullptr;
    gRecord = nullptr;
    modal.Close();
    return ok;
}

void EditSatelliteOrbit()
{
    COrbitRecord *first = GetNthOrbitRecordOfType(0, ORBIT_SATELLITE);
    gCurrent = first ? 1 : 0;
    RunSatelliteDialog(first ? *first : *DefaultRecord());
    CountOrbitRecords();
    if (CSkyChart *c = GetFrontChart()) {
        ChartRevalidateTarget(*c);
        ChartRecomputeSky(*c);
    }
    UpdateAllCharts(2);
    if (gPlanetPanel) InvalWholeWindow(gPlanetPanel);
    RebuildOrbitTableMenus();
}
