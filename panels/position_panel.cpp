// The Position Panel.
#include "panels/position_panel.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <map>

#include "shell/change_notice.h"
#include "shell/preferences.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "chart/info/info_text.h"
#include "chart/chart_interaction.h"
#include "chart/chart_object.h"
#include "toolbox/gworld.h"
#include "chart/projections.h"
#include "chart/render.h"
#include "engine/angles.h"
#include "engine/vectors.h"
#include "panels/data_panel.h"
#include "toolbox/events.h"
#include "toolbox/osutils.h"
#include "toolbox/windows.h"
#include "toolkit/angleformat.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colortable.h"
#include "toolkit/port_scope.h"
#include "toolkit/tabpanel.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr int kPanel = 4;
CTabPanel gTabs{};
bool gTabsMade = false;
Point gLastPoint = {0, 0};
UInt32 gLastTicks = 0;

// The rectangle of the Auto Identify label each chart drew last.
std::map<const CSkyChart *, Rect> gCursorMarks;
const Rect kA1 = {24, 32, 40, 128}, kA2 = {42, 32, 58, 128}, kB1 = {24, 140, 40, 218}, kB2 = {42, 140, 58, 218};
const Rect kA3 = {64, 32, 80, 128}, kA4 = {82, 32, 98, 128}, kB3 = {64, 140, 80, 218}, kB4 = {82, 140, 98, 218};
const Rect kC1 = {100, 100, 116, 218}, kC2 = {120, 100, 136, 218}, kC3 = {138, 100, 154, 218},
           kC4 = {156, 100, 172, 218};
const Rect kSmallA1 = {24, 24, 40, 114}, kSmallA2 = {24, 140, 40, 218};
const Rect kObject = {24, 60, 40, 218};
const Rect kContent = {22, 2, 173, 218};

SInt16 FlagsOffset() { return SInt16(kDocPanelFlags + 4 * (kPanel - 1)); }
bool Expanded() { return (DocumentSettingWord(FlagsOffset()) & kPanelExpanded) != 0; }
int Page() { return (DocumentSettingWord(FlagsOffset()) & 16) ? 1 : 2; }

void MakeTabs()
{
    if (gTabsMade || !gPositionPanel) return;
    static const char *const labels[3] = {"", "Coordinates", "Identify"};
    static const SInt16 widths[3] = {0, 95, 75};
    Rect r;
    GetWindowPortBounds(gPositionPanel, &r);
    InsetRect(&r, -4, -4);
    r.top = 0;
    InitTabPanel(&gTabs, gPositionPanel, &r, 2, SInt16(Page()), 0, labels, widths, nullptr);
    gTabs.currentTabColor = 106;
    gTabs.nightFlag = 1;
    gTabsMade = true;
}

void Well(const Rect &r)
{
    DrawInsetWellDefault(&r);
    EraseInsetRect(&r);
}

void LabelAt(SInt16 h, const Rect &r, const char *text)
{
    UseGeneva10();
    ForeColor(33);
    DrawCStringAt(h, SInt16(r.bottom - 4), text);
}

const char *const kOtherLabels[5][2] = {
    {"Azm:", "Alt:"}, {"Azm:", "Alt:"}, {"Azm:", "Alt:"}, {"ELon:", "ELat:"}, {"GLon:", "GLat:"}};

std::string DegreesMinutes(SInt32 micro, SInt16 style)
{
    char b[64];
    FormatDegreesMinutes(b, micro / 1000, style);
    return b;
}

void Centered(const Rect &r, const std::string &text)
{
    Well(r);
    UseGeneva10();
    ForeColor(33);
    DrawCStringJustified(SInt16((r.left + r.right) / 2), SInt16(r.bottom - 4), 0, text.c_str());
}

void LeftIn(const Rect &r, SInt16 offset, const std::string &text)
{
    Well(r);
    UseGeneva10();
    ForeColor(33);
    DrawCStringAt(SInt16(r.left + offset), SInt16(r.bottom - 4), text.c_str());
}

void DrawCoordinates(CSkyChart &c, Point p)
{
    const CPositionReadout v = ReadPositionAt(c, p);
    if (!Expanded()) {
        Centered(kSmallA1, RAText(v.ra));
        Centered(kSmallA2, DecText(v.dec));
        return;
    }
    Centered(kA1, RAText(v.ra));
    Centered(kA2, DecText(v.dec));
    char b[64];
    FormatHoursMinutes(b, v.dRa / 1000, kAngleEastWest);
    Centered(kB1, b);
    Centered(kB2, DegreesMinutes(v.dDec, kAngleSigned));
    SInt32 a = v.a;
    NormalizeMicro360(a);
    FormatDMS(b, a, kAnglePlain);
    Centered(kA3, b);
    SInt32 bb = v.b;
    FoldMicroLatitude(bb);
    FormatDMS(b, bb, kAngleSigned);
    Centered(kA4, b);
    Centered(kB3, DegreesMinutes(v.dA, kAngleSigned));
    Centered(kB4, DegreesMinutes(v.dB, kAngleSigned));
    LeftIn(kC1, 6, v.constellation);
    LeftIn(kC2, 6, DataPanelSelection().name);
    LeftIn(kC3, 8, DegreesMinutes(v.separation, kAnglePlain));
    UseGeneva10();
    DrawCStringJustified(SInt16(kC3.right - 10), SInt16(kC3.bottom - 4), -1,
                         Fmt("at %ld\xA1", long(v.positionAngle)).c_str());
    LeftIn(kC4, 8, DegreesMinutes(v.objectSeparation, kAnglePlain));
}

