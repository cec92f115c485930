#include "panels/label_dialogs.h"

#include <cstring>

#include "chart/display_flags.h"
#include "catalog/object_names.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/label_commands.h"
#include "chart/label_styles.h"
#include "chart/render.h"
#include "chart/sky_chart.h"
#include "chart/user_labels.h"
#include "toolbox/dialogs.h"
#include "toolbox/events.h"
#include "toolbox/osutils.h"
#include "toolbox/quickdraw.h"
#include "toolbox/windows.h"
#include "toolkit/alerts.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/port_scope.h"
#include "toolkit/textdrawing.h"

namespace {

LabelCommandHooks gHooks;

constexpr int32_t kRedrawReason = 2;

enum : SInt16 {
    kItemOK = 1,
    kItemCancel = 2,
    kItemDelete = 3,
    kItemDeleteAll = 4,
    kItemPointer = 5,
    kItemName = 6,
    kItemPositionBox = 8,
    kItemPositionFrame = 9,
};

// The object sits at (160, 128) of the position box; a new label starts right of and above it.
constexpr Point kObjectAt{128, 160};
constexpr Point kNewLabelAt{118, 188};

struct AddLabelState {
    Point pos{};
    bool pointer = false;
};
AddLabelState gAdd;

Point PinnedPosition(SInt32 h, SInt32 v)
{
    auto pin = [](SInt32 x, SInt32 lo, SInt32 hi) { return SInt16(x < lo ? lo : (x > hi ? hi : x)); };
    return Point{pin(v, kObjectAt.v - kUserLabelMaxDV, kObjectAt.v + kUserLabelMaxDV),
                 pin(h, kObjectAt.h - kUserLabelMaxDH, kObjectAt.h + kUserLabelMaxDH)};
}

void DrawPositionBox(DialogPtr dialog, SInt16 item)
{
    Rect box;
    GetDialogItemRect(dialog, item, &box);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    Rect inner = box;
    InsetRect(&inner, 2, 2);
    RgnHandle saved = NewRgn();
    GetClip(saved);
    ClipRect(&inner);
    EraseRect(&inner);

    const SInt16 oh = SInt16(box.left + kObjectAt.h), ov = SInt16(box.top + kObjectAt.v);
    Rect disc{SInt16(ov - 1), SInt16(oh - 1), SInt16(ov + 2), SInt16(oh + 2)};
    PaintOval(&disc);

    char text[32];
    GetItemText31(dialog, kItemName, text);
    SetLabelTextStyle(kLabelCustom, 1);
    const SInt16 size = GetLabelTextSize(kLabelCustom, 1);
    const SInt16 width = CStringWidth(text);
    const SInt16 ch = SInt16(box.left + gAdd.pos.h), cv = SInt16(box.top + gAdd.pos.v);
    Rect frame{SInt16(cv - size / 2 - 2), SInt16(ch - width / 2 - 4), SInt16(cv + size / 2 + 2),
               SInt16(ch + width / 2 + 4)};
    SetForeColorIndex(kColorGray67, 0);
    FrameRect(&frame);
    ForeColor(blackColor);
    DrawCStringJustified(ch, SInt16(cv + size / 2 - 1), 0, text);
    if (gAdd.pointer) {
        // From the object to the corner of the box nearest to it.
        const SInt16 x = gAdd.pos.h < kObjectAt.h ? frame.right : frame.left;
        const SInt16 y = gAdd.pos.v < kObjectAt.v ? frame.bottom : frame.top;
        MoveTo(oh, ov);
        LineTo(x, y);
    }
    SetClip(saved);
    DisposeRgn(saved);
    SaveRestoreDrawState(0);
}

void DrawPositionFrame(DialogPtr dialog, SInt16 item)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    DrawGroupCaption(dialog, item, 1, "Label Position");
    SaveRestoreDrawState(0);
}

void RedrawBox(DialogPtr dialog)
{
    CPortScope scope(GetDialogWindow(dialog));
    DrawPositionBox(dialog, kItemPositionBox);
}

// Follows the mouse from where the button went down while it is held, one
// redraw per tick.
void DragLabel(DialogPtr dialog, Point last)
{
    UInt32 drawn = TickCount();
    bool moved = false;
    while (StillDown()) {
        Point now;
        GetMouse(&now);
        if (now.h != last.h || now.v != last.v) {
            gAdd.pos = PinnedPosition(gAdd.pos.h + (now.h - last.h), gAdd.pos.v + (now.v - last.v));
            last = now;
            moved = true;
        }
        if (moved && TickCount() != drawn) {
            RedrawBox(dialog);
            drawn = TickCount();
            moved = false;
        }
    }
    RedrawBox(dialog);
}

// A press in the position box drags the label at once; everything else goes
// the standard way.
Boolean AddLabelFilter(DialogPtr dialog, EventRecord *event, DialogItemIndex *item)
{
    if (event->what == mouseDown) {
        CPortScope port(GetDialogWindow(dialog));
        Point local = event->where;
        GlobalToLocal(&local);
        Rect box;
        GetDialogItemRect(dialog, kItemPositionBox, &box);
        WindowPtr hitWindow = nullptr;
        const SInt16 part = FindWindow(event->where, &hitWindow);
        const bool inBox = part == inContent && hitWindow == GetDialogWindow(dialog) && PtInRect(local, &box);
        if (inBox) {
            DragLabel(dialog, local);
            *item = 0;
            return TRUE;
        }
    }
    return StandardDialogFilterProc(dialog, event, item);
}

