// QuickDraw: colour ports, pens, patterns, shapes, regions, polygons, text,
// pictures and the bit transfer calls, with the classic names and argument orders.
//
// Pixel model. Every port draws into 32-bit pixels, red << 16 | green << 8 | blue.
// Coordinates are local to the port: pixel (x, y) of the port's pixel map is the
// local point (x + bounds.left, y + bounds.top), so SetOrigin moves both portRect
// and the pixel map's bounds, and a window's port on the screen has bounds offset by
// its global position. Rectangles are half-open (right and bottom lie outside);
// a point names the pixel below and to its right. Lines move a pen of pnSize that
// hangs below and to the right of the path. Shapes are not antialiased, so the same
// call always sets the same pixels; text is antialiased.
//
// Every drawing call is clipped to the port's visRgn, its clipRgn and its pixel map.
#pragma once

#include "toolbox/mactypes.h"
#include "toolbox/qdglobals.h"

#include <vector>

// ---------------------------------------------------------------------------
// Records

struct RegionData;  // the pixman region inside (regions.cpp)

// A region. rgnBBox is kept up to date by every region call; the shape itself
// is private. RgnHandle is what the program holds.
struct MacRegion {
    UInt16 rgnSize;  // 10 for a rectangle, larger otherwise (only the distinction matters)
    Rect rgnBBox;
    RegionData *data;
};
using Region = MacRegion;
using RgnPtr = MacRegion *;
using RgnHandle = MacRegion **;

// Pixel maps are always 32 bits deep. rowBytes holds the true row bytes (no
// flag bits); programs step from row to row by it, never by width * 4.
struct PixMap {
    Ptr baseAddr;
    SInt32 rowBytes;
    Rect bounds;
    SInt16 pmVersion;
    SInt16 packType;
    SInt32 packSize;
    Fixed hRes;
    Fixed vRes;
    SInt16 pixelType;  // 16: direct colour
    SInt16 pixelSize;  // 32
    SInt16 cmpCount;   // 3
    SInt16 cmpSize;    // 8
    SInt32 planeBytes;
    Handle pmTable;
    SInt32 pmReserved;
};
using PixMapPtr = PixMap *;
using PixMapHandle = PixMap **;

struct PenState {
    Point pnLoc;
    Point pnSize;
    SInt16 pnMode;
    Pattern pnPat;
};

struct FontInfo {
    SInt16 ascent;
    SInt16 descent;
    SInt16 widMax;
    SInt16 leading;
};

struct PortPrivate;  // clip cache, picture and region recording (quickdraw_ports.cpp)

// The colour graphics port. GrafPort and CGrafPort are the same record here:
// every port is a colour port.
struct GrafPort {
    SInt16 device;
    PixMapHandle portPixMap;
    SInt16 portVersion;  // 0xC000: colour port
    Rect portRect;
    RgnHandle visRgn;
    RgnHandle clipRgn;
    Pattern bkPat;
    RGBColor rgbFgColor;
    RGBColor rgbBkColor;
    RGBColor rgbOpColor;  // the weight of blend and the limit of addPin/subPin
    RGBColor rgbHiliteColor;
    Point pnLoc;
    Point pnSize;
    SInt16 pnMode;
    Pattern pnPat;
    Pattern fillPat;
    SInt16 pnVis;  // 0 visible, negative hidden (HidePen/ShowPen nest)
    SInt16 txFont;
    Style txFace;
    SInt16 txMode;
    SInt16 txSize;  // 0 means the default size, 12
    Fixed spExtra;
    SInt32 fgColor;  // the fore and back colours as pixel values
    SInt32 bkColor;
    SInt32 refCon;  // free for the owner of the port
    PortPrivate *priv;
};
using CGrafPort = GrafPort;
using CGrafPtr = GrafPort *;
using GWorldPtr = GrafPort *;

struct MacPolygon {
    SInt16 polySize;  // classic size in bytes, pinned at 32767 for large polygons
    Rect polyBBox;
    // The vertices, 32-bit inside so that offsets and large polygons never wrap.
    struct Vertex {
        SInt32 h, v;
    };
    std::vector<Vertex> points;
};
using Polygon = MacPolygon;
using PolyPtr = MacPolygon *;
using PolyHandle = MacPolygon **;

