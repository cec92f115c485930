// CTabPanel: the program's tab strip. A row of trapezoid tabs above a framed
// content area; in a modal dialog the items of the current tab are appended
// after the dialog's own items from one DITL resource per tab. Floating panels
// use it without item lists and redraw their content by the current tab.
#pragma once

#include <array>

#include "toolbox/dialogs.h"

constexpr SInt16 kMaxTabs = 7;

struct CTabPanel {
    GrafPtr owner;
    std::array<std::array<char, 28>, 8> labels;  // entry 0 is kept, not drawn
    std::array<UInt8, 8> enabled;
    SInt16 count;
    SInt16 current;
    SInt16 stripBottom;
    SInt16 tabHeight;
    SInt16 baseItemCount;  // the dialog's own items; 0 for panels
    SInt16 itemCount;      // the dialog's item count after the last switch
    SInt16 nightFlag;
    SInt16 currentTabColor;
    SInt16 otherTabColor;
    std::array<SInt16, 8> left;
    std::array<SInt16, 8> width;
    std::array<SInt16, 8> itemListID;
    Rect content;
};

// labels and ids are indexed 0..count, widths 1..count (widths[0] unused).
CTabPanel *InitTabPanel(CTabPanel *panel, GrafPtr owner, const Rect *r, SInt16 count, SInt16 current,
                        SInt16 baseItemCount, const char *const *labels, const SInt16 *widths,
                        const SInt16 *itemListIDs);

SInt16 GetTabPanelCurrent(const CTabPanel *panel);
void SetTabPanelCurrent(CTabPanel *panel, SInt16 tab);
void SetTabPanelCount(CTabPanel *panel, SInt16 count);
void SetTabEnabled(CTabPanel *panel, SInt16 tab, Boolean enabled);
Boolean IsTabEnabled(const CTabPanel *panel, SInt16 tab);

void GetTabRect(const CTabPanel *panel, SInt16 tab, Rect *r);
void DrawTabPanel(CTabPanel *panel);
void EraseTabContent(CTabPanel *panel);
// 1 on success, 0 when the tab's item list is missing (nothing changes).
SInt16 SwitchTabItems(CTabPanel *panel, SInt16 tab);
// The enabled tab under the mouse when it is not the current one, else 0.
SInt16 TrackTabClick(CTabPanel *panel);
SInt16 TrackTabClickSwitch(CTabPanel *panel);
SInt16 TrackTabClickRedraw(CTabPanel *panel);
// In a dialog's filter: an update of the dialog draws the tab strip first,
// then the items over it. True when the event was that update.
Boolean DrawTabDialogUpdate(CTabPanel *panel, DialogPtr dialog, const EventRecord *event);