void ChartsChanged() { UpdateAllCharts(kRedrawReason); }

}  // namespace

void SetLabelCommandHooks(const LabelCommandHooks &hooks) { gHooks = hooks; }
const LabelCommandHooks &GetLabelCommandHooks() { return gHooks; }

void DoAddCustomLabelDialog()
{
    if (!UserLabelsAvailable()) return;
    SInt32 objClass = 0, catalog = 0, index = 0;
    if (!gHooks.dataPanelObject || !gHooks.dataPanelObject(objClass, catalog, index) || objClass <= 0) return;
    const SInt16 startCount = UserLabelCount();
    const SInt16 slot = FindUserLabelSlot(objClass, index);
    const CUserLabel *existing = slot < startCount ? UserLabelAt(slot) : nullptr;
    if (existing && (existing->objClass != objClass || existing->index != index)) existing = nullptr;

    CModalDialog modal(kAddCustomLabelDialogID, AddLabelFilter);
    DialogPtr dialog = modal.Dialog();
    if (!dialog) return;

    char name[64] = "";
    if (existing) {
        std::memcpy(name, existing->text, 31);
        name[31] = '\0';
        gAdd.pointer = (existing->flags & kUserLabelPointer) != 0;
        gAdd.pos = PinnedPosition(existing->dh + kObjectAt.h, existing->dv + kObjectAt.v);
    } else {
        if (!GetObjectName(objClass, catalog, index, name)) name[0] = '\0';
        name[31] = '\0';
        gAdd.pointer = false;
        gAdd.pos = kNewLabelAt;
        HiliteItem(dialog, kItemDelete, 255);
    }
    SetItemTextC(dialog, kItemName, name);
    SetItemBool(dialog, kItemPointer, gAdd.pointer);
    SelectItemText(dialog, kItemName);
    SetItemProc(dialog, kItemPositionBox, DrawPositionBox);
    SetItemProc(dialog, kItemPositionFrame, DrawPositionFrame);
    modal.Show();

    bool deletedAll = false;
    for (;;) {
        DialogItemIndex hit = modal.NextItem();
        if (hit == kItemOK) {
            char text[32];
            GetItemText31(dialog, kItemName, text);
            SInt32 ra = 0, dec = 0;
            if (gHooks.objectRaDec) gHooks.objectRaDec(objClass, catalog, index, ra, dec);
            // After "Delete All Labels" the slot may lie beyond the count.
            const SInt16 at = slot < UserLabelCount() ? slot : UserLabelCount();
            StoreUserLabel(at, text, gAdd.pointer, gAdd.pos.h - kObjectAt.h, gAdd.pos.v - kObjectAt.v, objClass,
                           catalog, index, ra, dec);
            if (CSkyChart *chart = GetFrontChart(); chart && chart->options) {
                SetOptionWord(*chart->options, OPT_USER_LABELS, 1);
                SetLayerWord(*chart->options, OptionWord(*chart->options, OPT_LAYERS) | LAYER_LABELS);
                LayersChanged(kPanelButtonLabels);
            }
            ChartsChanged();
            break;
        }
        if (hit == kItemCancel) {
            if (deletedAll) {
                SetUserLabelCount(startCount);
                ChartsChanged();
            }
            break;
        }
        if (hit == kItemDelete) {
            ClearUserLabel(slot);
            ChartsChanged();
            break;
        }
        if (hit == kItemDeleteAll) {
            if (ConfirmAlertIndexed(kDeleteAllLabelsAlert) && UserLabelCount() > 0) {
                SetUserLabelCount(0);
                deletedAll = true;
                HiliteItem(dialog, kItemDelete, 255);
                ChartsChanged();
            }
        } else if (hit == kItemPointer) {
            gAdd.pointer = ToggleCheckItem(dialog, kItemPointer) != 0;
            RedrawBox(dialog);
        } else if (hit == kItemName) {
            RedrawBox(dialog);
        }
    }
    modal.Close();
    if (gHooks.storeLabelCount) gHooks.storeLabelCount(UserLabelCount());
}

void DoLabelsMenu(SInt16 item)
{
    if (item == kLabelsSetFonts) {
        DoLabelFontsDialog(0);
        return;
    }
    CSkyChart *chart = GetFrontChart();
    if (!chart || !chart->options || !chart->target) return;
    const uint32_t buttons = ApplyLabelsMenuItem(*chart->options, *chart->target, item);
    if (buttons == 0) return;
    UpdateLabelCounts(*chart->options, *chart->target);
    LayersChanged(buttons);
    ChartsChanged();
}

void AdjustLabelsMenu(MenuHandle menu)
{
    if (!menu) return;
    CSkyChart *chart = GetFrontChart();
    std::array<bool, kLabelsMenuItems + 1> checks{};
    if (chart && chart->options) checks = LabelsMenuChecks(*chart->options);
    for (SInt16 item = 1; item <= kLabelsMenuItems; ++item) CheckItem(menu, item, checks[size_t(item)]);
}
