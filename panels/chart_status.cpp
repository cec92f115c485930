// The Chart Status window.
#include "panels/chart_status.h"

#include <cstdio>

#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "engine/calendar.h"
#include "engine/delta_t.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "toolbox/windows.h"
#include "toolkit/angleformat.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/dateformat.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

const Rect kPopUp = {5, 20, 25, 300};
const Rect kValues = {30, 192, 315, 545};

struct Label {
    SInt16 v;
    const char *text;
};
const Label kLabels[] = {{48, "Earth Location: "},      {64, "Longitude and Latitude:"},   {80, "Time Zone: "},
                         {104, "Local Mean Time:"},     {120, "Local Sidereal Time:"},     {136, "Day of the Year:"},
                         {160, "Universal Time:"},      {176, "Greenwich Sidereal Time:"}, {200, "Julian Day:"},
                         {216, "ET Time Correction"},   {232, "Precession Epoch:"},        {256, "Viewing Location:"},
                         {288, "Heliocentric Coordinates:"}};

void Text(SInt16 h, SInt16 v, const char *s) { DrawCStringAt(h, v, s); }

void DrawDateLine(SInt16 v, const CCalendarDate &d, SInt32 jday, SInt32 jtime, bool local)
{
    char b[64];
    Text(200, v, WeekdayName(DayOfWeek(jday, jtime)));
    FormatDate(b, d.year, d.month, d.day);
    Text(280, v, b);
    if (local) FormatTimePref(b, d.seconds, 1);
    else Format24hTime(b, d.seconds, 1);
    Text(400, v, b);
}

void DrawValues(CSkyChart &c)
{
    char b[96];
    if (c.site) {
        SiteGetName(*c.site, b);
        Text(200, 48, b);
        FormatDegreesMinutes(b, c.site->longitude / 1000, kAngleEastWest);
        Text(200, 64, b);
        FormatDegreesMinutes(b, c.site->latitude / 1000, kAngleNorthSouth);
        Text(320, 64, b);
    }
    if (c.time) {
        const CJulianTime &t = *c.time;
        std::snprintf(b, sizeof b, "%.2f hours", t.zoneMinutes / 60.0);
        Text(200, 80, b);
        CCalendarDate local, ut;
        TimeGetLocalCalendar(t, local);
        TimeToCalendar(t, ut);
        SInt32 ljday = 0, ljtime = 0;
        TimeGetLocal(t, ljday, ljtime);
        DrawDateLine(104, local, ljday, ljtime, true);
        DrawRAMicroDeg(200, 120, 1, t.LST);
        std::snprintf(b, sizeof b, "%d", int(DayOfYear(local.year, local.month, local.day)));
        Text(200, 136, b);
        DrawDateLine(160, ut, t.Jday, t.Jtime, false);
        DrawRAMicroDeg(200, 176, 1, t.GreenST);
        std::snprintf(b, sizeof b, "%.4f", TimeGetJulianDate(t));
        Text(200, 200, b);
        std::snprintf(b, sizeof b, "%.1f minutes", DeltaT(t.Jday) / 60.0);
        Text(200, 216, b);
    }
    if (c.options) {
        const SInt32 epoch = OptionInt(*c.options, OPT_EPOCH);
        std::snprintf(b, sizeof b, "%.1f", epoch / 10.0);
        Text(200, 232, b);
        std::snprintf(b, sizeof b, "%d", int(YearOfJulianDay(SInt32((epoch + 5) / 10))));
        Text(400, 232, b);
    }
    if (c.site) {
        if (c.site->kind == SITE_SURFACE) Text(200, 256, "Surface of the Earth");
        else if (c.site->kind == SITE_STARS) Text(200, 256, "On Star Path");
        else Text(200, 256, "In the Solar System");
    }
}

}  // namespace

void CreateChartStatus()
{
    if (gChartStatus) MoveWindow(gChartStatus, 80, 100, false);
    if (gChartStatus) SizeWindow(gChartStatus, 550, 320, true);
}

void UpdateChartStatus()
{
    if (!gChartStatus) return;
    Rect port;
    GetWindowPortBounds(gChartStatus, &port);
    PenNormal();
    SetForeColorIndex(62, 1);
    SetBackColorIndex(3, 1);
    EraseRect(&port);
    DrawInsetWellDefault(&kValues);
    CSkyChart *c = GetFrontChart();
    DrawPopUpButton(&kPopUp, 1, c ? 0 : -1);
    UseSystemFont12();
    ForeColor(33);
    char name[64] = "";
    if (c && c->window) {
        Str255 title;
        GetWTitle(static_cast<WindowPtr>(c->window), title);
        const int n = title[0] < 63 ? title[0] : 63;
        for (int i = 0; i < n; ++i) name[i] = char(title[i + 1]);
        name[n] = 0;
    }
    Text(SInt16(kPopUp.left + 15), SInt16(kPopUp.top + 14), name);
    UseGeneva12();
    ForeColor(33);
    for (const Label &l : kLabels) Text(20, l.v, l.text);
    SetForeColorIndex(62, 1);
    if (c) DrawValues(*c);
}

void ChartStatusClick(Point) {}

void InvalChartStatus()
{
    if (gChartStatus) InvalWholeWindow(gChartStatus);
}

void SetChartStatusDirty() {}