// A picture handle holds the picture header in this machine's byte order,
// followed by version-2 picture opcodes (big-endian, as in PICT files).
struct Picture {
    SInt16 picSize;
    Rect picFrame;
};
using PicPtr = Picture *;
using PicHandle = Picture **;

// ---------------------------------------------------------------------------
// Constants

enum : SInt16 {
    // Source transfer modes (CopyBits, text).
    srcCopy = 0,
    srcOr = 1,
    srcXor = 2,
    srcBic = 3,
    notSrcCopy = 4,
    notSrcOr = 5,
    notSrcXor = 6,
    notSrcBic = 7,
    // Pattern transfer modes (pens, fills).
    patCopy = 8,
    patOr = 9,
    patXor = 10,
    patBic = 11,
    notPatCopy = 12,
    notPatOr = 13,
    notPatXor = 14,
    notPatBic = 15,
    // Arithmetic modes; add 8 for the pattern forms (blend + 8 = 40, addMax + 8 = 45).
    blend = 32,
    addPin = 33,
    addOver = 34,
    subPin = 35,
    transparent = 36,
    addMax = 37,
    adMax = 37,
    subOver = 38,
    adMin = 39,
    hilite = 50,
    grayishTextOr = 49,
};

enum : Style {
    normal = 0,
    bold = 1,
    italic = 2,
    underline = 4,
    outline = 8,
    shadow = 16,
    condense = 32,
    extend = 64,
};

// Font numbers.
enum : SInt16 {
    systemFont = 0,
    applFont = 1,
    newYork = 2,
    geneva = 3,
    monaco = 4,
    venice = 5,
    london = 6,
    athens = 7,
    sanFran = 8,
    toronto = 9,
    cairo = 11,
    losAngeles = 12,
    times = 20,
    helvetica = 21,
    courier = 22,
    symbol = 23,
    mobile = 24,
};

// ---------------------------------------------------------------------------
// Globals and ports

void InitGraf(void *globalPtr);  // pass &qd.thePort
void OpenPort(GrafPtr port);
void InitPort(GrafPtr port);
void ClosePort(GrafPtr port);
void OpenCPort(CGrafPtr port);
void InitCPort(CGrafPtr port);
void CloseCPort(CGrafPtr port);
void GetPort(GrafPtr *port);
void SetPort(GrafPtr port);
void SetOrigin(SInt16 h, SInt16 v);
void MovePortTo(SInt16 leftGlobal, SInt16 topGlobal);
void PortSize(SInt16 width, SInt16 height);
void SetPortBits(const BitMap *bm);
void SetPortPix(PixMapHandle pm);
void GlobalToLocal(Point *pt);
void LocalToGlobal(Point *pt);
void ClipRect(const Rect *r);
void GetClip(RgnHandle rgn);
void SetClip(RgnHandle rgn);
void BackPat(const Pattern *pat);
Rect *GetPortBounds(CGrafPtr port, Rect *r);  // portRect
PixMapHandle GetPortPixMap(CGrafPtr port);

// ---------------------------------------------------------------------------
// Colour

void RGBForeColor(const RGBColor *c);
void RGBBackColor(const RGBColor *c);
void GetForeColor(RGBColor *c);
void GetBackColor(RGBColor *c);
void OpColor(const RGBColor *c);
void HiliteColor(const RGBColor *c);
void ForeColor(SInt32 classicColor);  // blackColor 33, whiteColor 30, redColor 205, ...
void BackColor(SInt32 classicColor);
SInt32 Color2Index(const RGBColor *c);  // the 32-bit pixel value of the colour
void Index2Color(SInt32 index, RGBColor *c);
void InvertColor(RGBColor *c);
Boolean RealColor(const RGBColor *c);

enum : SInt32 {
    blackColor = 33,
    whiteColor = 30,
    redColor = 205,
    greenColor = 341,
    blueColor = 409,
    cyanColor = 273,
    magentaColor = 137,
    yellowColor = 69,
};

// HSV colours carry hue, saturation and value as fractions of 65536 (SmallFract).
struct HSVColor {
    UInt16 hue;
    UInt16 saturation;
    UInt16 value;
};
void RGB2HSV(const RGBColor *rgb, HSVColor *hsv);
void HSV2RGB(const HSVColor *hsv, RGBColor *rgb);

