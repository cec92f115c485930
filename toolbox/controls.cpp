// Control Manager. Controls are kept in their window's control list (newest
// first, as on the classic system) and drawn into the window's port.
#include "toolbox/controls.h"

#include "toolbox/appearance.h"
#include "toolbox/devices.h"
#include "toolbox/dialog_items.h"
#include "toolbox/events.h"
#include "toolbox/memory.h"
#include "toolbox/menu_internal.h"
#include "toolbox/resources.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

using namespace toolbox::look;

namespace {

struct ControlStorage {
    ControlRecord rec{};
    ControlRecord *master = &rec;
    SInt16 procID = 0;
    PopupPrivateData popup{};
    PopupPrivateData *popupMaster = &popup;
    SInt16 titleWidth = 0;  // pop-ups: the width of the title part
};

std::map<ControlHandle, std::unique_ptr<ControlStorage>> &all()
{
    static std::map<ControlHandle, std::unique_ptr<ControlStorage>> controls;
    return controls;
}

ControlStorage *storage(ControlHandle c)
{
    if (!c) return nullptr;
    auto it = all().find(c);
    return it == all().end() ? nullptr : it->second.get();
}

SInt16 kindOf(SInt16 procID)
{
    if (procID / 16 == popupMenuProc / 16) return popupMenuProc;
    if (procID / 16 == 1) return scrollBarProc;
    SInt16 k = SInt16(procID & 7);
    return k <= SInt16(radioButProc) ? k : SInt16(pushButProc);
}

class InPort {
public:
    explicit InPort(GrafPtr p)
    {
        GetPort(&save_);
        SetPort(p);
    }
    ~InPort() { SetPort(save_); }

private:
    GrafPtr save_;
};

bool active(const ControlRecord &c) { return c.contrlHilite != kControlInactivePart; }

void useControlFont(ControlStorage *s)
{
    if (!(s->procID & useWFont) || kindOf(s->procID) == scrollBarProc) {
        TextFont(kSystemFont);
        TextSize(kSystemSize);
        TextFace(0);
    }
    TextMode(srcOr);
}

std::string titleOf(const ControlRecord &c)
{
    return std::string(reinterpret_cast<const char *>(c.contrlTitle + 1), c.contrlTitle[0]);
}

SInt16 baselineIn(const Rect &r)
{
    FontInfo fi;
    GetFontInfo(&fi);
    return SInt16(r.top + (r.bottom - r.top + fi.ascent - fi.descent + 1) / 2);
}

void drawPushButton(ControlStorage *s)
{
    ControlRecord &c = s->rec;
    Rect r = c.contrlRect;
    bool pressed = c.contrlHilite == inButton || (c.contrlHilite > 0 && c.contrlHilite < 254);
    Fore(pressed ? kButtonPressed : kButtonFace);
    PaintRoundRect(&r, 8, 8);
    Fore(active(c) ? kButtonBorder : kFrameInactive);
    FrameRoundRect(&r, 8, 8);
    useControlFont(s);
    std::string t = titleOf(c);
    SInt16 w = std::min<SInt16>(Width(t), SInt16(r.right - r.left - 4));
    Fore(active(c) ? kText : kTextDisabled);
    MoveTo(SInt16((r.left + r.right - w) / 2), baselineIn(r));
    DrawTruncated(t, SInt16(r.right - r.left - 4));
}

void drawCheckOrRadio(ControlStorage *s, bool radio)
{
    ControlRecord &c = s->rec;
    Rect r = c.contrlRect;
    SInt16 size = 14;
    SInt16 top = SInt16(r.top + (r.bottom - r.top - size) / 2);
    Rect box{top, SInt16(r.left + 1), SInt16(top + size), SInt16(r.left + 1 + size)};
    bool on = c.contrlValue != 0;
    bool pressed = c.contrlHilite == inCheckBox;
    Fore(kWindowBack);
    if (radio) PaintOval(&box);
    else PaintRoundRect(&box, 4, 4);
    if (on && active(c)) {
        Fore(kAccent);
        if (radio) PaintOval(&box);
        else PaintRoundRect(&box, 4, 4);
    } else {
        Fore(pressed ? kAccent : (active(c) ? kButtonBorder : kFrameInactive));
        if (radio) FrameOval(&box);
        else FrameRoundRect(&box, 4, 4);
    }
    if (on) {
        Fore(active(c) ? kAccentText : kTextDisabled);
        if (radio) {
            Rect dot = box;
            InsetRect(&dot, 4, 4);
            PaintOval(&dot);
        } else if (c.contrlValue == 2) {
            Rect dash{SInt16(box.top + 6), SInt16(box.left + 3), SInt16(box.top + 8), SInt16(box.right - 3)};
            PaintRect(&dash);
        } else {
            PenSize(2, 2);
            MoveTo(SInt16(box.left + 3), SInt16(box.top + 6));
            LineTo(SInt16(box.left + 5), SInt16(box.top + 9));
            LineTo(SInt16(box.left + 10), SInt16(box.top + 3));
            PenSize(1, 1);
        }
    }
    // The title is drawn on its own background: drawn again over itself
    // (each time the value changes) its smoothed edges would thicken.
    Rect title{r.top, SInt16(box.right + 1), r.bottom, r.right};
    EraseRect(&title);
    useControlFont(s);
    Fore(active(c) ? kText : kTextDisabled);
    MoveTo(SInt16(box.right + 5), baselineIn(r));
    DrawTruncated(titleOf(c), SInt16(r.right - box.right - 5));
}

bool vertical(const ControlRecord &c)
{
    return c.contrlRect.bottom - c.contrlRect.top >= c.contrlRect.right - c.contrlRect.left;
}

SInt16 thumbLength(const ControlRecord &c)
{
    SInt16 len =
        vertical(c) ? SInt16(c.contrlRect.bottom - c.contrlRect.top) : SInt16(c.contrlRect.right - c.contrlRect.left);
    return SInt16(std::clamp<int>(len / 8, 16, 28));
}

// The thumb's travel along the track: from..to of its leading edge.
void thumbTravel(const ControlRecord &c, SInt16 &from, SInt16 &to)
{
    SInt16 a = vertical(c) ? c.contrlRect.top : c.contrlRect.left;
    SInt16 b = vertical(c) ? c.contrlRect.bottom : c.contrlRect.right;
    SInt16 arrow =
        SInt16(vertical(c) ? c.contrlRect.right - c.contrlRect.left : c.contrlRect.bottom - c.contrlRect.top);
    from = SInt16(a + arrow);
    to = SInt16(b - arrow - thumbLength(c));
}

bool hasThumb(const ControlRecord &c)
{
    SInt16 from, to;
    thumbTravel(c, from, to);
    return active(c) && c.contrlMax > c.contrlMin && to > from;
}

Rect thumbRect(const ControlRecord &c)
{
    Rect r = c.contrlRect;
    SInt16 from, to;
    thumbTravel(c, from, to);
    int range = c.contrlMax - c.contrlMin;
    int pos = from;
    if (range > 0 && to > from) pos = from + int((long(c.contrlValue - c.contrlMin) * (to - from) + range / 2) / range);
    SInt16 len = thumbLength(c);
    if (vertical(c)) {
        r.top = SInt16(pos);
        r.bottom = SInt16(pos + len);
    } else {
        r.left = SInt16(pos);
        r.right = SInt16(pos + len);
    }
    InsetRect(&r, 2, 2);
    return r;
}

void arrowRects(const ControlRecord &c, Rect &up, Rect &down)
{
    up = down = c.contrlRect;
    if (vertical(c)) {
        SInt16 w = SInt16(c.contrlRect.right - c.contrlRect.left);
        up.bottom = SInt16(up.top + w);
        down.top = SInt16(down.bottom - w);
    } else {
        SInt16 h = SInt16(c.contrlRect.bottom - c.contrlRect.top);
        up.right = SInt16(up.left + h);
        down.left = SInt16(down.right - h);
    }
}

void drawArrow(const Rect &r, int dir, bool enabled, bool pressed)
{
    // dir: 0 up, 1 down, 2 left, 3 right.
    Fore(pressed ? kButtonPressed : kScrollTrack);
    PaintRect(&r);
    Fore(enabled ? kText : kTextDisabled);
    SInt16 ch = SInt16((r.left + r.right) / 2), cv = SInt16((r.top + r.bottom) / 2);
    for (int i = 0; i < 4; ++i) {
        switch (dir) {
        case 0:
            MoveTo(SInt16(ch - i), SInt16(cv - 2 + i));
            LineTo(SInt16(ch + i), SInt16(cv - 2 + i));
            break;
        case 1:
            MoveTo(SInt16(ch - i), SInt16(cv + 1 - i));
            LineTo(SInt16(ch + i), SInt16(cv + 1 - i));
            break;
        case 2:
            MoveTo(SInt16(ch - 2 + i), SInt16(cv - i));
            LineTo(SInt16(ch - 2 + i), SInt16(cv + i));
            break;
        default:
            MoveTo(SInt16(ch + 1 - i), SInt16(cv - i));
            LineTo(SInt16(ch + 1 - i), SInt16(cv + i));
            break;
        }
    }
}

void drawScrollBar(ControlStorage *s)
{
    ControlRecord &c = s->rec;
    Rect r = c.contrlRect;
    Fore(kScrollTrack);
    PaintRect(&r);
    Fore(kFrame);
    FrameRect(&r);
    Rect up, down;
    arrowRects(c, up, down);
    bool en = active(c) && c.contrlMax > c.contrlMin;
    InsetRect(&up, 1, 1);
    InsetRect(&down, 1, 1);
    drawArrow(up, vertical(c) ? 0 : 2, en, c.contrlHilite == inUpButton);
    drawArrow(down, vertical(c) ? 1 : 3, en, c.contrlHilite == inDownButton);
    if (hasThumb(c)) {
        Rect t = thumbRect(c);
        Fore(c.contrlHilite == inThumb ? kTitleText : kScrollThumb);
        PaintRoundRect(&t, 6, 6);
    }
}

void drawPopup(ControlStorage *s)
{
    ControlRecord &c = s->rec;
    Rect r = c.contrlRect;
    useControlFont(s);
    SInt16 base = baselineIn(r);
    Fore(active(c) ? kText : kTextDisabled);
    if (s->titleWidth > 0 && c.contrlTitle[0]) {
        MoveTo(r.left, base);
        DrawTruncated(titleOf(c), SInt16(s->titleWidth - 4));
    }
    Rect box = r;
    box.left = SInt16(r.left + std::max<SInt16>(s->titleWidth, 0));
    if (box.right - box.left < 24) return;
    bool pressed = c.contrlHilite == inButton;
    Fore(pressed ? kButtonPressed : kButtonFace);
    PaintRoundRect(&box, 8, 8);
    Fore(active(c) ? kButtonBorder : kFrameInactive);
    FrameRoundRect(&box, 8, 8);
    Str255 text{};
    if (s->popup.mHandle) GetMenuItemText(s->popup.mHandle, c.contrlValue, text);
    Fore(active(c) ? kText : kTextDisabled);
    MoveTo(SInt16(box.left + 8), base);
    DrawTruncated(text, SInt16(box.right - box.left - 30));
    // The down-pointing mark of a menu button.
    SInt16 ah = SInt16(box.right - 14), av = SInt16((box.top + box.bottom) / 2 - 2);
    for (int i = 0; i < 4; ++i) {
        MoveTo(SInt16(ah - 3 + i), SInt16(av + i));
        LineTo(SInt16(ah + 3 - i), SInt16(av + i));
    }
}

void draw(ControlStorage *s)
{
    ControlRecord &c = s->rec;
    if (!c.contrlVis || !c.contrlOwner) return;
    InPort in(c.contrlOwner);
    PortState st;
    PenNormal();
    Rect clip = c.contrlRect;
    InsetRect(&clip, -4, -4);  // room for the focus ring a dialog draws
    ClipRect(&c.contrlRect);
    switch (kindOf(s->procID)) {
    case checkBoxProc: drawCheckOrRadio(s, false); break;
    case radioButProc: drawCheckOrRadio(s, true); break;
    case scrollBarProc: drawScrollBar(s); break;
    case popupMenuProc: drawPopup(s); break;
    default: drawPushButton(s); break;
    }
}

void erase(ControlStorage *s)
{
    ControlRecord &c = s->rec;
    if (!c.contrlOwner) return;
    InPort in(c.contrlOwner);
    PortState st;
    Rect r = c.contrlRect;
    EraseRect(&r);
}

void pinValue(ControlRecord &c)
{
    if (c.contrlMax < c.contrlMin) c.contrlMax = c.contrlMin;
    c.contrlValue = std::clamp(c.contrlValue, c.contrlMin, c.contrlMax);
}

}  // namespace

