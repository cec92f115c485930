#include "toolkit/tabpanel.h"

#include <cstring>

#include "toolbox/events.h"
#include "toolbox/resources.h"
#include "toolbox/windows.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/drawstate.h"
#include "toolkit/port_scope.h"
#include "toolkit/shapes.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

bool ValidTab(const CTabPanel *p, SInt16 tab) { return p != nullptr && tab >= 1 && tab <= p->count; }

SInt16 CurrentColor(const CTabPanel *p) { return (p->nightFlag != 0 && NightColorsOn()) ? 110 : p->currentTabColor; }

}  // namespace

CTabPanel *InitTabPanel(CTabPanel *p, GrafPtr owner, const Rect *r, SInt16 count, SInt16 current, SInt16 baseItemCount,
                        const char *const *labels, const SInt16 *widths, const SInt16 *itemListIDs)
{
    if (p == nullptr || r == nullptr) return p;
    *p = CTabPanel{};
    if (count < 0) count = 0;
    if (count > kMaxTabs) count = kMaxTabs;
    p->owner = owner;
    p->count = count;
    p->current = current;
    p->baseItemCount = baseItemCount;
    p->tabHeight = 16;
    p->currentTabColor = 2;
    p->otherTabColor = 5;
    p->nightFlag = 0;
    p->content = *r;
    InsetRect(&p->content, 2, 2);
    p->content.top = SInt16(p->content.top + 16);
    p->stripBottom = p->content.top;
    p->left[0] = SInt16(p->content.left + 4);
    for (SInt16 i = 0; i <= count; i++) {
        p->itemListID[size_t(i)] = itemListIDs != nullptr ? itemListIDs[i] : 0;
        const char *label = labels != nullptr && labels[i] != nullptr ? labels[i] : "";
        size_t n = strnlen(label, 27);
        std::memcpy(p->labels[size_t(i)].data(), label, n);
        p->labels[size_t(i)][n] = 0;
    }
    p->width[0] = 0;
    for (SInt16 i = 1; i <= count; i++) {
        p->width[size_t(i)] = widths != nullptr ? widths[i] : 0;
        p->left[size_t(i)] = SInt16(p->left[size_t(i - 1)] + p->width[size_t(i - 1)] + 5);
        p->enabled[size_t(i)] = 1;
    }
    return p;
}

SInt16 GetTabPanelCurrent(const CTabPanel *p) { return p != nullptr ? p->current : 0; }

void SetTabPanelCurrent(CTabPanel *p, SInt16 tab)
{
    if (p != nullptr) p->current = tab;
}

void SetTabPanelCount(CTabPanel *p, SInt16 count)
{
    if (p == nullptr) return;
    p->count = count < 0 ? 0 : (count > kMaxTabs ? kMaxTabs : count);
}

void SetTabEnabled(CTabPanel *p, SInt16 tab, Boolean enabled)
{
    if (p != nullptr && tab >= 0 && tab < 8) p->enabled[size_t(tab)] = enabled ? 1 : 0;
}

Boolean IsTabEnabled(const CTabPanel *p, SInt16 tab)
{
    return p != nullptr && tab >= 0 && tab < 8 && p->enabled[size_t(tab)] != 0;
}

void GetTabRect(const CTabPanel *p, SInt16 tab, Rect *r)
{
    if (r == nullptr) return;
    if (p == nullptr || tab < 0 || tab > 7) {
        *r = Rect{0, 0, 0, 0};
        return;
    }
    r->left = p->left[size_t(tab)];
    r->right = SInt16(p->left[size_t(tab)] + p->width[size_t(tab)]);
    r->bottom = p->stripBottom;
    r->top = SInt16(p->stripBottom - p->tabHeight);
}

