// The orbit-object display options dialog.
#include "panels/orbit_display_dialog.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "chart/orbit_objects.h"
#include "chart/render.h"
#include "engine/orbit_table.h"
#include "panels/current_objects_dialog.h"
#include "panels/satellite_orbits_dialog.h"
#include "toolbox/color_picker.h"
#include "toolbox/dialogs.h"
#include "toolbox/quickdraw.h"
#include "toolkit/alerts.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialoglist.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/numberformat.h"
#include "toolkit/parsing.h"
#include "toolkit/shapes.h"
#include "toolkit/slider.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kDialogID = 705, kPageMenuID = 244, kNoteID = 705;

enum : SInt16 {
    kOK = 1,
    kCancel,
    kColor,
    kAddObjects,
    kDeleteObject,
    kLabelSpacing,
    kDropSpacing,
    kVisible,
    kName,
    kTrail,
    kPath,
    kDateLabels,
    kDropLines,
    kTail,
    kDefaultFrame,
    kList,
    kPagePopUp,
    kLengthSlider,
    kAngleSlider,
    kPreview,
    kSpacingLabel1,
    kSpacingLabel2,
    kNote,
    kHeading,
    kSwatch,
    kTailGroup,
    kOptionsGroup,
};

// The check boxes 8 to 14 and their flag bits.
constexpr uint16_t kItemFlags[7] = {0x1, 0x4, 0x10, 0x20, 0x100, 0x200, 0x400};
// What the hidden spacing fields store: the display defaults of a record.
constexpr uint16_t kDefaultLabelSpacing = 20, kDefaultDropSpacing = 10;

// What persists for the run.
SInt16 ascomType = 1;
SInt16 gTailLength = 50, gTailAngle = 100;

DialogPtr gDialog = nullptr;
CDialogList *gList = nullptr;
SInt16 gRows = 0, ascomNow = -1;
CSlider gLength, gAngle;
Rect gFieldFrames[2];

int PageType() { return OrbitTypeOfDisplayPage(ascomType); }

COrbitRecord *Selected() { return ascomNow >= 0 ? GetNthOrbitRecordOfType(ascomNow, PageType()) : nullptr; }

bool HidesSpacings(const COrbitRecord *r) { return !r || r->type == ORBIT_SATELLITE || r->type == ORBIT_GROUP; }

void DrawHeading(DialogPtr d)
{
    Rect r;
    GetDialogItemRect(d, kHeading, &r);
    EraseRect(&r);
    std::string text = "  ";
    if (const COrbitRecord *o = Selected()) {
        static const char *const kKinds[] = {
            "Comet: ", "Asteroid: ", "Satellite: ", "Spacecraft: ", "Asteroid Group: "};
        const int k = o->type == ORBIT_COMET        ? 0
                      : o->type == ORBIT_ASTEROID   ? 1
                      : o->type == ORBIT_SATELLITE  ? 2
                      : o->type == ORBIT_SPACECRAFT ? 3
                                                    : 4;
        text = kKinds[k] + std::string(o->name, strnlen(o->name, sizeof o->name));
    }
    UseGeneva10();
    ForeColor(blackColor);
    DrawCStringJustified(r.right, SInt16(r.bottom - 4), -1, text.c_str());
}

void DrawPreview(DialogPtr d)
{
    Rect r;
    GetDialogItemRect(d, kPreview, &r);
    const COrbitRecord *o = Selected();
    if (!o || o->type != ORBIT_COMET) {
        SetForeColorIndex(kColorGray47, 1);
        PaintRect(&r);
        ForeColor(blackColor);
        return;
    }
    ForeColor(blackColor);
    PaintRect(&r);
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(&r);
    const SInt16 ch = SInt16((r.left + r.right) / 2), cv = SInt16((r.top + r.bottom) / 2);
    const int32_t L = TailPreviewLength(gTailLength);
    const SInt16 h = SInt16(ch - gTailLength);
    if (L < 2) {
        PenMode(patXor);
        ForeColor(whiteColor);
        DrawLine(SInt16(h - 3), cv, SInt16(h + 3), cv);
        DrawLine(h, SInt16(cv - 3), h, SInt16(cv + 3));
        PenNormal();
    } else {
        // The tail points away from the Sun, to the right.
        DrawCometHeadAndTail(h, cv, h + L, cv, TailPreviewHeadSize(L), gTailAngle);
    }
    SetClip(clip);
    DisposeRgn(clip);
    UseGeneva9();
    SetForeColorIndex(kColorLightSkyBlue, 1);
    char text[64];
    FormatRealDecimals(text, sizeof text, "Comet Tail Length: ", gTailLength * 0.01, 2, " AU");
    DrawCStringAt(SInt16(r.left + 5), SInt16(r.bottom - 5), text);
    const std::string angle = " Angle: " + std::to_string(gTailAngle / 10) + " degrees";
    DrawCStringAt(SInt16(r.left + 150), SInt16(r.bottom - 5), angle.c_str());
    ForeColor(blackColor);
}