// ---------------------------------------------------------------------------
// Pen and lines

void HidePen();
void ShowPen();
void GetPen(Point *pt);
void GetPenState(PenState *state);
void SetPenState(const PenState *state);
void PenSize(SInt16 width, SInt16 height);
void PenMode(SInt16 mode);
void PenPat(const Pattern *pat);
void PenNormal();
void MoveTo(SInt16 h, SInt16 v);
void Move(SInt16 dh, SInt16 dv);
void LineTo(SInt16 h, SInt16 v);
void Line(SInt16 dh, SInt16 dv);
// LineTo each of count points in turn, as one call: the same pixels, pen
// location, recorded picture and polygon, with the port, pen and clip looked
// up once for the whole chain (charts draw their lines as such chains).
void PolyLineTo(const Point *points, int count);

// Direct pixel access (clipped like every other call).
void SetCPixel(SInt16 h, SInt16 v, const RGBColor *c);
void GetCPixel(SInt16 h, SInt16 v, RGBColor *c);

// ---------------------------------------------------------------------------
// Shapes

void FrameRect(const Rect *r);
void PaintRect(const Rect *r);
// The rectangles painted in turn, as one PaintRect each.
void PaintRects(const Rect *rects, int count);
void EraseRect(const Rect *r);
void InvertRect(const Rect *r);
void FillRect(const Rect *r, const Pattern *pat);

void FrameOval(const Rect *r);
void PaintOval(const Rect *r);
void EraseOval(const Rect *r);
void InvertOval(const Rect *r);
void FillOval(const Rect *r, const Pattern *pat);

void FrameRoundRect(const Rect *r, SInt16 ovalWidth, SInt16 ovalHeight);
void PaintRoundRect(const Rect *r, SInt16 ovalWidth, SInt16 ovalHeight);
void EraseRoundRect(const Rect *r, SInt16 ovalWidth, SInt16 ovalHeight);
void InvertRoundRect(const Rect *r, SInt16 ovalWidth, SInt16 ovalHeight);
void FillRoundRect(const Rect *r, SInt16 ovalWidth, SInt16 ovalHeight, const Pattern *pat);

// Arcs: angles in degrees clockwise from 12 o'clock, relative to the rectangle
// (45 degrees passes through its top-right corner).
void FrameArc(const Rect *r, SInt16 startAngle, SInt16 arcAngle);
void PaintArc(const Rect *r, SInt16 startAngle, SInt16 arcAngle);
void EraseArc(const Rect *r, SInt16 startAngle, SInt16 arcAngle);
void InvertArc(const Rect *r, SInt16 startAngle, SInt16 arcAngle);
void FillArc(const Rect *r, SInt16 startAngle, SInt16 arcAngle, const Pattern *pat);

PolyHandle OpenPoly();
void ClosePoly();
void KillPoly(PolyHandle poly);
void OffsetPoly(PolyHandle poly, SInt16 dh, SInt16 dv);
void FramePoly(PolyHandle poly);
void PaintPoly(PolyHandle poly);  // even-odd rule
void ErasePoly(PolyHandle poly);
void InvertPoly(PolyHandle poly);
void FillPoly(PolyHandle poly, const Pattern *pat);
// Paints the polygon that OpenPoly, MoveTo the first point, LineTo each next
// one, ClosePoly and PaintPoly would make of `count` points (16-bit values),
// and leaves the pen at the last point as they would; for code that fills
// outlines by the hundred, without a handle and a recorded path each.
void PaintPolyPoints(const MacPolygon::Vertex *points, size_t count);
// PaintPolyPoints for outlines painted again and again unchanged: the runs of
// pixels each filled are kept, and painting the same outline again into a
// port with the same pixels, frame and clip fills its runs without finding
// them again (anything else paints it from its points, as before). The caller
// numbers the outlines and gives outline k the same points every time until
// Clear.
class KeptPolygonRuns {
public:
    void Clear();
    void Paint(size_t k, const MacPolygon::Vertex *points, size_t count);

private:
    struct Shape {
        bool kept = false;
        uint32_t first = 0, count = 0;  // in runs_, three values a run
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the box reported drawn
    };
    // What the runs were made for.
    struct Frame {
        const void *base = nullptr;
        long rowBytes = 0;
        int32_t left = 0, top = 0;
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the visible box
        bool operator==(const Frame &) const = default;
    };
    std::vector<Shape> shapes_;
    std::vector<int32_t> runs_;
    Frame frame_;
};