void DrawTabPanel(CTabPanel *p)
{
    if (p == nullptr) return;
    CPortScope port(p->owner, SaveRestoreDrawState4);
    SInt16 currentColor = CurrentColor(p);
    SetForeBackColorIndex(kColorBlack, currentColor, 1);
    FrameAndClearRect(&p->content);
    DrawBevelEdgesRect(&p->content, 1, 6);
    UseGeneva10();
    for (SInt16 i = 1; i <= p->count; i++) {
        Rect t;
        GetTabRect(p, i, &t);
        bool isCurrent = i == p->current;
        SInt16 half = SInt16(p->tabHeight / 2);
        PolyHandle poly = OpenPoly();
        MoveTo(t.left, t.bottom);
        LineTo(SInt16(t.left + half), t.top);
        LineTo(SInt16(t.right - half), t.top);
        LineTo(t.right, t.bottom);
        LineTo(t.left, t.bottom);
        ClosePoly();
        SetForeColorIndex(isCurrent ? currentColor : p->otherTabColor, 0);
        PaintPoly(poly);
        // White highlight one pixel inside the left and top edges.
        SetForeColorIndex(kColorWhite, 0);
        MoveTo(SInt16(t.left + 1), SInt16(t.bottom - 1));
        LineTo(SInt16(t.left + half), SInt16(t.top + 1));
        LineTo(SInt16(t.right - half - 1), SInt16(t.top + 1));
        SetForeColorIndex(kColorBlack, 1);
        FramePoly(poly);
        KillPoly(poly);
        if (isCurrent) {
            // Join the tab to the content area.
            SetForeColorIndex(currentColor, 0);
            MoveTo(SInt16(t.left + 1), SInt16(t.bottom - 1));
            LineTo(SInt16(t.right - 1), SInt16(t.bottom - 1));
            MoveTo(SInt16(t.left + 1), t.bottom);
            LineTo(SInt16(t.right - 1), t.bottom);
        }
        if (isCurrent) {
            TextFace(bold);
            SetForeBackColorIndex(kColorDeepNavy, currentColor, 1);
        } else {
            TextFace(normal);
            SetForeColorIndex(p->enabled[size_t(i)] ? kColorBlack : kColorGray47, 1);
        }
        TextMode(srcOr);
        DrawCStringJustified(SInt16(t.left + (t.right - t.left) / 2), SInt16(t.bottom - 3), 0,
                             p->labels[size_t(i)].data());
    }
}

void EraseTabContent(CTabPanel *p)
{
    if (p == nullptr) return;
    CPortScope port(p->owner, SaveRestoreDrawState4);
    Rect r = p->content;
    InsetRect(&r, 2, 2);
    r.bottom = SInt16(r.bottom - 36);
    if (r.bottom <= r.top) return;
    EraseRect(&r);
    if (p->owner != nullptr) InvalWindowRect(p->owner, &r);
}

SInt16 SwitchTabItems(CTabPanel *p, SInt16 tab)
{
    if (p == nullptr || p->owner == nullptr || tab < 0 || tab > 7) return 0;
    CPortScope port(p->owner, SaveRestoreDrawState4);
    DialogPtr dialog = GetDialogFromWindow(p->owner);
    SInt16 count = CountDITL(dialog);
    if (count > p->baseItemCount) ShortenDITL(dialog, SInt16(count - p->baseItemCount));
    Handle items = GetResource(FOUR_CHAR_CODE("DITL"), p->itemListID[size_t(tab)]);
    if (items == nullptr) {
        p->itemCount = CountDITL(dialog);
        return 0;
    }
    AppendDITL(dialog, items, overlayDITL);
    ReleaseResource(items);
    p->itemCount = CountDITL(dialog);
    p->current = tab;
    return 1;
}

SInt16 TrackTabClick(CTabPanel *p)
{
    if (p == nullptr) return 0;
    Point mouse;
    {
        CPortScope port(p->owner);
        GetMouse(&mouse);
    }
    for (SInt16 i = 1; i <= p->count; i++) {
        Rect t;
        GetTabRect(p, i, &t);
        if (p->enabled[size_t(i)] && PtInRect(mouse, &t)) return i == p->current ? 0 : i;
    }
    return 0;
}

SInt16 TrackTabClickSwitch(CTabPanel *p)
{
    SInt16 tab = TrackTabClick(p);
    if (tab == 0 || !ValidTab(p, tab)) return 0;
    if (!SwitchTabItems(p, tab)) return 0;
    p->current = tab;
    DrawTabPanel(p);
    EraseTabContent(p);
    return tab;
}

SInt16 TrackTabClickRedraw(CTabPanel *p)
{
    SInt16 tab = TrackTabClick(p);
    if (tab == 0 || !ValidTab(p, tab)) return 0;
    p->current = tab;
    DrawTabPanel(p);
    return tab;
}

Boolean DrawTabDialogUpdate(CTabPanel *p, DialogPtr dialog, const EventRecord *event)
{
    if (p == nullptr || event == nullptr || event->what != updateEvt) return false;
    WindowPtr window = reinterpret_cast<WindowPtr>(static_cast<intptr_t>(event->message));
    if (window != GetDialogWindow(dialog)) return false;
    BeginUpdate(window);
    DrawTabPanel(p);
    UpdateDialog(dialog, window->visRgn);
    EndUpdate(window);
    return true;
}