void DrawSwatch(DialogPtr d)
{
    Rect r;
    GetDialogItemRect(d, kSwatch, &r);
    UseSystemFont12();
    ForeColor(blackColor);
    DrawCStringCentered(SInt16((r.left + r.right) / 2), SInt16(r.top - 4), "Color ");
    FrameRect(&r);
    InsetRect(&r, 1, 1);
    if (const COrbitRecord *o = Selected()) {
        const RGBColor c = {o->color[0], o->color[1], o->color[2]};
        RGBForeColor(&c);
        PaintRect(&r);
    } else {
        EraseRect(&r);
    }
    ForeColor(blackColor);
}

void DrawOptionsGroup(DialogPtr d, SInt16)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    DrawHeading(d);
    UseSystemFont12();
    DrawGroupCaption(d, kOptionsGroup, 0, "Display Options ");
    DrawGroupCaption(d, kTailGroup, 0, "Comet Tail ");
    DrawSwatch(d);
    UseGeneva9();
    SetForeColorIndex(kColorNavy, 1);
    DrawItemIndString(d, kNote, kNoteID, 1, 0);
    if (HidesSpacings(Selected())) {
        SetForeColorIndex(kColorGray47, 1);
        for (const Rect &f : gFieldFrames) FrameRect(&f);
    }
    SaveRestoreDrawState(0);
}

void DrawTailGroup(DialogPtr d, SInt16)
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    DrawPreview(d);
    SaveRestoreDrawState(0);
    DrawSlider(&gLength);
    DrawSlider(&gAngle);
}

void DrawListItem(DialogPtr, SInt16)
{
    if (gList) ListUpdate(gList);
}

void DrawPagePopUp(DialogPtr d, SInt16 item) { DrawPopUpItem(d, item, kPageMenuID, ascomType); }

void RedrawPreview()
{
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    DrawPreview(gDialog);
    SaveRestoreDrawState(0);
}

void SetTailControls(bool on)
{
    SetSliderEnabled(&gLength, on ? 1 : 0);
    SetSliderEnabled(&gAngle, on ? 1 : 0);
    DrawSlider(&gLength);
    DrawSlider(&gAngle);
    RedrawPreview();
}

void ShowSelected(DialogPtr d)
{
    const COrbitRecord *o = Selected();
    HiliteItem(d, kAddObjects, ascomType == 6 ? 255 : 0);
    for (SInt16 item = kVisible; item <= kTail; ++item) HiliteItem(d, item, o ? 0 : 255);
    if (HidesSpacings(o)) {
        HiliteItem(d, kDateLabels, 255);
        HiliteItem(d, kDropLines, 255);
        HideDialogItem(d, kLabelSpacing);
        HideDialogItem(d, kDropSpacing);
    } else {
        ShowDialogItem(d, kLabelSpacing);
        ShowDialogItem(d, kDropSpacing);
    }
    const bool comet = o && o->type == ORBIT_COMET;
    if (o) {
        for (int k = 0; k < 6; ++k) SetItemValue(d, SInt16(kVisible + k), (o->flags & kItemFlags[k]) ? 1 : 0);
        SetItemLong(d, kLabelSpacing, o->labelSpacing);
        SetItemLong(d, kDropSpacing, o->tickSpacing);
        gTailLength = SInt16(o->tailLength > 100 ? 100 : o->tailLength);
        gTailAngle = SInt16(o->tailSpread > 450 ? 450 : o->tailSpread);
        SetSliderValue(&gLength, gTailLength);
        SetSliderValue(&gAngle, gTailAngle);
    }
    if (!comet) HiliteItem(d, kTail, 255);
    SetItemValue(d, kTail, comet && (o->flags & 0x400) ? 1 : 0);
    SetSliderEnabledNoRedraw(&gLength, comet && GetItemValue(d, kTail) ? 1 : 0);
    SetSliderEnabledNoRedraw(&gAngle, comet && GetItemValue(d, kTail) ? 1 : 0);
    InvalItem(d, kOptionsGroup);
    InvalItem(d, kTailGroup);
}

