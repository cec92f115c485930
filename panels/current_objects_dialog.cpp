// The Comets and Asteroids dialog and Find Asteroid.
#include "panels/current_objects_dialog.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "shell/change_notice.h"
#include "catalog/asteroid_file.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/chart_target.h"
#include "chart/render.h"
#include "engine/orbit_table.h"
#include "panels/asteroid_groups.h"
#include "panels/define_orbit_dialog.h"
#include "shell/tool_windows.h"
#include "toolbox/cursors.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/resources.h"
#include "toolbox/windows.h"
#include "toolkit/alerts.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/cursors.h"
#include "toolkit/dialoglist.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kDialogID = 710, kGroupMenuID = 175, kDescriptionsID = 710;
constexpr SInt16 kFindDialogID = 715;
constexpr int kCurrentTypes = ORBIT_COMET | ORBIT_ASTEROID | ORBIT_GROUP;
constexpr SInt16 kLastRow = 32767;  // selects the last row, whatever the count

enum : SInt16 {
    kOK = 1,
    kCancel,
    kDelete,
    kDeleteAll,
    kEdit,
    kNothing,
    kAdd,
    kAddGroup,
    kFind,
    kGroupPopUp,
    kCatalogueList,
    kCurrentList,
    kDefaultFrame,
    kCatalogueInfo,
    kCurrentInfo,
    kDescription,
    kCurrentTitle,
    kPanel,
};

// The dialog's state, kept for the run.
SInt16 dataGroup = 2, dataCount = 0, dataSelect = -1, dataShow = -1;
SInt16 ascomCount = 0, ascomSelect = -1, ascomShow = -1;

CDialogList *gCatalogue = nullptr, *gCurrent = nullptr;
std::vector<int> gCatalogueRecords;  // row -> catalogue record

std::string Description(int group)
{
    Str255 s = {};
    GetIndString(s, kDescriptionsID, SInt16(group));
    return std::string(reinterpret_cast<const char *>(s + 1), s[0]);
}

void DrawInfoLines(DialogPtr d, SInt16 item, const CObjectInfoLines &lines)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    DrawInsetWellDefault(&r);
    UseGeneva9();
    ForeColor(blackColor);
    for (int k = 0; k < 3; ++k) {
        const SInt16 v = SInt16(r.top + 14 * (k + 1));
        if (!lines.left[k].empty()) DrawCStringAt(SInt16(r.left + 8), v, lines.left[k].c_str());
        if (lines.right[k].empty()) continue;
        // The right column ends at the box's edge, or follows a long left text.
        const SInt16 after = SInt16(r.left + 8 + CStringWidth(lines.left[k].c_str()) + 10);
        const SInt16 flush = SInt16(r.right - 6 - CStringWidth(lines.right[k].c_str()));
        DrawCStringAt(flush > after ? flush : after, v, lines.right[k].c_str());
    }
}

void DrawCatalogueInfo(DialogPtr d)
{
    CObjectInfoLines lines;
    if (dataSelect >= 0 && dataShow >= 0) lines = CatalogueObjectInfo(dataGroup, dataShow);
    DrawInfoLines(d, kCatalogueInfo, lines);
}

void DrawCurrentInfo(DialogPtr d)
{
    CObjectInfoLines lines;
    if (ascomSelect >= 0) {
        const int index = FindNthOrbitOfType(ascomSelect, kCurrentTypes);
        if (index != 0xFFFF) {
            ascomShow = SInt16(index);
            const COrbitRecord &r = *GetOrbitRecord(index);
            lines = CurrentObjectInfo(r, r.type == ORBIT_GROUP ? Description(r.number) : std::string());
        }
    }
    DrawInfoLines(d, kCurrentInfo, lines);
}

void DrawDescription(DialogPtr d)
{
    Rect r;
    GetDialogItemRect(d, kDescription, &r);
    EraseRect(&r);
    UseGeneva9();
    SetForeColorIndex(kColorNavy, 1);
    DrawItemIndString(d, kDescription, kDescriptionsID, dataGroup, 0);
    ForeColor(blackColor);
}