bool toolbox::IsControl(ControlHandle control) { return storage(control) != nullptr; }

SInt16 toolbox::ControlKind(ControlHandle control)
{
    ControlStorage *s = storage(control);
    return s ? kindOf(s->procID) : -1;
}

ControlHandle NewControl(WindowPtr owner, const Rect *boundsRect, ConstStr255Param title, Boolean visible, SInt16 value,
                         SInt16 min, SInt16 max, SInt16 procID, SInt32 refCon)
{
    if (!boundsRect) return nullptr;
    auto st = std::make_unique<ControlStorage>();
    ControlHandle h = &st->master;
    ControlRecord &c = st->rec;
    st->procID = procID;
    c.contrlOwner = owner;
    c.contrlRect = *boundsRect;
    c.contrlVis = visible ? 255 : 0;
    c.contrlRfCon = refCon;
    if (title) std::memcpy(c.contrlTitle, title, std::size_t(title[0]) + 1);
    c.contrlValue = value;
    c.contrlMin = min;
    c.contrlMax = max;
    if (kindOf(procID) == popupMenuProc) {
        // At creation min holds the menu id and max the title's width; the
        // control then runs over the menu's items.
        st->popup.mID = min;
        st->popup.mHandle = GetMenuHandle(min);
        if (!st->popup.mHandle) st->popup.mHandle = GetMenu(min);
        if (st->popup.mHandle) InsertMenu(st->popup.mHandle, hierMenu);
        st->titleWidth = max;
        c.contrlData = reinterpret_cast<Handle>(&st->popupMaster);
        c.contrlMin = 1;
        c.contrlMax = st->popup.mHandle ? std::max<SInt16>(CountMItems(st->popup.mHandle), 1) : 1;
        c.contrlValue = 1;
    } else if (kindOf(procID) != scrollBarProc) {
        pinValue(c);
    } else {
        pinValue(c);
    }
    if (owner) {
        if (WindowPeek w = toolbox::WindowOfPort(owner)) {
            c.nextControl = w->controlList;
            w->controlList = h;
        }
    }
    all()[h] = std::move(st);
    if (visible) Draw1Control(h);
    return h;
}