// Stores the selected object's switches; false (with the field reported and
// selected) when a spacing is refused.
bool StoreSelected(DialogPtr d)
{
    COrbitRecord *o = Selected();
    if (!o) return true;
    SInt32 labels = kDefaultLabelSpacing, drops = kDefaultDropSpacing;
    if (!HidesSpacings(o)) {
        char a[32], b[32];
        GetItemText23(d, kLabelSpacing, a);
        GetItemText23(d, kDropSpacing, b);
        SInt16 message = 0;
        const SInt16 field = CheckOrbitSpacings(a, b, labels, drops, message);
        if (field) {
            ErrorAlertIndexed(message);
            SetPort(GetDialogWindow(d));
            SelectItemText(d, field);
            return false;
        }
    }
    o->labelSpacing = uint16_t(labels);
    o->tickSpacing = uint16_t(drops);
    uint16_t flags = uint16_t(o->flags & ~kOrbitDisplayDialogFlags);
    for (int k = 0; k < 7; ++k)
        if (GetItemValue(d, SInt16(kVisible + k))) flags = uint16_t(flags | kItemFlags[k]);
    o->flags = flags;
    if (o->type == ORBIT_COMET) {
        o->tailLength = uint16_t(GetSliderValue(&gLength));
        o->tailSpread = uint16_t(GetSliderValue(&gAngle));
    }
    return true;
}

void FillList(DialogPtr d, SInt16 keep)
{
    ListSetDrawing(gList, false);
    ListDeleteAllRows(gList);
    gRows = 0;
    const int type = PageType();
    for (int n = 0;; ++n) {
        const COrbitRecord *r = GetNthOrbitRecordOfType(n, type);
        if (!r) break;
        ListAddRow(gList, 1, gRows);
        ListSetCellText(gList, gRows, std::string(r->name, strnlen(r->name, sizeof r->name)).c_str());
        ++gRows;
    }
    ListSetDrawing(gList, true);
    ascomNow = gRows > 0 ? (keep >= 0 && keep < gRows ? keep : 0) : -1;
    if (ascomNow >= 0) {
        ListSetCurrentRow(gList, ascomNow);
        ListAutoScroll(gList);
    }
    InvalItem(d, kList);
    ShowSelected(d);
}

void TrackTail(CSlider &slider, SInt16 &value)
{
    TrackSlider(&slider, GetDialogWindow(gDialog), [](GrafPtr, SInt16) {
        gTailLength = GetSliderValue(&gLength);
        gTailAngle = GetSliderValue(&gAngle);
        RedrawPreview();
    });
    value = GetSliderValue(&slider);
}

Boolean DisplayFilter(DialogPtr d, EventRecord *event, DialogItemIndex *item)
{
    return StandardDialogFilterProc(d, event, item);
}

}  // namespace

int OrbitTypeOfDisplayPage(SInt16 page)
{
    switch (page) {
    case 1: return ORBIT_COMET;
    case 2: return ORBIT_ASTEROID;
    case 3: return ORBIT_GROUP;
    case 5: return ORBIT_SATELLITE;
    case 6: return ORBIT_SPACECRAFT;
    default: return 0;
    }
}

SInt16 OrbitDisplayPageFor(SInt16 requested, SInt16 last)
{
    const auto side = [](SInt16 p) { return p >= 1 && p <= 3 ? 1 : p >= 5 && p <= 6 ? 2 : 0; };
    if (side(requested) == 0) return side(last) ? last : 1;
    return side(last) == side(requested) ? last : requested;
}

int32_t TailPreviewLength(int32_t tailLength) { return int32_t(std::lround(tailLength * 2.2)); }

int32_t TailPreviewHeadSize(int32_t pixels)
{
    const int32_t w = pixels / 10;
    return w < 1 ? 1 : w > 32 ? 32 : w;
}

SInt16 CheckOrbitSpacings(const char *labels, const char *dropLines, SInt32 &labelSpacing, SInt32 &dropSpacing,
                          SInt16 &message)
{
    const auto whole = [](const char *text, SInt32 &out) {
        double v;
        if (!ParseReal(text, &v) || !std::isfinite(v) || v != std::floor(v)) return false;
        out = SInt32(v < -1e9 ? -1e9 : v > 1e9 ? 1e9 : v);
        return true;
    };
    if (!whole(labels, labelSpacing)) return message = 1, SInt16(6);
    if (labelSpacing < 1 || labelSpacing > 200) return message = 6, SInt16(6);
    if (!whole(dropLines, dropSpacing)) return message = 1, SInt16(7);
    // 0 joins the drop lines into a band; the alert names the wider range.
    if (dropSpacing < 0 || dropSpacing > 200) return message = 6, SInt16(7);
    message = 0;
    return 0;
}

