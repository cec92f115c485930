// Graphics ports: InitGraf and the globals, opening and closing ports, the
// origin and the port-to-screen mapping, clipping, colours and the pen.
#include "toolbox/devices.h"
#include "toolbox/quickdraw_internal.h"

#include <algorithm>
#include <cstring>
#include <set>

void DevicesInit();                     // devices.cpp
void RegisterPortPixMap(GrafPtr port);  // gworld.cpp
void UnregisterPortPixMap(GrafPtr port);
void NoteScreenPixels(const pixman_box32_t &pixels);  // devices.cpp

namespace {

bool gGrafReady = false;
GrafPort gScreenPort{};  // the port current after InitGraf: the whole screen
std::set<GrafPtr> gScreenPorts;

constexpr Pattern kBlack{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
constexpr Pattern kWhite{{0, 0, 0, 0, 0, 0, 0, 0}};
constexpr Pattern kGray{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
constexpr Pattern kLtGray{{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
constexpr Pattern kDkGray{{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}};

// The arrow: data and mask rows, hot spot at its tip.
constexpr Cursor kArrow{{0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600,
                         0x0600, 0x0300, 0x0300, 0x0000},
                        {0xC000, 0xE000, 0xF000, 0xF800, 0xFC00, 0xFE00, 0xFF00, 0xFF80, 0xFFC0, 0xFFE0, 0xFE00, 0xEF00,
                         0xCF00, 0x8780, 0x0780, 0x0380},
                        {1, 1}};

void SetPortDefaults(GrafPtr port)
{
    port->portVersion = SInt16(0xC000);
    port->bkPat = kWhite;
    port->fillPat = kBlack;
    port->pnPat = kBlack;
    port->pnLoc = Point{0, 0};
    port->pnSize = Point{1, 1};
    port->pnMode = patCopy;
    port->pnVis = 0;
    port->txFont = 0;
    port->txFace = normal;
    port->txMode = srcOr;
    port->txSize = 0;
    port->spExtra = 0;
    port->rgbFgColor = RGBColor{0, 0, 0};
    port->rgbBkColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    port->rgbOpColor = RGBColor{0x8000, 0x8000, 0x8000};
    port->rgbHiliteColor = RGBColor{0, 0, 0xFFFF};
    port->fgColor = 0;
    port->bkColor = 0xFFFFFF;
}

}  // namespace

void EnsureGraf()
{
    if (!gGrafReady) InitGraf(&qd.thePort);
}

GrafPtr CurrentPort()
{
    EnsureGraf();
    return qd.thePort;
}

void InitGraf(void *)
{
    qd.black = kBlack;
    qd.white = kWhite;
    qd.gray = kGray;
    qd.ltGray = kLtGray;
    qd.dkGray = kDkGray;
    qd.arrow = kArrow;
    if (qd.randSeed == 0) qd.randSeed = 1;
    gGrafReady = true;
    DevicesInit();
    if (!gScreenPort.priv) OpenCPort(&gScreenPort);
    qd.thePort = &gScreenPort;
}

PortPrivate *PortPriv(GrafPtr port)
{
    if (!port->priv) {
        port->priv = new PortPrivate{};
        pixman_region32_init(&port->priv->clipPix);
    }
    return port->priv;
}

void OpenCPort(CGrafPtr port)
{
    EnsureGraf();
    std::memset(port, 0, sizeof *port);
    PortPrivate *p = PortPriv(port);
    // Each port has its own copy of the screen's pixel map, so that its origin
    // and its place on the screen are its own.
    p->pixMapStorage = new PixMap(**ScreenPixMap());
    p->pixMapHandle = new PixMap *(p->pixMapStorage);
    p->ownsPixMap = true;
    p->isScreen = true;
    port->portPixMap = p->pixMapHandle;
    port->portRect = (**ScreenPixMap()).bounds;
    port->visRgn = NewRgn();
    RectRgn(port->visRgn, &port->portRect);
    port->clipRgn = NewRgn();
    SetRectRgn(port->clipRgn, -32767, -32767, 32767, 32767);
    SetPortDefaults(port);
    gScreenPorts.insert(port);
    RegisterPortPixMap(port);
    qd.thePort = port;
}

void OpenPort(GrafPtr port) { OpenCPort(port); }

void InitCPort(CGrafPtr port)
{
    if (!port->priv) {
        OpenCPort(port);
        return;
    }
    SetPortDefaults(port);
    if (port->priv->ownsPixMap && port->priv->isScreen) **port->portPixMap = **ScreenPixMap();
    port->portRect = (**port->portPixMap).bounds;
    RectRgn(port->visRgn, &port->portRect);
    SetRectRgn(port->clipRgn, -32767, -32767, 32767, 32767);
}

void InitPort(GrafPtr port) { InitCPort(port); }

void CloseCPort(CGrafPtr port)
{
    if (!port) return;
    gScreenPorts.erase(port);
    UnregisterPortPixMap(port);
    if (port->visRgn) DisposeRgn(port->visRgn);
    if (port->clipRgn) DisposeRgn(port->clipRgn);
    port->visRgn = port->clipRgn = nullptr;
    if (PortPrivate *p = port->priv) {
        pixman_region32_fini(&p->clipPix);
        if (p->ownsPixMap) {
            delete p->pixMapStorage;
            delete p->pixMapHandle;
        }
        delete p;
        port->priv = nullptr;
    }
    if (qd.thePort == port) qd.thePort = &gScreenPort;
}

void ClosePort(GrafPtr port) { CloseCPort(port); }

void ForgetScreenPort(GrafPtr port) { gScreenPorts.erase(port); }

// After the screen changed size: every port on the screen draws into the new pixels.
void ScreenPortsFollowScreen()
{
    const PixMap &screen = **ScreenPixMap();
    for (GrafPtr port : gScreenPorts) {
        PixMap &pm = **port->portPixMap;
        Rect old = pm.bounds;
        // A port that covered the whole screen (the Window and Menu Managers'
        // own) covers the new one; window ports follow their windows.
        if (old.left == 0 && old.top == 0 && EqualRect(&port->portRect, &old)) {
            auto wholeRgn = [&](RgnHandle r) {
                if (!r) return false;
                RgnHandle whole = NewRgn();
                RectRgn(whole, &old);
                const bool same = EqualRgn(r, whole);
                DisposeRgn(whole);
                return same;
            };
            const bool vis = wholeRgn(port->visRgn), clip = wholeRgn(port->clipRgn);
            port->portRect = screen.bounds;
            if (vis) RectRgn(port->visRgn, &screen.bounds);
            if (clip) RectRgn(port->clipRgn, &screen.bounds);
        }
        pm.baseAddr = screen.baseAddr;
        pm.rowBytes = screen.rowBytes;
        pm.bounds.right = SInt16(old.left + (screen.bounds.right - screen.bounds.left));
        pm.bounds.bottom = SInt16(old.top + (screen.bounds.bottom - screen.bounds.top));
        port->priv->clipValid = false;
    }
    if (gScreenPort.priv) {
        gScreenPort.portRect = screen.bounds;
        RectRgn(gScreenPort.visRgn, &screen.bounds);
    }
}

void GetPort(GrafPtr *port) { *port = CurrentPort(); }

void SetPort(GrafPtr port)
{
    EnsureGraf();
    qd.thePort = port ? port : &gScreenPort;
}

void SetOrigin(SInt16 h, SInt16 v)
{
    GrafPtr port = CurrentPort();
    SInt16 dh = SInt16(h - port->portRect.left), dv = SInt16(v - port->portRect.top);
    if (dh == 0 && dv == 0) return;
    OffsetRect(&port->portRect, dh, dv);
    OffsetRect(&(**port->portPixMap).bounds, dh, dv);
    // The visible region stays on the same pixels; the clip region stays in local coordinates.
    OffsetRgn(port->visRgn, dh, dv);
}

void MovePortTo(SInt16 leftGlobal, SInt16 topGlobal)
{
    GrafPtr port = CurrentPort();
    PixMap &pm = **port->portPixMap;
    SInt16 w = SInt16(pm.bounds.right - pm.bounds.left), h = SInt16(pm.bounds.bottom - pm.bounds.top);
    pm.bounds.left = SInt16(port->portRect.left - leftGlobal);
    pm.bounds.top = SInt16(port->portRect.top - topGlobal);
    pm.bounds.right = SInt16(pm.bounds.left + w);
    pm.bounds.bottom = SInt16(pm.bounds.top + h);
}

void PortSize(SInt16 width, SInt16 height)
{
    GrafPtr port = CurrentPort();
    port->portRect.right = SInt16(port->portRect.left + width);
    port->portRect.bottom = SInt16(port->portRect.top + height);
}

void SetPortPix(PixMapHandle pm)
{
    GrafPtr port = CurrentPort();
    if (!pm) return;
    **port->portPixMap = **pm;
    port->priv->isScreen = (**pm).baseAddr == (**ScreenPixMap()).baseAddr;
    port->priv->clipValid = false;
}

void SetPortBits(const BitMap *bm)
{
    PixMap scratch{};
    const PixMap *pm = BitMapPixels(bm, scratch);
    if (!pm || pm->pixelSize != 32) return;  // only direct pixels can be drawn into
    PixMap copy = *pm;
    PixMap *ptr = &copy;
    SetPortPix(&ptr);
}

void GlobalToLocal(Point *pt)
{
    const PixMap &pm = **CurrentPort()->portPixMap;
    pt->h = SInt16(pt->h + pm.bounds.left);
    pt->v = SInt16(pt->v + pm.bounds.top);
}

void LocalToGlobal(Point *pt)
{
    const PixMap &pm = **CurrentPort()->portPixMap;
    pt->h = SInt16(pt->h - pm.bounds.left);
    pt->v = SInt16(pt->v - pm.bounds.top);
}

void ClipRect(const Rect *r) { RectRgn(CurrentPort()->clipRgn, r); }
void GetClip(RgnHandle rgn) { CopyRgn(CurrentPort()->clipRgn, rgn); }
void SetClip(RgnHandle rgn) { CopyRgn(rgn, CurrentPort()->clipRgn); }
void BackPat(const Pattern *pat) { CurrentPort()->bkPat = *pat; }

Rect *GetPortBounds(CGrafPtr port, Rect *r)
{
    *r = port->portRect;
    return r;
}

PixMapHandle GetPortPixMap(CGrafPtr port) { return port->portPixMap; }

pixman_region32_t *PortClipPixels(GrafPtr port)
{
    PortPrivate *p = PortPriv(port);
    const PixMap &pm = **port->portPixMap;
    const void *visKey = port->visRgn ? static_cast<const void *>(*port->visRgn) : nullptr;
    const void *clipKey = port->clipRgn ? static_cast<const void *>(*port->clipRgn) : nullptr;
    uint64_t visSeq = port->visRgn ? (*port->visRgn)->data->seq : 0;
    uint64_t clipSeq = port->clipRgn ? (*port->clipRgn)->data->seq : 0;
    if (p->clipValid && p->clipVisKey == visKey && p->clipClipKey == clipKey && p->clipVisSeq == visSeq &&
        p->clipClipSeq == clipSeq && EqualRect(&p->clipBounds, &pm.bounds) && p->clipBase == pm.baseAddr)
        return &p->clipPix;
    pixman_region32_t *c = &p->clipPix;
    pixman_region32_fini(c);
    int32_t w = PixWidth(pm), h = PixHeight(pm);
    if (w <= 0 || h <= 0 || !pm.baseAddr) pixman_region32_init(c);
    else pixman_region32_init_rect(c, 0, 0, unsigned(w), unsigned(h));
    pixman_region32_t tmp;
    pixman_region32_init(&tmp);
    for (RgnHandle r : {port->visRgn, port->clipRgn}) {
        if (!r) continue;
        pixman_region32_copy(&tmp, RgnPixman(r));
        pixman_region32_translate(&tmp, -pm.bounds.left, -pm.bounds.top);
        pixman_region32_intersect(c, c, &tmp);
    }
    pixman_region32_fini(&tmp);
    p->clipValid = true;
    p->clipVisKey = visKey;
    p->clipClipKey = clipKey;
    p->clipVisSeq = visSeq;
    p->clipClipSeq = clipSeq;
    p->clipBounds = pm.bounds;
    p->clipBase = pm.baseAddr;
    return c;
}

bool PortVisibleBox(GrafPtr port, pixman_box32_t *box)
{
    const PixMap &pm = **port->portPixMap;
    pixman_region32_t *clip = PortClipPixels(port);
    if (!pixman_region32_not_empty(clip)) return false;
    const pixman_box32_t *e = pixman_region32_extents(clip);
    *box = pixman_box32_t{e->x1 + pm.bounds.left, e->y1 + pm.bounds.top, e->x2 + pm.bounds.left, e->y2 + pm.bounds.top};
    return true;
}

void NoteDrawn(GrafPtr port, const pixman_box32_t &b)
{
    if (port->priv && port->priv->isScreen && (**port->portPixMap).baseAddr == (**ScreenPixMap()).baseAddr)
        NoteScreenPixels(b);
}

// ---------------------------------------------------------------------------
// Colours

void RGBForeColor(const RGBColor *c)
{
    GrafPtr port = CurrentPort();
    port->rgbFgColor = *c;
    port->fgColor = SInt32(PixelOf(*c));
}

void RGBBackColor(const RGBColor *c)
{
    GrafPtr port = CurrentPort();
    port->rgbBkColor = *c;
    port->bkColor = SInt32(PixelOf(*c));
}

void GetForeColor(RGBColor *c) { *c = CurrentPort()->rgbFgColor; }
void GetBackColor(RGBColor *c) { *c = CurrentPort()->rgbBkColor; }
void OpColor(const RGBColor *c) { CurrentPort()->rgbOpColor = *c; }
void HiliteColor(const RGBColor *c) { CurrentPort()->rgbHiliteColor = *c; }

namespace {
RGBColor ClassicColor(SInt32 c)
{
    switch (c) {
    case whiteColor: return {0xFFFF, 0xFFFF, 0xFFFF};
    case redColor: return {0xFFFF, 0, 0};
    case greenColor: return {0, 0xFFFF, 0};
    case blueColor: return {0, 0, 0xFFFF};
    case cyanColor: return {0, 0xFFFF, 0xFFFF};
    case magentaColor: return {0xFFFF, 0, 0xFFFF};
    case yellowColor: return {0xFFFF, 0xFFFF, 0};
    default: return {0, 0, 0};
    }
}
}  // namespace

void ForeColor(SInt32 classicColor)
{
    RGBColor c = ClassicColor(classicColor);
    RGBForeColor(&c);
}

void BackColor(SInt32 classicColor)
{
    RGBColor c = ClassicColor(classicColor);
    RGBBackColor(&c);
}

// ---------------------------------------------------------------------------
// Pen

void HidePen() { --CurrentPort()->pnVis; }
void ShowPen() { ++CurrentPort()->pnVis; }
void GetPen(Point *pt) { *pt = CurrentPort()->pnLoc; }

void GetPenState(PenState *s)
{
    GrafPtr port = CurrentPort();
    *s = PenState{port->pnLoc, port->pnSize, port->pnMode, port->pnPat};
}

void SetPenState(const PenState *s)
{
    GrafPtr port = CurrentPort();
    port->pnLoc = s->pnLoc;
    port->pnSize = s->pnSize;
    port->pnMode = s->pnMode;
    port->pnPat = s->pnPat;
}

void PenSize(SInt16 width, SInt16 height) { CurrentPort()->pnSize = Point{height, width}; }
void PenMode(SInt16 mode) { CurrentPort()->pnMode = mode; }
void PenPat(const Pattern *pat) { CurrentPort()->pnPat = *pat; }

void PenNormal()
{
    GrafPtr port = CurrentPort();
    port->pnSize = Point{1, 1};
    port->pnMode = patCopy;
    port->pnPat = kBlack;
}

void MoveTo(SInt16 h, SInt16 v)
{
    GrafPtr port = CurrentPort();
    port->pnLoc = Point{v, h};
    if (port->priv && port->priv->region) RecordRegionMove(port);
}

void Move(SInt16 dh, SInt16 dv)
{
    GrafPtr port = CurrentPort();
    MoveTo(SInt16(port->pnLoc.h + dh), SInt16(port->pnLoc.v + dv));
}