ControlHandle GetNewControl(SInt16 controlID, WindowPtr owner)
{
    Handle r = GetResource('CNTL', controlID);
    if (!r || !*r) return nullptr;
    auto t = toolbox::dialogs::ParseCNTL(reinterpret_cast<const UInt8 *>(*r), std::size_t(GetHandleSize(r)));
    if (!t) return nullptr;
    Str255 title{};
    title[0] = UInt8(std::min<std::size_t>(t->title.size(), 255));
    std::memcpy(title + 1, t->title.data(), title[0]);
    return NewControl(owner, &t->rect, title, t->visible, t->value, t->min, t->max, t->procID, t->refCon);
}

void DisposeControl(ControlHandle control)
{
    ControlStorage *s = storage(control);
    if (!s) return;
    if (s->rec.contrlVis) erase(s);
    if (WindowPeek w = toolbox::WindowOfPort(s->rec.contrlOwner)) {
        ControlHandle *p = &w->controlList;
        while (*p && *p != control) p = &(**p)->nextControl;
        if (*p) *p = s->rec.nextControl;
    }
    all().erase(control);
}

void KillControls(WindowPtr window)
{
    WindowPeek w = toolbox::WindowOfPort(window);
    if (!w) return;
    while (w->controlList) {
        ControlHandle c = w->controlList;
        w->controlList = (**c).nextControl;
        all().erase(c);
    }
}