void DrawIdentify(CSkyChart &c, Point p)
{
    char name[48] = {};
    const int n = IdentifyObjectAt(c, p, name);
    if (!Expanded()) {
        if (n < 1) return;
        Well(kObject);
        UseGeneva10();
        ForeColor(33);
        DrawCStringAt(66, 36, name);
        return;
    }
    if (c.window && c.offscreen) {
        Rect chart = c.chartRect;
        InsetRect(&chart, 36, 25);
        if (PtInRect(p, &chart)) {
            Rect src = {SInt16(p.v - 25), SInt16(p.h - 36), SInt16(p.v + 25), SInt16(p.h + 36)};
            PixMapHandle pm = GetGWorldPixMap(static_cast<GWorldPtr>(c.offscreen));
            LockPixels(pm);
            CopyBits(reinterpret_cast<const BitMap *>(*pm), GetPortBitMapForCopyBits(GetWindowPort(gPositionPanel)),
                     &src, &kContent, srcCopy, nullptr);
            UnlockPixels(pm);
            const RGBColor cross = ColorEntry(kColorRed);
            RGBForeColor(&cross);
            for (const Rect &bar :
                 {Rect{97, 86, 99, 106}, Rect{97, 114, 99, 134}, Rect{74, 109, 94, 111}, Rect{102, 109, 122, 111}})
                PaintRect(&bar);
        }
    }
    if (n < 1) return;
    UseGeneva12Bold();
    const SInt16 w = CStringWidth(name);
    Rect box = {70, 118, 86, SInt16(126 + w)};
    ClipRect(&kContent);
    EraseRect(&box);
    ForeColor(33);
    FrameRect(&box);
    DrawCStringAt(122, 82, name);
    Rect port;
    GetWindowPortBounds(gPositionPanel, &port);
    ClipRect(&port);
    UseGeneva10();
}

void UpdateValues(CSkyChart &c, Point p)
{
    if (!gPositionPanel || !IsWindowVisible(gPositionPanel)) return;
    CPortScope port(gPositionPanel);
    ForeColor(33);
    BackColor(30);
    if (Page() == 1) DrawCoordinates(c, p);
    else DrawIdentify(c, p);
}

void AutoIdentifyLabel(CSkyChart &c, Point p)
{
    const UInt32 now = TickCount();
    UInt32 ticks = now - gLastTicks;
    if (ticks < 1) ticks = 1;
    const long speed = (std::labs(p.h - gLastPoint.h) + std::labs(p.v - gLastPoint.v)) / long(ticks);
    gLastPoint = p, gLastTicks = now;
    char name[48] = {};
    if (speed >= 4 || !c.window || IdentifyObjectAt(c, p, name) < 1) {
        EraseChartCursorMark(c);
        return;
    }
    CPortScope scope(static_cast<WindowPtr>(c.window));
    EraseChartCursorMark(c);
    UseGeneva10Bold();
    const SInt16 w = CStringWidth(name);
    Rect box = {SInt16(p.v - 16), SInt16(p.h + 4), SInt16(p.v - 4), SInt16(p.h + 4 + w + 8)};
    Rect port;
    GetWindowPortBounds(static_cast<WindowPtr>(c.window), &port);
    if (box.right > port.right) OffsetRect(&box, SInt16(-(w + 8)), 0);
    if (box.top < port.top) OffsetRect(&box, 0, 12);
    ClipRect(&box);
    EraseRect(&box);
    ForeColor(33);
    FrameRect(&box);
    DrawCStringAt(SInt16(box.left + 4), SInt16(box.bottom - 2), name);
    ClipRect(&port);
    gCursorMarks[&c] = box;
    UseGeneva10();
}

}  // namespace

CPositionReadout ReadPositionAt(CSkyChart &c, Point p)
{
    CPositionReadout v;
    Vec16 d16;
    Vec3 d;
    TransformChartCoordinates(c, p.h, p.v, d16, d);
    VectorToMicro(d, v.ra, v.dec);
    const CDataPanelSelection &s = DataPanelSelection();
    v.dRa = v.ra - s.ra;
    NormalizeMicro180(v.dRa);
    v.dDec = v.dec - s.dec;
    v.system = ConvertToChartSystem(&c, v.ra, v.dec, v.a, v.b);
    SInt32 sa = 0, sb = 0;
    ConvertToChartSystem(&c, s.ra, s.dec, sa, sb);
    v.dA = v.a - sa;
    NormalizeMicro180(v.dA);
    v.dB = v.b - sb;
    std::snprintf(v.constellation, sizeof v.constellation, "%s", ConstellationNameAt(&c, v.ra, v.dec).c_str());
    v.separation = SeparationMicro(s.ra, s.dec, v.ra, v.dec);
    v.positionAngle = PositionAngleDegrees(s.ra, s.dec, v.ra, v.dec);
    v.objectSeparation = SeparationMicro(s.ra, s.dec, s.previousRa, s.previousDec);
    return v;
}