void FrameRgn(RgnHandle rgn);
void PaintRgn(RgnHandle rgn);
void EraseRgn(RgnHandle rgn);
void InvertRgn(RgnHandle rgn);
void FillRgn(RgnHandle rgn, const Pattern *pat);

// ---------------------------------------------------------------------------
// Rectangles and points

void SetRect(Rect *r, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void OffsetRect(Rect *r, SInt16 dh, SInt16 dv);
void InsetRect(Rect *r, SInt16 dh, SInt16 dv);
Boolean SectRect(const Rect *a, const Rect *b, Rect *dst);
void UnionRect(const Rect *a, const Rect *b, Rect *dst);
Boolean PtInRect(Point pt, const Rect *r);
void Pt2Rect(Point a, Point b, Rect *dst);
Boolean EqualRect(const Rect *a, const Rect *b);
Boolean EmptyRect(const Rect *r);
void AddPt(Point src, Point *dst);
void SubPt(Point src, Point *dst);
void SetPt(Point *pt, SInt16 h, SInt16 v);
Boolean EqualPt(Point a, Point b);
void PtToAngle(const Rect *r, Point pt, SInt16 *angle);
void MapPt(Point *pt, const Rect *srcRect, const Rect *dstRect);
void MapRect(Rect *r, const Rect *srcRect, const Rect *dstRect);

// ---------------------------------------------------------------------------
// Regions

RgnHandle NewRgn();
void DisposeRgn(RgnHandle rgn);
void OpenRgn();
void CloseRgn(RgnHandle dst);
void SetEmptyRgn(RgnHandle rgn);
void RectRgn(RgnHandle rgn, const Rect *r);
void SetRectRgn(RgnHandle rgn, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void CopyRgn(RgnHandle src, RgnHandle dst);
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void OffsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv);
void InsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv);
Boolean PtInRgn(Point pt, RgnHandle rgn);
Boolean RectInRgn(const Rect *r, RgnHandle rgn);
Boolean EmptyRgn(RgnHandle rgn);
Boolean EqualRgn(RgnHandle a, RgnHandle b);
Rect *GetRegionBounds(RgnHandle rgn, Rect *bounds);

// ---------------------------------------------------------------------------
// Bit transfer

void CopyBits(const BitMap *srcBits, const BitMap *dstBits, const Rect *srcRect, const Rect *dstRect, SInt16 mode,
              RgnHandle maskRgn);
void ScrollRect(const Rect *r, SInt16 dh, SInt16 dv, RgnHandle updateRgn);

// A port's pixels as the BitMap CopyBits takes (the classic GetPortBitMapForCopyBits).
const BitMap *GetPortBitMapForCopyBits(CGrafPtr port);

// ---------------------------------------------------------------------------
// Text (fonts are mapped to installed faces; text is Mac Roman)

void TextFont(SInt16 font);
void TextFace(Style face);
void TextMode(SInt16 mode);
void TextSize(SInt16 size);
void SpaceExtra(Fixed extra);
void DrawChar(CharParameter ch);
void DrawString(ConstStr255Param s);
void DrawText(const void *text, SInt16 firstByte, SInt16 byteCount);
SInt16 CharWidth(CharParameter ch);
SInt16 StringWidth(ConstStr255Param s);
SInt16 TextWidth(const void *text, SInt16 firstByte, SInt16 byteCount);
void GetFontInfo(FontInfo *info);
void GetFNum(ConstStr255Param name, SInt16 *familyID);
void GetFontName(SInt16 familyID, Str255 name);
Boolean RealFont(SInt16 fontNum, SInt16 size);

// ---------------------------------------------------------------------------
// Pictures

PicHandle OpenPicture(const Rect *picFrame);
void ClosePicture();
void DrawPicture(PicHandle pic, const Rect *dstRect);
void KillPicture(PicHandle pic);
void PicComment(SInt16 kind, SInt16 dataSize, Handle dataHandle);
PicHandle GetPicture(SInt16 picID);