void DrawControls(WindowPtr window)
{
    WindowPeek w = toolbox::WindowOfPort(window);
    if (!w) return;
    // Oldest first, so that later controls lie on top as they were made.
    std::vector<ControlHandle> list;
    for (ControlHandle c = w->controlList; c; c = (**c).nextControl) list.push_back(c);
    for (auto it = list.rbegin(); it != list.rend(); ++it) draw(storage(*it));
}

void Draw1Control(ControlHandle control)
{
    if (ControlStorage *s = storage(control)) draw(s);
}

void UpdateControls(WindowPtr window, RgnHandle updateRegion)
{
    WindowPeek w = toolbox::WindowOfPort(window);
    if (!w) return;
    std::vector<ControlHandle> list;
    for (ControlHandle c = w->controlList; c; c = (**c).nextControl) list.push_back(c);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (!updateRegion || RectInRgn(&(***it).contrlRect, updateRegion)) draw(storage(*it));
}

void ShowControl(ControlHandle control)
{
    ControlStorage *s = storage(control);
    if (!s || s->rec.contrlVis) return;
    s->rec.contrlVis = 255;
    draw(s);
}

void HideControl(ControlHandle control)
{
    ControlStorage *s = storage(control);
    if (!s || !s->rec.contrlVis) return;
    erase(s);
    s->rec.contrlVis = 0;
    if (s->rec.contrlOwner) {
        InPort in(s->rec.contrlOwner);
        InvalRect(&s->rec.contrlRect);
    }
}

