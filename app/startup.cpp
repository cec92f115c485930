// Global records, start-up, About box.
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/linux_shell.h"
#include "app/preferences.h"
#include "catalog/data_extensions_report.h"
#include "chart/chart_options.h"
#include "chart/star_images.h"
#include "telescope/telescope_records.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colortable.h"
#include "toolkit/offscreen.h"

namespace {

SInt32 gVersionCode = 0;

void ToPascal(const char *s, Str255 out)
{
    size_t n = std::strlen(s);
    if (n > 255) n = 255;
    out[0] = UInt8(n);
    std::memcpy(out + 1, s, n);
}

void DrawLeft(const char *s, SInt16 h, SInt16 v)
{
    Str255 p;
    ToPascal(s, p);
    MoveTo(h, v);
    DrawString(p);
}

void UseColour(SInt16 index)
{
    RGBColor c;
    GetColorEntry(&c, index);
    RGBForeColor(&c);
}

void DrawAboutPicture(DialogPtr, DialogItemIndex)
{
    PenState pen;
    GetPenState(&pen);
    if (PicHandle pic = GetPicture(400)) {
        Rect frame = (**pic).picFrame;
        DrawPicture(pic, &frame);
    } else {
        Rect all;
        SetRect(&all, 0, 0, 420, 420);
        EraseRect(&all);
    }
    TextFont(3);
    TextFace(bold);
    TextSize(14);
    UseColour(1);
    DrawLeft("with Tellurax, version 3.70", 20, 105);
    DrawLeft("for Windows 98/NT/ME/2000/XP", 20, 125);
    TextFace(0);
    TextSize(10);
    DrawLeft("Nelvora III, a planetarium for the desktop.", 20, 150);
    DrawLeft("Charts of the sky for any place and time,", 20, 165);
    DrawLeft("from the Hipparcos stars to the planets.", 20, 180);
    DrawLeft("Built for Linux from its own sources.", 20, 195);
    UInt32 t;
    Delay(20, &t);
    SetPenState(&pen);
    ForeColor(33);
}

void DrawSystemInfo(DialogPtr, DialogItemIndex)
{
    TextFont(3);
    TextFace(0);
    TextSize(10);
    UseColour(32);
    char text[64];
    // The system this copy runs on, as the shell names it.
    std::snprintf(text, sizeof text, "%s", ShellSystemName().c_str());
    DrawLeft(text, 20, 324);
    const SInt16 depth = ReadScreenDepth();
    DrawLeft("Color Depth:", 20, 336);
    std::snprintf(text, sizeof text, "%d", int(depth));
    DrawLeft(text, 84, 336);
    ForeColor(33);
    UInt32 t;
    Delay(20, &t);
}

void DrawReportItem(DialogPtr d, DialogItemIndex item)
{
    SInt16 type;
    Handle h;
    Rect box;
    GetDialogItem(d, item, &type, &h, &box);
    InsetRect(&box, 2, 2);
    DrawDataExtensionsReport(box, 10, 355);
}

void InstallUserItem(DialogPtr d, DialogItemIndex item, UserItemProcPtr proc)
{
    SInt16 type;
    Handle h;
    Rect box;
    GetDialogItem(d, item, &type, &h, &box);
    SetDialogItem(d, item, type, reinterpret_cast<Handle>(proc), &box);
}

void CentreOnScreen(DialogPtr d)
{
    WindowPtr w = GetDialogWindow(d);
    Rect screen, port;
    GetMainScreenRect(&screen);
    GetWindowPortBounds(w, &port);
    const SInt16 width = SInt16(port.right - port.left), height = SInt16(port.bottom - port.top);
    MoveWindow(w, SInt16((screen.right - screen.left - width) / 2), SInt16((screen.bottom - screen.top - height) / 2),
               false);
}

}  // namespace

bool AllocateGlobalBlocks()
{
    gPreferences = new (std::nothrow) CPreferences;
    gDocumentSettings = new (std::nothrow) CDocumentSettings;
    if (!gPreferences || !gDocumentSettings) {
        FatalStartupAlert(5);
        return false;
    }
    gGlobalChartOptions = new (std::nothrow) CChartOptions;
    gGlobalChartTarget = new (std::nothrow) CChartTarget;
    if (!gGlobalChartOptions || !gGlobalChartTarget) {
        FatalStartupAlert(5);
        return false;
    }
    InitChartSettings(*gGlobalChartOptions);
    InitChartSettings2(*gGlobalChartTarget);
    gTelescopePrefs = new (std::nothrow) CTelescopePrefs;
    if (!gTelescopePrefs) {
        FatalStartupAlert(5);
        return false;
    }
    return true;
}

void ResetAllSettings()
{
    InitPreferences(*gPreferences);
    InitDocumentSettings(*gDocumentSettings);
    InitChartSettings(*gGlobalChartOptions);
    InitChartSettings2(*gGlobalChartTarget);
    ResetObjectColors();
    InitSubpixelWeights();
}

void FatalStartupAlert(SInt16 reason)
{
    Str255 a, b, empty = {0};
    ToPascal("Sorry, Nelvora III will not run on this computer.", a);
    ToPascal(reason == 5 ? "There is insufficient memory available." : "", b);
    ParamText(a, b, empty, empty);
    StopAlert(399, nullptr);
    std::exit(1);
}

void GetSystemVersion()
{
    gVersionCode = ShellSystemVersionCode();
    ReadScreenDepth();
}

SInt32 SystemVersionCode() { return gVersionCode; }

void ShowStartupDialog()
{
    DialogPtr d = GetNewDialog(400, nullptr, reinterpret_cast<WindowPtr>(-1));
    if (!d) {
        OpenDataExtensionsQuietly();
        return;
    }
    InstallUserItem(d, 2, DrawAboutPicture);
    InstallUserItem(d, 3, DrawSystemInfo);
    CentreOnScreen(d);
    ShowWindow(GetDialogWindow(d));
    DrawDialog(d);
    GrafPtr saved;
    GetPort(&saved);
    SetPort(GetDialogWindow(d));
    SInt16 type;
    Handle h;
    Rect box;
    GetDialogItem(d, 4, &type, &h, &box);
    InsetRect(&box, 2, 2);
    OpenDataExtensions(box, 10, 355);
    SetPort(saved);
    DisposeDialog(d);
    FlushEvents(everyEvent, 0);
}

void DoAboutBox()
{
    DialogPtr d = GetNewDialog(400, nullptr, reinterpret_cast<WindowPtr>(-1));
    if (!d) return;
    InstallUserItem(d, 2, DrawAboutPicture);
    InstallUserItem(d, 3, DrawSystemInfo);
    InstallUserItem(d, 4, DrawReportItem);
    CentreOnScreen(d);
    ShowWindow(GetDialogWindow(d));
    DialogItemIndex hit = 0;
    do {
        ModalDialog(nullptr, &hit);
    } while (hit != 1);
    DisposeDialog(d);
}
