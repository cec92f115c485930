// The menu bar, command dispatch and mouse-downs by window part.
#include "app/menus.h"

#include "app/main_program.h"
#include "app/startup.h"
#include "app/tool_windows.h"
#include "app/window_kinds.h"
#include "chart/chart_interaction.h"
#include "chart/chart_object.h"
#include "toolbox/devices.h"
#include "toolbox/memory.h"
#include "toolbox/menus.h"
#include "toolbox/quickdraw.h"
#include "toolbox/windows.h"
#include "toolkit/offscreen.h"

namespace {

constexpr SInt16 kMenus[] = {300, 310, 320, 330, 340, 350, 360, 370, 380};
constexpr SInt16 kAppleMenu = 300, kFileMenu = 310, kQuitItem = 14, kAboutItem = 1;

}  // namespace

void SetUpMenus()
{
    Handle bar = GetNewMBar(410);
    if (bar) {
        SetMenuBar(bar);
        DisposeHandle(bar);
    }
    if (MenuHandle file = GetMenuHandle(kFileMenu))
        for (SInt16 item : {17, 16, 15, 14}) DeleteMenuItem(file, item);
    for (SInt16 id : {210, 211})
        if (MenuHandle m = GetMenu(id)) InsertMenu(m, -1);
    DrawMenuBar();
}

void AdjustMenus()
{
    for (SInt16 id : kMenus) {
        MenuHandle m = GetMenuHandle(id);
        if (!m) continue;
        const SInt16 n = CountMItems(m);
        for (SInt16 i = 1; i <= n; ++i) {
            const bool works = (id == kAppleMenu && i == kAboutItem) || (id == kFileMenu && i == kQuitItem);
            if (works) EnableItem(m, i);
            else DisableItem(m, i);
        }
    }
    DrawMenuBar();
}

void DoMenuCommand(SInt32 result)
{
    const SInt16 menu = SInt16(result >> 16), item = SInt16(result & 0xFFFF);
    if (menu == kAppleMenu && item == kAboutItem) DoAboutBox();
    else if (menu == kFileMenu && item == kQuitItem) RUN_FLAG = 0;
    HiliteMenu(0);
    AdjustMenus();
}

void DoMouseDown(const EventRecord &event)
{
    WindowPtr w = nullptr;
    const SInt16 part = FindWindow(event.where, &w);
    switch (part) {
    case inMenuBar: AdjustMenus(); DoMenuCommand(MenuSelect(event.where)); break;
    case inDrag: {
        Rect bounds;
        GetFrameContentRect(&bounds);
        DragWindow(w, event.where, &bounds);
        break;
    }
    case inGoAway:
        if (TrackGoAway(w, event.where)) {
            if (IsChartWindow(w)) CloseChart(ChartFromWindow(w));
            else HideWindowLayered(w);
        }
        break;
    case inGrow: {
        // Grow limits: 420 x 220 at least, the screen at most.
        Rect screen, limits;
        GetMainScreenRect(&screen);
        SetRect(&limits, 420, 220, SInt16(screen.right - screen.left), SInt16(screen.bottom - screen.top));
        const SInt32 size = GrowWindow(w, event.where, &limits);
        if (size) {
            SizeWindow(w, SInt16(size & 0xFFFF), SInt16(size >> 16), true);
            if (IsChartWindow(w)) ResizeChartOfWindow(w);
        }
        break;
    }
    case inZoomIn:
    case inZoomOut:
        if (TrackBox(w, event.where, part)) {
            GrafPtr saved;
            GetPort(&saved);
            SetPort(w);
            ZoomWindow(w, part, false);
            SetPort(saved);
            if (IsChartWindow(w)) ResizeChartOfWindow(w);
        }
        break;
    case inContent:
        if (w != FrontWindow() && !IsFloatingWindow(w)) SelectWindow(w);
        else if (IsChartWindow(w)) ChartContentClick(w, event);
        break;
    default: break;
    }
}