void MoveControl(ControlHandle control, SInt16 h, SInt16 v)
{
    ControlStorage *s = storage(control);
    if (!s) return;
    bool vis = s->rec.contrlVis;
    if (vis) erase(s);
    OffsetRect(&s->rec.contrlRect, SInt16(h - s->rec.contrlRect.left), SInt16(v - s->rec.contrlRect.top));
    if (vis) draw(s);
}

void SizeControl(ControlHandle control, SInt16 w, SInt16 h)
{
    ControlStorage *s = storage(control);
    if (!s) return;
    bool vis = s->rec.contrlVis;
    if (vis) erase(s);
    s->rec.contrlRect.right = SInt16(s->rec.contrlRect.left + w);
    s->rec.contrlRect.bottom = SInt16(s->rec.contrlRect.top + h);
    if (vis) draw(s);
}

void HiliteControl(ControlHandle control, SInt16 hiliteState)
{
    ControlStorage *s = storage(control);
    if (!s || s->rec.contrlHilite == UInt8(hiliteState)) return;
    s->rec.contrlHilite = UInt8(hiliteState);
    draw(s);
}

SInt16 GetControlValue(ControlHandle control)
{
    ControlStorage *s = storage(control);
    return s ? s->rec.contrlValue : 0;
}

void SetControlValue(ControlHandle control, SInt16 value)
{
    ControlStorage *s = storage(control);
    if (!s) return;
    SInt16 v = std::clamp(value, s->rec.contrlMin, std::max(s->rec.contrlMin, s->rec.contrlMax));
    if (v == s->rec.contrlValue) return;
    s->rec.contrlValue = v;
    draw(s);
}

SInt16 GetControlMinimum(ControlHandle control)
{
    ControlStorage *s = storage(control);
    return s ? s->rec.contrlMin : 0;
}

void SetControlMinimum(ControlHandle control, SInt16 value)
{
    ControlStorage *s = storage(control);
    if (!s) return;
    s->rec.contrlMin = value;
    pinValue(s->rec);
    draw(s);
}

SInt16 GetControlMaximum(ControlHandle control)
{
    ControlStorage *s = storage(control);
    return s ? s->rec.contrlMax : 0;
}

void SetControlMaximum(ControlHandle control, SInt16 value)
{
    ControlStorage *s = storage(control);
    if (!s) return;
    s->rec.contrlMax = value;
    pinValue(s->rec);
    draw(s);
}

void SetControlTitle(ControlHandle control, ConstStr255Param title)
{
    ControlStorage *s = storage(control);
    if (!s) return;
    s->rec.contrlTitle[0] = 0;
    if (title) std::memcpy(s->rec.contrlTitle, title, std::size_t(title[0]) + 1);
    if (s->rec.contrlVis) {
        erase(s);
        draw(s);
    }
}