void DrawPanel(DialogPtr d, SInt16)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    DrawDescription(d);
    DrawCatalogueInfo(d);
    DrawCurrentInfo(d);
    if (gCatalogue) ListUpdate(gCatalogue);
    if (gCurrent) ListUpdate(gCurrent);
    UseSystemFont12();
    ForeColor(blackColor);
    DrawCStringCentered(470, 40, "Current Comets and Asteroids");  // over the current list
    SaveRestoreDrawState(0);
}

void DrawGroupPopUp(DialogPtr d, SInt16 item) { DrawPopUpItem(d, item, kGroupMenuID, dataGroup); }

void RedrawItem(DialogPtr d, SInt16 item)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    if (item == kCatalogueInfo) DrawCatalogueInfo(d);
    if (item == kCurrentInfo) DrawCurrentInfo(d);
    if (item == kDescription) DrawDescription(d);
    SaveRestoreDrawState(0);
}

void RetitleButtons(DialogPtr d)
{
    const bool comets = dataGroup >= kFirstCometGroup;
    Str255 title;
    const char *text = comets ? "Add Comet to Current List" : "Add Asteroid to Current List";
    title[0] = UInt8(std::strlen(text));
    std::memcpy(title + 1, text, title[0]);
    SetItemTitle(d, kAdd, title);
    HiliteItem(d, kAddGroup, comets ? 255 : 0);
}

void FillCatalogueList(DialogPtr d)
{
    SetWatchCursor();
    dataCount = FillCatalogueGroupList(gCatalogue, dataGroup, gCatalogueRecords);
    dataSelect = dataShow = -1;
    RetitleButtons(d);
    InitCursor();
    InvalItem(d, kCatalogueList);
    RedrawItem(d, kDescription);
    RedrawItem(d, kCatalogueInfo);
}

// Refills the current list and selects `keep` (-1: nothing).
void FillCurrentList(DialogPtr d, SInt16 keep)
{
    ListSetDrawing(gCurrent, false);
    ListDeleteAllRows(gCurrent);
    std::vector<std::string> rows;
    const int count = CountOrbitRecords();
    for (int i = 0; i < count; ++i) {
        const COrbitRecord &r = *GetOrbitRecord(i);
        if (r.excluded || !(r.type & kCurrentTypes)) continue;
        rows.push_back(CurrentObjectRowText(r));
    }
    ascomCount = SInt16(rows.size());
    if (ascomCount > 0) ListAddRow(gCurrent, ascomCount, 0);
    for (SInt16 n = 0; n < ascomCount; ++n) ListSetCellText(gCurrent, n, rows[size_t(n)].c_str());
    ListSetDrawing(gCurrent, true);
    if (keep >= ascomCount) keep = SInt16(ascomCount - 1);
    if (keep >= 0) {
        ascomSelect = keep;
        ascomShow = SInt16(FindNthOrbitOfType(keep, kCurrentTypes));
        ListSetCurrentRow(gCurrent, keep);
        ListAutoScroll(gCurrent);
    } else {
        ascomSelect = ascomShow = -1;
    }
    InvalItem(d, kCurrentList);
    RedrawItem(d, kCurrentInfo);
}

Boolean CurrentObjectsFilter(DialogPtr d, EventRecord *event, DialogItemIndex *item)
{
    if (event && (event->what == keyDown || event->what == autoKey)) {
        const char c = char(event->message & charCodeMask);
        if (c == 8 || c == 127) {
            *item = kDelete;
            return true;
        }
    }
    return StandardDialogFilterProc(d, event, item);
}

void DeleteSelected(DialogPtr d)
{
    CountOrbitRecords();
    if (ascomSelect < 0) return;
    const int index = FindNthOrbitOfType(ascomSelect, kCurrentTypes);
    if (index == 0xFFFF) return;
    ExcludeOrbitRecord(index);
    const SInt16 above = ascomSelect > 0 ? SInt16(ascomSelect - 1) : 0;
    FillCurrentList(d, above);
}