void CreatePositionPanel()
{
    SubscribeToChange(ChangeKind::Time, [](UInt32) { RefreshPositionPanel(); });
    SubscribeToChange(ChangeKind::CoordinateSystem, [](UInt32) { InvalPositionFields(); });
    SubscribeToChange(ChangeKind::Selection, [](UInt32) { InvalPositionFields(); });
    SubscribeToChange(ChangeKind::FrontChart, [](UInt32) {
        if (gPositionPanel) InvalWholeWindow(gPositionPanel);
    });
    if (!gPositionPanel) return;
    MoveWindow(gPositionPanel, 140, 40, false);
    SizeWindow(gPositionPanel, 220, Expanded() ? 175 : 43, true);
    MakeTabs();
}

void ZoomPositionPanel(SInt16 code)
{
    SInt32 flags = DocumentSettingWord(FlagsOffset());
    if (code == -1) flags ^= kPanelExpanded;
    SetDocumentSettingWord(FlagsOffset(), flags);
    if (gPositionPanel) SizeWindow(gPositionPanel, 220, (flags & kPanelExpanded) ? 175 : 43, true);
    InvalWholeWindow(gPositionPanel);
}

void DrawPositionPanel()
{
    if (!gPositionPanel) return;
    MakeTabs();
    SetTabPanelCurrent(&gTabs, SInt16(Page()));
    Rect port;
    GetWindowPortBounds(gPositionPanel, &port);
    PenNormal();
    ForeColor(33);
    BackColor(30);
    EraseRect(&port);
    DrawTabPanel(&gTabs);
    const int system = ChartOtherSystem(GetFrontChart());
    if (Page() == 1) {
        if (!Expanded()) {
            LabelAt(4, kSmallA1, "RA:");
            LabelAt(118, kSmallA2, "Dec:");
            Well(kSmallA1), Well(kSmallA2);
            return;
        }
        LabelAt(4, kA1, "RA:");
        LabelAt(4, kA2, "Dec:");
        LabelAt(4, kA3, kOtherLabels[system][0]);
        LabelAt(4, kA4, kOtherLabels[system][1]);
        UseGeneva12();
        for (const Rect *r : {&kB1, &kB2, &kB3, &kB4}) DrawCStringAt(130, SInt16(r->bottom - 4), "\xC6");
        LabelAt(4, kC1, "Constellation:");
        LabelAt(4, kC2, "Last Object:");
        LabelAt(4, kC3, "Cursor Separation:");
        LabelAt(4, kC4, "Object Separation:");
        for (const Rect *r : {&kA1, &kA2, &kA3, &kA4, &kB1, &kB2, &kB3, &kB4, &kC1, &kC2, &kC3, &kC4}) Well(*r);
    } else if (!Expanded()) {
        LabelAt(4, kObject, "Object:");
        Well(kObject);
    }
}

void PositionPanelClick(Point p)
{
    CPortScope port(gPositionPanel);
    Rect strip = {0, 0, 20, 220};
    if (PtInRect(p, &strip)) {
        const SInt16 tab = TrackTabClickRedraw(&gTabs);
        if (tab) {
            SInt32 flags = DocumentSettingWord(FlagsOffset()) & ~SInt32(48);
            flags |= tab == 1 ? 16 : 32;
            SetDocumentSettingWord(FlagsOffset(), flags);
            InvalWholeWindow(gPositionPanel);
        }
    }
}

void TrackPositionPanel(CSkyChart &c, Point p)
{
    UpdateValues(c, p);
    if (PositionTrackingOn()) AutoIdentifyLabel(c, p);
}

void RefreshPositionPanel()
{
    CSkyChart *c = GetFrontChart();
    if (!c || !c->window) return;
    Point p;
    {
        CPortScope port(static_cast<WindowPtr>(c->window));
        GetMouse(&p);
    }
    UpdateValues(*c, p);
}

void InvalPositionFields()
{
    if (!gPositionPanel || Page() != 1) return;
    InvalWholeWindow(gPositionPanel);
}

// The Auto Identify switch lives in the document settings, so that a settings
// document keeps it.
void TogglePositionTracking()
{
    if (gDocumentSettings) SetDocumentSettingWord(kDocAutoIdentify, PositionTrackingOn() ? 0 : 1);
}
bool PositionTrackingOn() { return gDocumentSettings && DocumentSettingWord(kDocAutoIdentify) != 0; }

void EraseChartCursorMark(CSkyChart &c)
{
    auto mark = gCursorMarks.find(&c);
    if (mark == gCursorMarks.end()) return;
    const Rect r = mark->second;
    gCursorMarks.erase(mark);
    if (!EmptyRect(&r)) CopyOffscreenRectToWindow(c, r);
}