void GetControlTitle(ControlHandle control, Str255 title)
{
    if (!title) return;
    title[0] = 0;
    if (ControlStorage *s = storage(control))
        std::memcpy(title, s->rec.contrlTitle, std::size_t(s->rec.contrlTitle[0]) + 1);
}

void SetControlAction(ControlHandle control, ControlActionUPP action)
{
    if (ControlStorage *s = storage(control)) s->rec.contrlAction = action;
}

ControlActionUPP GetControlAction(ControlHandle control)
{
    ControlStorage *s = storage(control);
    return s ? s->rec.contrlAction : nullptr;
}

SInt32 GetControlReference(ControlHandle control)
{
    ControlStorage *s = storage(control);
    return s ? s->rec.contrlRfCon : 0;
}

void SetControlReference(ControlHandle control, SInt32 data)
{
    if (ControlStorage *s = storage(control)) s->rec.contrlRfCon = data;
}

MenuHandle GetPopupMenuHandle(ControlHandle control)
{
    ControlStorage *s = storage(control);
    return s ? s->popup.mHandle : nullptr;
}

Boolean IsControlVisible(ControlHandle control)
{
    ControlStorage *s = storage(control);
    return s && s->rec.contrlVis;
}

Rect *GetControlBounds(ControlHandle control, Rect *bounds)
{
    if (ControlStorage *s = storage(control); s && bounds) *bounds = s->rec.contrlRect;
    return bounds;
}

SInt16 TestControl(ControlHandle control, Point pt)
{
    ControlStorage *s = storage(control);
    if (!s) return 0;
    ControlRecord &c = s->rec;
    if (!c.contrlVis || !active(c) || !PtInRect(pt, &c.contrlRect)) return 0;
    switch (kindOf(s->procID)) {
    case checkBoxProc:
    case radioButProc: return inCheckBox;
    case scrollBarProc: {
        if (c.contrlMax <= c.contrlMin) return 0;
        Rect up, down;
        arrowRects(c, up, down);
        if (PtInRect(pt, &up)) return inUpButton;
        if (PtInRect(pt, &down)) return inDownButton;
        Rect t = thumbRect(c);
        InsetRect(&t, -2, -2);
        if (hasThumb(c) && PtInRect(pt, &t)) return inThumb;
        bool before = vertical(c) ? pt.v < t.top : pt.h < t.left;
        return before ? inPageUp : inPageDown;
    }
    default: return inButton;
    }
}

SInt16 FindControl(Point thePoint, WindowPtr theWindow, ControlHandle *theControl)
{
    if (theControl) *theControl = nullptr;
    WindowPeek w = toolbox::WindowOfPort(theWindow);
    if (!w || !w->visible) return 0;
    for (ControlHandle c = w->controlList; c; c = (**c).nextControl) {
        if (!(**c).contrlVis || !PtInRect(thePoint, &(**c).contrlRect)) continue;
        if (theControl) *theControl = c;
        return TestControl(c, thePoint);
    }
    return 0;
}

Rect toolbox::ScrollThumbRect(ControlHandle control)
{
    ControlStorage *s = storage(control);
    return s ? thumbRect(s->rec) : Rect{0, 0, 0, 0};
}

void toolbox::DrawDefaultButtonRing(ControlHandle control)
{
    ControlStorage *s = storage(control);
    if (!s || !s->rec.contrlVis || !s->rec.contrlOwner) return;
    InPort in(s->rec.contrlOwner);
    PortState st;
    PenNormal();
    Rect r = s->rec.contrlRect;
    InsetRect(&r, -3, -3);
    PenSize(2, 2);
    Fore(active(s->rec) ? kAccent : kFrameInactive);
    FrameRoundRect(&r, 12, 12);
}