void EditSelected(DialogPtr d)
{
    if (ascomSelect < 0) return;
    const int index = FindNthOrbitOfType(ascomSelect, kCurrentTypes);
    if (index == 0xFFFF) return;
    COrbitRecord &r = *GetOrbitRecord(index);
    if (r.type != ORBIT_COMET && r.type != ORBIT_ASTEROID) return;
    COrbitRecord copy = r;
    if (!DefineOrbit(copy)) return;
    r = copy;
    BuildOrbitPath(index);
    FillCurrentList(d, ascomSelect);
}

}  // namespace

SInt16 FillCatalogueGroupList(CDialogList *list, int group, std::vector<int> &records)
{
    records = CatalogueGroupRecords(group);
    if (records.size() > 32767) records.resize(32767);  // a list holds at most 32,767 rows
    const SInt16 count = SInt16(records.size());
    ListSetDrawing(list, false);
    ListDeleteAllRows(list);
    if (count > 0) ListAddRow(list, count, 0);
    for (SInt16 n = 0; n < count; ++n) ListSetCellText(list, n, CatalogueRowText(group, records[size_t(n)]).c_str());
    ListSetDrawing(list, true);
    return count;
}

void RefreshChartsAfterOrbitChange(bool showOrbitObjects)
{
    CountOrbitRecords();
    if (CSkyChart *c = GetFrontChart()) {
        ChartRevalidateTarget(*c);
        // Twice, so that objects placed relative to others see their new places.
        ChartRecomputeSky(*c);
        ChartRecomputeSky(*c);
        if (showOrbitObjects && c->options)
            SetLayerWord(*c->options, OptionWord(*c->options, OPT_LAYERS) | LAYER_ORBIT_OBJECTS);
    }
    UpdateAllCharts(2);
    Announce(ChangeKind::OrbitFlags);
    RebuildOrbitTableMenus();
}

SInt32 FindAsteroidForText(const char *text, CAsteroidElementRecord &out)
{
    std::string t(text ? text : "");
    const size_t b = t.find_first_not_of(' ');
    t = b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(' ') - b + 1);
    bool digits = !t.empty();
    for (char ch : t) digits = digits && ch >= '0' && ch <= '9';
    if (!digits && t.size() < 3) return -1;
    if (!OpenWA60File()) return -1;
    CAsteroidRecord found;
    const SInt32 n = FindAsteroid(t, found);
    if (n < 0) return -1;
    UInt8 bytes[ASTEROID_RECORD_SIZE];
    EncodeAsteroidRecord(found, bytes);
    DecodeAsteroidElementRecord(bytes, out);
    return n;
}

bool FindAsteroidDialog(CAsteroidElementRecord &out)
{
    CModalDialog modal(kFindDialogID);
    DialogPtr d = modal.Dialog();
    if (!d) return false;
    SetItemProc(d, 5, EmptyUserItemProc);
    SetItemProc(d, 6, [](DialogPtr dialog, SInt16 item) {
        SaveRestoreDrawState(1);
        UseGeneva9();
        SetForeColorIndex(kColorNavy, 1);
        DrawItemIndString(dialog, item, kFindDialogID, 1, 0);
        SaveRestoreDrawState(0);
    });
    modal.Show();
    SelectItemText(d, 3);
    DialogItemIndex hit = 0;
    do hit = modal.NextItem();
    while (hit != kOK && hit != kCancel);
    char text[32] = {};
    GetItemText23(d, 3, text);
    modal.Close();
    if (hit != kOK) return false;
    SetWatchCursor();
    const SInt32 n = FindAsteroidForText(text, out);
    InitCursor();
    if (n < 0) {
        ErrorAlertIndexed(64);
        return false;
    }
    return ConfirmAlertIndexed(65);
}

