#include "app/print_preview.h"

#include "app/print_chart.h"
#include "chart/chart_object.h"
#include "chart/render.h"
#include "shell/preferences.h"
#include "toolbox/dialogs.h"
#include "toolbox/quickdraw.h"
#include "toolkit/dialogutils.h"

#include <cstdio>
#include <cstring>

namespace {

enum : SInt16 {
    kItemOK = 1,
    kItemCancel = 2,
    kItemPrintChart = 3,
    kItemTitle = 4,
    kItemPage = 5,
    kItemSubCharts = 6,
    kItemWhiteSky = 7,
    kItemFirstColour = 10,
    kItemLastOption = 16,
    kItemOptionsCaption = 23,
    kItemColourCaption = 26,
};

// The option bit of each check box, items 7 to 16.
constexpr SInt32 kOptionBits[] = {0x1, 0x2, 0x4, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800};

SInt32 gWorkingOptions = 0;

void ShowPageItem(DialogPtr d, SInt16 item)
{
    CSkyChart *front = GetFrontChart();
    Rect box;
    GetDialogItemRect(d, item, &box);
    const bool legend = gWorkingOptions & 0x2;
    Rect page, strip;
    GetPreviewPageRect(PrintIsLandscape(), legend, &page, &strip);
    PenNormal();
    ForeColor(blackColor);
    BackColor(whiteColor);
    RGBColor grey{0xDDDD, 0xDDDD, 0xDDDD};
    RGBForeColor(&grey);
    PaintRect(&box);
    ForeColor(blackColor);
    Rect sheet = page;
    sheet.bottom = strip.bottom > 0 ? strip.bottom : page.bottom;
    EraseRect(&sheet);
    FrameRect(&sheet);
    if (front) {
        // The chart drawn as the printed page draws it, in miniature, with the
        // page's print options for this moment.
        const SInt32 saved = PreferenceWord(kPrefPrintOptions);
        SetPreferenceWord(kPrefPrintOptions, gWorkingOptions);
        Rect area = page;
        InsetRect(&area, 4, 4);
        CSkyChart sub;
        ChartConstructSubChart(sub, area, *front, -1);
        sub.outputScale = 1;
        ClipRect(&area);
        RenderChart(sub);
        ChartFreeRecords(sub);
        SetPreferenceWord(kPrefPrintOptions, saved);
        Rect all{-32000, -32000, 32000, 32000};
        ClipRect(&all);
        PenNormal();
        ForeColor(blackColor);
        BackColor(whiteColor);
        FrameRect(&area);
    }
    if (legend) {
        ClipRect(&strip);
        DrawPrintedLegend(strip, 1);
        Rect all{-32000, -32000, 32000, 32000};
        ClipRect(&all);
        ForeColor(blackColor);
        FrameRect(&strip);
    }
}

void ShowSubChartItem(DialogPtr d, SInt16 item) { DrawPopUpItem(d, item, 134, 1); }

void ShowOptionsCaption(DialogPtr d, SInt16 item) { DrawGroupCaption(d, item, 1, "Prints Options"); }

void ShowColourCaption(DialogPtr d, SInt16 item)
{
    DrawGroupCaption(d, item, (gWorkingOptions & 0x1) ? 1 : 0, "Add Color");
}

void FillChecks(DialogPtr d)
{
    for (SInt16 item = kItemWhiteSky; item <= kItemLastOption; ++item)
        SetItemBool(d, item, gWorkingOptions & kOptionBits[item - kItemWhiteSky]);
    for (SInt16 item = kItemFirstColour; item <= kItemLastOption; ++item)
        HiliteItem(d, item, (gWorkingOptions & 0x1) ? 0 : 255);
}

} // namespace

void GetPreviewPageRect(bool landscape, bool legend, Rect *page, Rect *legendStrip)
{
    Rect p{40, 4, 380, 424};
    if (landscape) p.bottom = 360;
    else {
        p.left = 84;
        p.right = 344;
    }
    Rect strip{0, 0, 0, 0};
    if (legend) {
        const SInt16 formerBottom = p.bottom;
        p.bottom = SInt16(p.bottom - 32);
        strip = Rect{SInt16(p.bottom + 2), p.left, formerBottom, p.right};
    }
    if (page) *page = p;
    if (legendStrip) *legendStrip = strip;
}

void DoPrintPreview()
{
    CSkyChart *front = GetFrontChart();
    if (!front || !gPreferences) return;
    DialogPtr d = GetNewDialog(450, nullptr, reinterpret_cast<WindowPtr>(-1));
    if (!d) return;
    GrafPtr saved;
    GetPort(&saved);
    WindowPtr w = GetDialogWindow(d);
    SetPort(w);
    const SInt32 before = PreferenceWord(kPrefPrintOptions);
    gWorkingOptions = before;
    char title[48];
    std::snprintf(title, sizeof title, "%.47s", front->printTitle[0] ? front->printTitle : front->chartName);
    SetItemTextC(d, kItemTitle, title);
    SetItemProc(d, kItemPage, ShowPageItem);
    SetItemProc(d, kItemSubCharts, ShowSubChartItem);
    SetItemProc(d, kItemOptionsCaption, ShowOptionsCaption);
    SetItemProc(d, kItemColourCaption, ShowColourCaption);
    FillChecks(d);
    SelectItemText(d, kItemTitle);
    ShowCenteredWindow(w);
    DialogItemIndex hit = 0;
    for (;;) {
        ModalDialog(StandardDialogFilterProc, &hit);
        SetPort(w);
        if (hit == kItemOK || hit == kItemCancel || hit == kItemPrintChart) break;
        if (hit >= kItemWhiteSky && hit <= kItemLastOption) {
            ToggleCheckItem(d, hit);
            gWorkingOptions ^= kOptionBits[hit - kItemWhiteSky];
            FillChecks(d);
            InvalItem(d, kItemPage);
            InvalItem(d, kItemColourCaption);
        }
    }
    if (hit != kItemCancel) {
        SetPreferenceWord(kPrefPrintOptions, gWorkingOptions);
        GetItemText47(d, kItemTitle, title);
        std::snprintf(front->printTitle, sizeof front->printTitle, "%s", title);
    } else {
        SetPreferenceWord(kPrefPrintOptions, before);
    }
    DisposeDialog(d);
    SetPort(saved);
    if (hit == kItemPrintChart) PrintWindowKind(1);
}