namespace {

// The action procedure, when there is one, runs after every change of the
// value while the thumb is dragged (live feedback), with the part inThumb.
SInt16 trackThumb(ControlStorage *s, Point start, ControlActionUPP actionProc, ControlHandle control)
{
    ControlRecord &c = s->rec;
    SInt16 from, to;
    thumbTravel(c, from, to);
    Rect t0 = thumbRect(c);
    SInt16 offset = vertical(c) ? SInt16(start.v - t0.top) : SInt16(start.h - t0.left);
    SInt16 original = c.contrlValue;
    auto valueAt = [&](Point p) {
        int lead = (vertical(c) ? p.v : p.h) - offset - 2;
        int range = c.contrlMax - c.contrlMin;
        if (to <= from) return c.contrlValue;
        lead = std::clamp<int>(lead, from, to);
        return SInt16(c.contrlMin + (long(lead - from) * range + (to - from) / 2) / (to - from));
    };
    c.contrlHilite = inThumb;
    draw(s);
    Point p = start;
    while (StillDown()) {
        Point q;
        GetMouse(&q);
        if (q.h != p.h || q.v != p.v) {
            p = q;
            Rect slop = c.contrlRect;
            InsetRect(&slop, -32, -32);
            const SInt16 before = c.contrlValue;
            c.contrlValue = PtInRect(p, &slop) ? valueAt(p) : original;
            draw(s);
            if (actionProc && c.contrlValue != before) actionProc(control, inThumb);
        }
        PresentScreen();
    }
    p = TrackedMouse();
    Rect slop = c.contrlRect;
    InsetRect(&slop, -32, -32);
    const SInt16 before = c.contrlValue;
    c.contrlValue = PtInRect(p, &slop) ? valueAt(p) : original;
    c.contrlHilite = 0;
    draw(s);
    // The release's place may move the thumb once more.
    if (actionProc && c.contrlValue != before) actionProc(control, inThumb);
    return c.contrlValue != original || PtInRect(p, &slop) ? inThumb : 0;
}

}  // namespace

SInt16 TrackControl(ControlHandle control, Point thePoint, ControlActionUPP actionProc)
{
    ControlStorage *s = storage(control);
    if (!s) return 0;
    ControlRecord &c = s->rec;
    SInt16 part = TestControl(control, thePoint);
    if (!part) return 0;
    if (actionProc == reinterpret_cast<ControlActionUPP>(-1)) actionProc = c.contrlAction;
    InPort in(c.contrlOwner);
    SInt16 kind = kindOf(s->procID);
    if (kind == popupMenuProc) {
        MenuHandle m = s->popup.mHandle;
        if (!m) return 0;
        c.contrlHilite = inButton;
        draw(s);
        Rect box = c.contrlRect;
        box.left = SInt16(box.left + std::max<SInt16>(s->titleWidth, 0));
        Point g{box.top, SInt16(box.left)};
        LocalToGlobal(&g);
        Point press = thePoint;
        LocalToGlobal(&press);
        toolbox::menus::SetPopUpPressPoint(press);
        CheckItem(m, c.contrlValue, true);
        SInt32 r = PopUpMenuSelect(m, g.v, g.h, c.contrlValue);
        CheckItem(m, c.contrlValue, false);
        c.contrlHilite = 0;
        if (r && (r & 0xFFFF)) c.contrlValue = SInt16(r & 0xFFFF);
        draw(s);
        return r ? inButton : 0;
    }
    if (part == inThumb) {
        SInt16 got = trackThumb(s, thePoint, actionProc, control);
        return got;
    }
    // Buttons and scroll-bar arrows and pages: pressed while the mouse stays
    // in the part; the action procedure runs on every pass while held.
    bool inside = true;
    c.contrlHilite = UInt8(part);
    draw(s);
    if (actionProc) actionProc(control, part);
    Point p = thePoint;
    while (StillDown()) {
        GetMouse(&p);
        bool now = TestControl(control, p) == part || (kind != scrollBarProc && PtInRect(p, &c.contrlRect));
        if (now != inside) {
            inside = now;
            c.contrlHilite = inside ? UInt8(part) : 0;
            draw(s);
        }
        if (actionProc && kind == scrollBarProc) actionProc(control, inside ? part : SInt16(0));
        PresentScreen();
    }
    p = TrackedMouse();
    inside = kind == scrollBarProc ? TestControl(control, p) == part : PtInRect(p, &c.contrlRect);
    c.contrlHilite = 0;
    draw(s);
    return inside ? part : 0;
}