void DoOrbitDisplayOptionsDialog(SInt16 page)
{
    if (CountOrbitRecords() == 0) return;
    CModalDialog modal(kDialogID, DisplayFilter);
    DialogPtr d = modal.Dialog();
    if (!d) return;
    WindowPtr window = GetDialogWindow(d);
    gDialog = d;
    ascomType = OrbitDisplayPageFor(page, ascomType);
    auto copy = std::make_unique<COrbitTableCopy>();
    CopyOrbitTable(*copy);
    Rect r;
    GetDialogItemRect(d, kList, &r);
    gList = ListCreate(d, &r, kListDefinitionID, 10, 0, 12);
    if (!gList) {
        gDialog = nullptr;
        modal.Close();
        return;
    }
    GetDialogItemRect(d, kLengthSlider, &r);
    InitSlider(&gLength, window, &r, kSliderHorizontal, 0, 100, gTailLength);
    GetDialogItemRect(d, kAngleSlider, &r);
    InitSlider(&gAngle, window, &r, kSliderVertical, 0, 450, gTailAngle);
    for (SInt16 k = 0; k < 2; ++k) {
        GetDialogItemRect(d, SInt16(kLabelSpacing + k), &gFieldFrames[k]);
        InsetRect(&gFieldFrames[k], -2, -2);
    }
    for (SInt16 item : {kDefaultFrame, kLengthSlider, kAngleSlider, kPreview, kNote, kHeading, kSwatch})
        SetItemProc(d, item, EmptyUserItemProc);
    SetItemProc(d, kList, DrawListItem);
    SetItemProc(d, kPagePopUp, DrawPagePopUp);
    SetItemProc(d, kTailGroup, DrawTailGroup);
    SetItemProc(d, kOptionsGroup, DrawOptionsGroup);
    FillList(d, 0);
    modal.Show();
    if (!HidesSpacings(Selected())) SelectItemText(d, kLabelSpacing);
    bool ok = false;
    for (;;) {
        DialogItemIndex hit = modal.NextItem();
        SetPort(window);
        if (hit == kCancel) break;
        if (hit == kOK) {
            if (!StoreSelected(d)) continue;
            ok = true;
            break;
        }
        switch (hit) {
        case kColor:
            if (COrbitRecord *o = Selected()) {
                const RGBColor in = {o->color[0], o->color[1], o->color[2]};
                RGBColor out = in;
                const Point where = {0, 0};
                Str255 empty = {0};
                if (GetColor(where, empty, &in, &out)) {
                    o->color[0] = out.red, o->color[1] = out.green, o->color[2] = out.blue;
                }
                SetPort(window);
                InvalItem(d, kOptionsGroup);
            }
            break;
        case kAddObjects:
            if (!StoreSelected(d)) break;
            if (ascomType == 5) EditSatelliteOrbit();
            else if (ascomType <= 3) DoCurrentObjectsDialog(0);
            SetPort(window);
            FillList(d, ascomNow);
            break;
        case kDeleteObject:
            if (ascomNow >= 0) {
                const int index = FindNthOrbitOfType(ascomNow, PageType());
                if (index != 0xFFFF) ExcludeOrbitRecord(index);
                FillList(d, ascomNow > 0 ? SInt16(ascomNow - 1) : 0);
            }
            break;
        case kList: {
            const SInt16 before = ascomNow;
            ListClick(gList);
            const SInt16 row = ListGetCurrentRow(gList);
            if (row < 0 || row == before) {
                if (before >= 0) ListSetCurrentRow(gList, before);
                break;
            }
            if (!StoreSelected(d)) {
                ListSetCurrentRow(gList, before);
                break;
            }
            ascomNow = row;
            ShowSelected(d);
            break;
        }
        case kPagePopUp: {
            const SInt16 choice = PopUpMenuAtItem(d, kPagePopUp, kPageMenuID, ascomType);
            if (choice < 1 || choice == 4 || choice == ascomType || !StoreSelected(d)) break;
            ascomType = choice > 6 ? 6 : choice;
            InvalItem(d, kPagePopUp);
            FillList(d, 0);
            break;
        }
        case kVisible:
        case kName:
        case kTrail:
        case kPath:
        case kDateLabels:
        case kDropLines: ToggleCheckItem(d, hit); break;
        case kTail: SetTailControls(ToggleCheckItem(d, kTail) != 0); break;
        case kLengthSlider:
            if (gLength.enabled) TrackTail(gLength, gTailLength);
            break;
        case kAngleSlider:
            if (gAngle.enabled) TrackTail(gAngle, gTailAngle);
            break;
        default: break;
        }
    }
    ListDispose(gList);
    gList = nullptr;
    gDialog = nullptr;
    modal.Close();
    // Either way the table's records may have moved: the charts recompute.
    if (ok) RefreshOrbitTable();
    else RestoreOrbitTable(*copy);
    RefreshChartsAfterOrbitChange(false);
}