void DoCurrentObjectsDialog(SInt16 refresh)
{
    if (!GetFrontChart()) return;
    CModalDialog modal(kDialogID, CurrentObjectsFilter);
    DialogPtr d = modal.Dialog();
    if (!d) return;
    auto copy = std::make_unique<COrbitTableCopy>();
    CopyOrbitTable(*copy);
    for (SInt16 item : {kNothing, kDefaultFrame, kCatalogueInfo, kCurrentInfo, kDescription, kCurrentTitle,
                        kCatalogueList, kCurrentList})
        SetItemProc(d, item, EmptyUserItemProc);
    SetItemProc(d, kPanel, DrawPanel);
    SetItemProc(d, kGroupPopUp, DrawGroupPopUp);
    Rect r;
    GetDialogItemRect(d, kCatalogueList, &r);
    gCatalogue = ListCreate(d, &r, kListDefinitionID, 10, 22, 11);
    GetDialogItemRect(d, kCurrentList, &r);
    gCurrent = ListCreate(d, &r, kListDefinitionID, 10, 22, 11);
    if (!gCatalogue || !gCurrent) {
        if (gCatalogue) ListDispose(gCatalogue);
        if (gCurrent) ListDispose(gCurrent);
        gCatalogue = gCurrent = nullptr;
        modal.Close();
        return;
    }
    if (MenuHandle m = GetMenu(kGroupMenuID))
        for (SInt16 item = 1; item <= CountMItems(m); ++item) {
            Str255 t;
            GetMenuItemText(m, item, t);
            if (t[0] >= 1 && t[1] == '-') DisableItem(m, item);
        }
    if (dataGroup < 1 || dataGroup > kLastCatalogueGroup) dataGroup = 2;
    FillCatalogueList(d);
    FillCurrentList(d, ascomSelect >= 0 ? ascomSelect : SInt16(-1));
    modal.Show();
    DialogItemIndex hit = 0;
    while (hit != kOK && hit != kCancel) {
        hit = modal.NextItem();
        SetPort(GetDialogWindow(d));
        switch (hit) {
        case kGroupPopUp: {
            const SInt16 choice = PopUpMenuAtItem(d, kGroupPopUp, kGroupMenuID, dataGroup);
            if (choice >= 1) {
                dataGroup = choice > kLastCatalogueGroup ? kLastCatalogueGroup : choice;
                InvalItem(d, kGroupPopUp);
                FillCatalogueList(d);
            }
            break;
        }
        case kCatalogueList:
            ListClick(gCatalogue);
            dataSelect = ListGetCurrentRow(gCatalogue);
            dataShow = dataSelect >= 0 && dataSelect < dataCount ? SInt16(gCatalogueRecords[size_t(dataSelect)]) : -1;
            RedrawItem(d, kCatalogueInfo);
            break;
        case kCurrentList: {
            ListClick(gCurrent);
            const SInt16 row = ListGetCurrentRow(gCurrent);
            if (row != ascomSelect) {
                ascomSelect = row;
                ascomShow = row >= 0 ? SInt16(FindNthOrbitOfType(row, kCurrentTypes)) : SInt16(-1);
                RedrawItem(d, kCurrentInfo);
            }
            break;
        }
        case kAdd:
            if (dataShow >= 0 &&
                AddCatalogueOrbit(dataGroup < kFirstCometGroup ? ORBIT_ASTEROID : ORBIT_COMET, dataShow))
                FillCurrentList(d, kLastRow);
            break;
        case kAddGroup:
            if (dataGroup < kFirstCometGroup && AddAsteroidGroup(dataGroup)) FillCurrentList(d, kLastRow);
            break;
        case kFind: {
            CAsteroidElementRecord a;
            if (FindAsteroidDialog(a) && AddAsteroidOrbit(a)) FillCurrentList(d, kLastRow);
            SetPort(GetDialogWindow(d));
            break;
        }
        case kDelete: DeleteSelected(d); break;
        case kDeleteAll:
            ExcludeOrbitsOfType(kCurrentTypes);
            FillCurrentList(d, -1);
            break;
        case kEdit:
            EditSelected(d);
            SetPort(GetDialogWindow(d));
            break;
        default: break;
        }
    }
    ListDispose(gCatalogue);
    ListDispose(gCurrent);
    gCatalogue = gCurrent = nullptr;
    modal.Close();
    if (hit == kOK) {
        if (refresh) RefreshOrbitTable();
        RefreshChartsAfterOrbitChange(true);
    } else {
        RestoreOrbitTable(*copy);
    }
}
