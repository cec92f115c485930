/*
 * Reads picture files into PicHandles and runs the Image and Information windows from shared
 * globals. Loading a record picks its file, puts the picture and its frame in gPicture and
 * gPictureFrame, resets the scroll bars and then marks both windows for redrawing; the draw
 * routines paint from those globals. gInfoNumber ties the windows together: the note, the header
 * and the Center button read it through CurrentRecord. Controls and the text record are made on
 * first need, once their window exists, so routines that use them test for null first.
 */
#include "panels/picture_windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "catalog/data_extensions.h"
#include "catalog/picture_table.h"
#include "chart/chart_object.h"
#include "panels/center_commands.h"
#include "panels/picture_gallery.h"
#include "shell/preferences.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "toolbox/controls.h"
#include "toolbox/events.h"
#include "toolbox/files.h"
#include "toolbox/fonts.h"
#include "toolbox/memory.h"
#include "toolbox/osutils.h"
#include "toolbox/pictures.h"
#include "toolbox/textedit.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/idle_due.h"
#include "toolkit/port_scope.h"
#include "toolkit/textdrawing.h"

namespace {

constexpr SInt16 kStripHeight = 34;
constexpr SInt16 kBar = 15;
// Larger files are refused before ReadRef allocates its buffer.
constexpr long kMaxPictureFile = 64L * 1024 * 1024;

// The Information window.
SInt32 gInfoNumber = -1;
// Made by LayOutInfo once the window exists and kept from then on; null means there is nothing to
// fill or scroll yet.
TEHandle gInfoText = nullptr;
ControlHandle gInfoScroll = nullptr;
bool gInfoActive = true;  // the window is the front one
// Whole text lines that fit the view, at least 1. LayOutInfo sets it, and the scroll range and
// page step are worked out from it.
SInt16 gInfoLinesPerPage = 1;

// The Image window.
PicHandle gPicture = nullptr;
// The loaded picture's own frame, copied at load. ReleaseImageWindowPicture leaves it as it was,
// so it has a meaning only while gPicture is set.
Rect gPictureFrame{0, 0, 0, 0};
// In percent; the strip's buttons set 50, 100 or 200.
SInt16 gScale = 50;
bool gSlideShow = false;
ControlHandle gImageH = nullptr, gImageV = nullptr;

// Rect fields run top, left, bottom, right, so {4, 4, 28, 32} is 28 wide and 24 high. A button's
// place in the table is also its command number in ImageWindowClick.
struct StripButton {
    Rect r;
    const char *title;
};
// previous, next, slide show, 50%, 100%, 200%, gallery, information, centre
const StripButton kButtons[9] = {
    {{4, 4, 28, 32}, "<"},      {{4, 40, 28, 68}, ">"},      {{4, 76, 28, 104}, "Show"},
    {{4, 124, 28, 152}, "50"},  {{4, 160, 28, 188}, "100"},  {{4, 196, 28, 224}, "200"},
    {{4, 244, 28, 272}, "Gal"}, {{4, 280, 28, 308}, "Info"}, {{4, 328, 28, 384}, "Center"},
};

// Writes the length byte, then the characters; text past 255 bytes is cut off, as one byte cannot
// count further.
void ToPascal(const std::string &s, Str255 out)
{
    const size_t n = std::min<size_t>(s.size(), 255);
    out[0] = UInt8(n);
    std::memcpy(out + 1, s.data(), n);
}

// Takes over the open file and closes it whether or not a picture comes out. PNG is tried first on
// the whole file, then PICT on what follows the first 512 bytes. The caller owns the picture
// returned.
PicHandle ReadRef(SInt16 ref)
{
    long eof = 0;
    PicHandle pic = nullptr;
    if (GetEOF(ref, &eof) == noErr && eof > 8 && eof <= kMaxPictureFile) {
        std::vector<UInt8> bytes(size_t(eof), 0);
        long n = eof;
        // FSRead sets n to the number of bytes it really read, so n == eof turns away a short
        // read.
        if (SetFPos(ref, fsFromStart, 0) == noErr && FSRead(ref, &n, bytes.data()) == noErr && n == eof) {
            pic = PictureFromPNGData(bytes.data(), bytes.size());
            if (!pic && eof > 512) {
                pic = PictureFromPICTData(bytes.data() + 512, bytes.size() - 512);
                // PICT data that made a handle but fails the check is disposed of here, and the
                // caller gets null.
                if (pic && PictureCheck(pic) != noErr) {
                    KillPicture(pic);
                    pic = nullptr;
                }
            }
        }
    }
    FSClose(ref);
    return pic;
}

bool CurrentRecord(CPictureRecord *r) { return gInfoNumber >= 0 && GetPictureRecord(gInfoNumber, r); }

// The area between the strip and the scroll bars. In a window 440 wide and 320 high it is 425 wide
// and 271 high, from y 34 to 305.
Rect ImageContent()
{
    Rect c = gImageWindow ? gImageWindow->portRect : Rect{0, 0, 0, 0};
    c.top = kStripHeight;
    c.right = SInt16(c.right - kBar);
    c.bottom = SInt16(c.bottom - kBar);
    return c;
}

// Follows the same doubling rule as ImagePlacement, so the scroll ranges match the rectangle
// drawn. A 90 x 90 frame has a diagonal of about 127, under 160, so at 50% its side of 45 is
// doubled to 90. The clamp keeps the result within an SInt16.
SInt16 ScaledSide(SInt16 side)
{
    const long w = gPictureFrame.right - gPictureFrame.left, h = gPictureFrame.bottom - gPictureFrame.top;
    long s = std::lround(double(side) * gScale / 100.0);
    if (std::sqrt(double(w * w + h * h)) < 160) s *= 2;
    return SInt16(std::clamp<long>(s, 0, 32000));
}

void EnsureImageControls()
{
    // gImageH stands for both bars, as they are made together. Their first rectangle has no
    // meaning until PlaceScrollBars moves them, and the maximum of 200 tells DrawImageWindow that
    // no range has been worked out.
    if (!gImageWindow || gImageH) return;
    Rect r{0, 0, 16, 16};
    gImageH = NewControl(gImageWindow, &r, reinterpret_cast<ConstStr255Param>("\0"), true, 0, 0, 200, scrollBarProc, 0);
    gImageV = NewControl(gImageWindow, &r, reinterpret_cast<ConstStr255Param>("\0"), true, 0, 0, 200, scrollBarProc, 0);
}

// Scroll bars to the picture's scaled size against the content, values 0.
void ResetImageScrollBars()
{
    EnsureImageControls();
    if (!gImageH) return;
    PlaceScrollBars(gImageWindow->portRect, gImageH, gImageV, -1, SInt16(kStripHeight - 1));
    const Rect c = ImageContent();
    const SInt16 w = ScaledSide(SInt16(gPictureFrame.right - gPictureFrame.left));
    const SInt16 h = ScaledSide(SInt16(gPictureFrame.bottom - gPictureFrame.top));
    // The range is the part of the picture that does not fit: a width of 800 over a content of 425
    // gives 375, and a picture that fits gives 0.
    const SInt16 overW = SInt16(std::max(0, w - (c.right - c.left)));
    const SInt16 overH = SInt16(std::max(0, h - (c.bottom - c.top)));
    // The values go back to 0 before the maxima change, so a shrinking range cannot leave a bar
    // beyond its new end.
    SetControlValue(gImageH, 0);
    SetControlValue(gImageV, 0);
    SetControlMaximum(gImageH, overW);
    SetControlMaximum(gImageV, overH);
    // Part code 255 makes a control inactive and 0 makes it live. gPicture is tested too because
    // the frame of a released picture can still give a range.
    HiliteControl(gImageH, gPicture && overW > 0 ? 0 : 255);
    HiliteControl(gImageV, gPicture && overH > 0 ? 0 : 255);
}

// Draws in the current port and leaves the clip at the content area, so callers set the port first
// and widen the clip afterwards.
void DrawPictureContent()
{
    const Rect c = ImageContent();
    ClipRect(&c);
    if (!gPicture) {
        SetForeBackColorIndex(kColorNightBlue, kColorGray47, 1);
        EraseRect(&c);
        TextFont(systemFont);
        TextSize(12);
        DrawCStringAt(20, 54, "No Picture File");
        return;
    }
    const Rect placed = ImagePlacement(gPictureFrame, gScale, c, GetControlValue(gImageH), GetControlValue(gImageV));
    // The background is erased only when some of it will show. A picture that covers the content
    // is painted straight over the old one, with no blank moment while scrolling.
    if (placed.right - placed.left < c.right - c.left || placed.bottom - placed.top < c.bottom - c.top) {
        SetBackColorIndex(kColorGray47, 1);
        EraseRect(&c);
    }
    // QuickDraw tints copied pixels with the port's colours; black on white leaves the picture's
    // own colours alone.
    ForeColor(blackColor);
    BackColor(whiteColor);
    DrawPicture(gPicture, &placed);
}

// Centering needs a record that names an object, with class and number both at least 1, and a
// chart to centre.
bool CentreButtonActive()
{
    CPictureRecord r;
    return CurrentRecord(&r) && r.objClass >= 1 && r.number >= 1 && GetFrontChart();
}

void DrawStripButton(int k, SInt16 state)
{
    // Whatever state the caller asks for, the Center button is drawn with -1 while there is
    // nothing to centre on.
    if (k == 8 && !CentreButtonActive()) state = -1;
    TextFont(geneva);
    TextSize(k == 8 ? 12 : 10);
    DrawTitledButton(&kButtons[k].r, state, kButtons[k].title, 8);
}

SInt16 ButtonState(int k)
{
    if (k == 2) return gSlideShow ? 1 : 0;
    if (k >= 3 && k <= 5) return gScale == (k == 3 ? 50 : k == 4 ? 100 : 200) ? 1 : 0;
    return 0;
}

// Expects the port to be set to the Image window and leaves the clip at the strip.
void DrawStrip()
{
    Rect strip = gImageWindow->portRect;
    strip.bottom = kStripHeight;
    ClipRect(&strip);
    SetForeBackColorIndex(kColorBlack, kColorGray87, 1);
    EraseRect(&strip);
    MoveTo(0, 33);
    LineTo(strip.right, 33);
    SetForeColorIndex(kColorGray82, 1);
    MoveTo(0, 31);
    LineTo(strip.right, 31);
    for (int k = 0; k < 9; ++k) DrawStripButton(k, ButtonState(k));
}

// The step is cut to the bar's range, and the content is redrawn only if the value moved, so
// holding an arrow at the end of the range draws nothing.
void ScrollImageBy(ControlHandle bar, SInt16 delta)
{
    const SInt16 before = GetControlValue(bar);
    SetControlValue(bar, SInt16(std::clamp<int>(before + delta, 0, GetControlMaximum(bar))));
    if (GetControlValue(bar) != before) {
        SetPort(gImageWindow);
        DrawPictureContent();
        ClipRect(&gImageWindow->portRect);
    }
}

ControlHandle gTracking = nullptr;
// TrackControl calls this repeatedly while the mouse is held. A page is three quarters of the
// visible side: a content 425 wide moves by 318, which leaves about a quarter of the old view on
// screen.
void ImageArrowAction(ControlHandle bar, SInt16 part)
{
    const Rect c = ImageContent();
    const SInt16 page = SInt16((bar == gImageH ? c.right - c.left : c.bottom - c.top) * 3 / 4);
    switch (part) {
    case inUpButton: ScrollImageBy(bar, -32); break;
    case inDownButton: ScrollImageBy(bar, 32); break;
    case inPageUp: ScrollImageBy(bar, SInt16(-page)); break;
    case inPageDown: ScrollImageBy(bar, page); break;
    default: break;
    }
}

// A new scale starts from the picture's top left corner, since ResetImageScrollBars sets both
// values to 0.
void SetScale(SInt16 scale)
{
    if (scale == gScale) return;
    gScale = scale;
    ResetImageScrollBars();
    InvalWholeWindow(gImageWindow);
}

void StepGallery(SInt16 step)
{
    if (GetGalleryCount() >= 2) StepGalleryPicture(step);
}

// The Information window's layout: scroll bar at the right, the text below the header.
void LayOutInfo()
{
    if (!gInfoWindow) return;
    const Rect port = gInfoWindow->portRect;
    // Made once; later calls, as after a resize, only place it again.
    if (!gInfoScroll) {
        Rect r{0, 0, 16, 16};
        gInfoScroll =
            NewControl(gInfoWindow, &r, reinterpret_cast<ConstStr255Param>("\0"), true, 0, 0, 10, scrollBarProc, 0);
    }
    PlaceScrollBars(port, nullptr, gInfoScroll, -1, 40);
    // The value 0 goes with setting destRect back to the view below. TEScroll shifts destRect, so
    // both must start from the top together for the differences in ScrollInfoTo to hold.
    SetControlValue(gInfoScroll, 0);
    Rect text = port;
    text.top = 40;
    text.right = SInt16(text.right - 16);
    InsetRect(&text, 10, 4);
    // TENew takes its port and font from the current port, so both are set before it runs.
    CPortScope scope(gInfoWindow);
    TextFont(geneva);
    TextSize(10);
    if (!gInfoText) gInfoText = TENew(&text, &text);
    if (gInfoText) {
        (**gInfoText).destRect = text;
        (**gInfoText).viewRect = text;
        TECalText(gInfoText);
        // A port 200 high leaves a view of 152, after the header of 40 and two insets of 4, which
        // holds 12 whole lines of 12 pixels.
        gInfoLinesPerPage =
            SInt16(std::max(1, (text.bottom - text.top) / std::max<SInt16>(1, (**gInfoText).lineHeight)));
    }
}

// Loads the current record's note, or two spaces when there is no record or no note. The scroll
// range is left to DrawInfoWindow, which knows the new line count, so callers invalidate the
// window afterwards.
void SetInfoText()
{
    // LayOutInfo makes no text record while the window is missing, hence the second test.
    if (!gInfoText) LayOutInfo();
    if (!gInfoText) return;
    CPictureRecord r;
    std::string note = CurrentRecord(&r) ? GetPictureNote(r) : std::string();
    if (note.empty()) note = "  ";
    // TESetText copies the characters, so the local string may go away afterwards.
    TESetText(note.data(), SInt32(note.size()), gInfoText);
    TECalText(gInfoText);
}

// SetControlValue pins the value to the bar's range, so the text moves by the difference really
// taken. Going from 2 to 5 with lines of 12 pixels scrolls by -36, which is upward.
void ScrollInfoTo(SInt16 value)
{
    if (!gInfoText) return;
    const SInt16 before = GetControlValue(gInfoScroll);
    SetControlValue(gInfoScroll, value);
    const SInt16 now = GetControlValue(gInfoScroll);
    if (now != before) TEScroll(0, SInt16((before - now) * (**gInfoText).lineHeight), gInfoText);
}

void InfoArrowAction(ControlHandle bar, SInt16 part)
{
    // One less than the visible lines, held to 1..10: 8 visible lines give a step of 7, and 20
    // give 10.
    const SInt16 page = SInt16(std::clamp<int>(gInfoLinesPerPage - 1, 1, 10));
    const SInt16 v = GetControlValue(bar);
    switch (part) {
    case inUpButton: ScrollInfoTo(SInt16(v - 1)); break;
    case inDownButton: ScrollInfoTo(SInt16(v + 1)); break;
    case inPageUp: ScrollInfoTo(SInt16(v - page)); break;
    case inPageDown: ScrollInfoTo(SInt16(v + page)); break;
    default: break;
    }
}

}  // namespace

PicHandle ReadPictureFile(const std::string &name)
{
    const SInt16 ref = OpenCatalogFile(name.c_str());
    return ref ? ReadRef(ref) : nullptr;
}

PicHandle ReadPictureFileOfRecord(const CPictureRecord &r)
{
    // The code is read by its digits. From 100 up the full picture is tried first, a tens digit
    // other than 0 allows the CD, and the preview comes last. So 110 tries all three, 10 the CD
    // and then the preview, and 1 to 9 the preview alone.
    const SInt32 code = DataExtensions().pictureCode;
    if (code < 1 || !*PictureFolderName(r.folder)) return nullptr;
    PicHandle pic = nullptr;
    if (code >= 100) pic = ReadPictureFile(FullPictureName(r));
    if (!pic && code % 100 >= 10) {
        const SInt16 ref = OpenCatalogFileOnCD(FullPictureName(r).c_str());
        if (ref) pic = ReadRef(ref);
    }
    // A full picture that cannot be had falls back on the preview.
    if (!pic) pic = ReadPictureFile(PreviewPictureName(r));
    return pic;
}

// 0.7 is 84/120, so the test tells which side of the box the frame meets first. A 600 x 400 frame
// becomes 120 x 80, and 400 x 600 becomes 56 x 84. Centred on (100, 100), the first has left 40
// and top 60. A side of 0 counts as 1 to avoid dividing by zero.
Rect ThumbnailRect(const Rect &frame, SInt16 h, SInt16 v)
{
    long w = std::max(1, frame.right - frame.left), ht = std::max(1, frame.bottom - frame.top);
    long tw, th;
    if (ht <= std::lround(0.7 * double(w))) {
        tw = 120;
        th = ht * 120 / w;
    } else {
        th = 84;
        tw = w * 84 / ht;
    }
    const SInt16 left = SInt16(h - tw / 2), top = SInt16(v - th / 2);
    return Rect{top, left, SInt16(top + th), SInt16(left + tw)};
}

SInt16 OpenPictureFile(SInt16 h, SInt16 v, const CPictureRecord &r)
{
    // A thumbnail is drawn from the preview, made at its size, when there is one.
    PicHandle pic = DataExtensions().pictureCode >= 1 ? ReadPictureFile(PreviewPictureName(r)) : nullptr;
    // Without a readable preview the record's usual search takes over; when that fails too,
    // nothing is drawn.
    if (!pic) pic = ReadPictureFileOfRecord(r);
    if (!pic) return 0;
    const Rect frame = (**pic).picFrame;
    const Rect t = ThumbnailRect(frame, h, v);
    PenNormal();
    ForeColor(blackColor);
    BackColor(whiteColor);
    DrawPicture(pic, &t);
    KillPicture(pic);
    return 1;
}

SInt16 OpenPictureFileForObject(SInt16 h, SInt16 v, SInt32 record)
{
    CPictureRecord r;
    return GetPictureRecord(record, &r) ? OpenPictureFile(h, v, r) : 0;
}

// Each axis is settled alone: a side shorter than the content is centred and ignores its scroll
// value, and a longer one is shifted back by it. In a content 425 wide from 0, a width of 200
// starts at 112, and a width of 800 scrolled by 100 runs from -100 to 700.
Rect ImagePlacement(const Rect &frame, SInt16 scale, const Rect &content, SInt16 hScroll, SInt16 vScroll)
{
    const long fw = frame.right - frame.left, fh = frame.bottom - frame.top;
    long w = std::lround(double(fw) * scale / 100.0), h = std::lround(double(fh) * scale / 100.0);
    if (std::sqrt(double(fw * fw + fh * fh)) < 160) {
        w *= 2;
        h *= 2;
    }
    const long cw = content.right - content.left, ch = content.bottom - content.top;
    const long left = cw > w ? content.left + (cw - w) / 2 : content.left - hScroll;
    const long top = ch > h ? content.top + (ch - h) / 2 : content.top - vScroll;
    return Rect{SInt16(top), SInt16(left), SInt16(top + h), SInt16(left + w)};
}

void ReleaseImageWindowPicture()
{
    if (gPicture) KillPicture(gPicture);
    gPicture = nullptr;
}

SInt16 LoadImageWindowPicture(const std::string &name, PicHandle preread)
{
    // A preread picture becomes this window's own, and the name is then not used.
    PicHandle pic = preread ? preread : ReadPictureFile(name);
    if (!pic) {
        if (gImageWindow) InvalWholeWindow(gImageWindow);
        return 0;
    }
    // The old picture goes only after the new one has been read; this order keeps it on screen
    // when reading fails.
    ReleaseImageWindowPicture();
    gPicture = pic;
    // Must be set before ResetImageScrollBars, which works out the ranges from it.
    gPictureFrame = (**pic).picFrame;
    if (gImageWindow) {
        ResetImageScrollBars();
        InvalWholeWindow(gImageWindow);
        SelectWindowLayered(gImageWindow);
    }
    LayOutInfo();
    SetInfoText();
    if (gInfoWindow) InvalWholeWindow(gInfoWindow);
    return 1;
}

SInt16 LoadImageWindowRecord(SInt32 record)
{
    CPictureRecord r;
    if (!GetPictureRecord(record, &r) || !*PictureFolderName(r.folder)) return 0;
    // The record becomes current even if its picture cannot be read, so the Information window
    // still describes it. An unknown record, or one without a folder name, has already returned
    // with nothing changed.
    gInfoNumber = record;
    PicHandle pic = ReadPictureFileOfRecord(r);
    if (!pic) {
        // The window says so: "No Picture File" replaces what it showed.
        ReleaseImageWindowPicture();
        if (gImageWindow) {
            ResetImageScrollBars();
            InvalWholeWindow(gImageWindow);
            SelectWindowLayered(gImageWindow);
        }
        SetInfoText();
        if (gInfoWindow) InvalWholeWindow(gInfoWindow);
        return 0;
    }
    const SInt16 ok = LoadImageWindowPicture(FullPictureName(r), pic);
    SetImageWindowTitle(PictureText(r.title, 36));
    return ok;
}

void SetImageWindowTitle(const std::string &title)
{
    if (!gImageWindow) return;
    Str255 t;
    ToPascal(title.empty() ? std::string("Image") : title, t);
    SetWTitle(gImageWindow, t);
}

void ShowPictureInfo(SInt32 number)
{
    // The number is not checked here: CurrentRecord turns away a negative or unknown one, and the
    // window then has a blank note and no header text.
    gInfoNumber = number;
    LayOutInfo();
    SetInfoText();
    if (!gInfoWindow) return;
    InvalWholeWindow(gInfoWindow);
    SelectPanelWindow(gInfoWindow);
}

SInt32 CurrentPictureNumber() { return gInfoNumber; }

bool ImageSlideShowOn() { return gSlideShow; }

void ImageSlideShowIdle(UInt32 now)
{
    static UInt32 lastAdvance = 0;
    // While the show is off its clock keeps moving along, so the first advance comes a full
    // interval after it is turned on.
    if (!gSlideShow) {
        lastAdvance = now;
        return;
    }
    const SInt32 seconds = gPreferences ? std::clamp<SInt32>(PreferenceWord(kPrefAutoUpdateTime), 1, 120) : 5;
    // There are 60 ticks to the second, so the 5 seconds used without preferences are 300 ticks.
    const UInt32 interval = UInt32(seconds * 60);
    // The unsigned difference stays right when the tick count wraps. As the test is for more than
    // the interval, the step falls due one tick later, which is the moment given to NoteIdleDueAt.
    if (UInt32(now - lastAdvance) > interval) {
        ImageSlideShowStep();
        // The interval starts again even if the step did nothing, as when another window is in
        // front.
        lastAdvance = now;
    }
    NoteIdleDueAt(lastAdvance + interval + 1);
}

void ImageSlideShowStep()
{
    if (!gSlideShow || !gImageWindow || FrontWindow() != gImageWindow) return;
    if (GetGalleryCount() >= 2) StepGalleryPicture(1);
}

void DrawInfoWindow()
{
    if (!gInfoWindow) return;
    SetPort(gInfoWindow);
    if (!gInfoText) {
        LayOutInfo();
        SetInfoText();
    }
    Rect port = gInfoWindow->portRect;
    Rect inside = port;
    inside.right = SInt16(inside.right - 15);
    ClipRect(&inside);
    Rect header = inside;
    header.bottom = 40;
    SetForeBackColorIndex(kColorDeepNavy, kColorGray87, 1);
    EraseRect(&header);
    Rect rest = inside;
    rest.top = 40;
    SetForeBackColorIndex(kColorDeepNavy, kColorGray93, 1);
    EraseRect(&rest);
    MoveTo(0, 40);
    LineTo(inside.right, 40);
    CPictureRecord r;
    if (CurrentRecord(&r)) {
        SetForeBackColorIndex(kColorDeepNavy, kColorGray87, 1);
        TextFont(geneva);
        TextSize(10);
        TextFace(bold);
        DrawCStringAt(8, 12, PictureText(r.title, 36).c_str());
        TextFace(0);
        const std::string name = PictureText(r.name, 24);
        DrawCStringAt(8, 24, name.c_str());
        DrawCStringAt(8, 36, "From stellarium-data's image collection");
    }
    // The header left its own background colour in the port; the note needs the body's colour
    // behind it.
    SetForeBackColorIndex(kColorDeepNavy, kColorGray93, 1);
    if (gInfoText) {
        TextFont(geneva);
        TextSize(10);
        TEUpdate(&port, gInfoText);
        const SInt16 lines = (**gInfoText).nLines;
        if (lines > gInfoLinesPerPage) {
            // 20 lines with 12 visible give a maximum of 8, the value that brings the last line to
            // the bottom of the view.
            SetControlMaximum(gInfoScroll, SInt16(lines - gInfoLinesPerPage));
            HiliteControl(gInfoScroll, gInfoActive ? 0 : 255);
        } else {
            SetControlMaximum(gInfoScroll, 0);
            HiliteControl(gInfoScroll, 255);
        }
    }
    // The painting above was clipped clear of the scroll bar, so the clip is widened before the
    // controls are drawn.
    ClipRect(&port);
    DrawControls(gInfoWindow);
    DrawGrowIconClipped(gInfoWindow);
}

void InfoWindowClick(Point local)
{
    if (!gInfoScroll) return;
    ControlHandle c = nullptr;
    const SInt16 part = FindControl(local, gInfoWindow, &c);
    if (c != gInfoScroll || !part) return;
    if (part == inThumb) {
        const SInt16 before = GetControlValue(c);
        if (TrackControl(c, local, nullptr)) {
            const SInt16 now = GetControlValue(c);
            // TrackControl has already changed the value. The old one is put back so that
            // ScrollInfoTo sees the whole difference and moves the text by it.
            SetControlValue(c, before);
            ScrollInfoTo(now);
        }
        return;
    }
    TrackControl(c, local, InfoArrowAction);
}

void GrowInfoWindow(SInt16)
{
    LayOutInfo();
    if (gInfoWindow) InvalWholeWindow(gInfoWindow);
}

void DrawImageWindow()
{
    if (!gImageWindow) return;
    SetPort(gImageWindow);
    EnsureImageControls();
    // A maximum of 200 is what the bars were made with, so this places and ranges them for a
    // window that has no picture.
    if (gImageH && GetControlMaximum(gImageH) == 200 && !gPicture) ResetImageScrollBars();
    DrawStrip();
    DrawPictureContent();
    ClipRect(&gImageWindow->portRect);
    DrawControls(gImageWindow);
    DrawGrowIconClipped(gImageWindow);
}

void ImageWindowClick(Point local)
{
    SetPort(gImageWindow);
    ControlHandle c = nullptr;
    const SInt16 part = FindControl(local, gImageWindow, &c);
    if (c && (c == gImageH || c == gImageV) && part) {
        if (part == inThumb) {
            const SInt16 before = GetControlValue(c);
            if (TrackControl(c, local, nullptr) && GetControlValue(c) != before) {
                // The content is drawn afresh from the bars' values, so the value left by the
                // thumb can stand as it is.
                DrawPictureContent();
                ClipRect(&gImageWindow->portRect);
            }
        } else {
            gTracking = c;
            TrackControl(c, local, ImageArrowAction);
        }
        return;
    }
    for (int k = 0; k < 9; ++k) {
        if (!PtInRect(local, &kButtons[k].r)) continue;
        if (k == 8 && !CentreButtonActive()) return;
        // The mouse was let go outside the button: its old look comes back and no command runs.
        if (!TrackButtonPress(&kButtons[k].r, kButtons[k].title, 8)) {
            DrawStripButton(k, ButtonState(k));
            return;
        }
        switch (k) {
        case 0: StepGallery(-1); break;
        case 1: StepGallery(1); break;
        case 2: gSlideShow = !gSlideShow; break;
        case 3: SetScale(50); break;
        case 4: SetScale(100); break;
        case 5: SetScale(200); break;
        case 6: OpenPictureGallery(); break;
        case 7: ShowPictureInfo(gInfoNumber); break;
        case 8: {
            CPictureRecord r;
            CSkyChart *chart = GetFrontChart();
            if (CurrentRecord(&r) && chart) {
                // The body is passed on only for class 2; other classes get 0.
                SetFoundObject(r.objClass, r.objClass == 2 ? r.body : 0, r.number, 1, 0);
                if (WindowPtr cw = GetFrontChartWindow()) SelectWindowLayered(cw);
                CenterOnFoundObject(*chart);
            }
            break;
        }
        default: break;
        }
        // The command may have brought up another window and changed the port. The strip is
        // redrawn to show a new scale or slide show state.
        if (gImageWindow) {
            SetPort(gImageWindow);
            DrawStrip();
            ClipRect(&gImageWindow->portRect);
        }
        return;
    }
}

void GrowImageWindow(SInt16)
{
    ResetImageScrollBars();
    if (gImageWindow) InvalWholeWindow(gImageWindow);
}

// An inactive window dims its scroll bars; coming to the front, each bar is
// live again where there is something to scroll.
void ActivateImageWindow(int active)
{
    if (!gImageH) return;
    if (active) ResetImageScrollBars();
    else {
        HiliteControl(gImageH, 255);
        HiliteControl(gImageV, 255);
    }
}

void ActivateInfoWindow(int active)
{
    // Kept for DrawInfoWindow, which sets the bar's state at each drawing and would otherwise
    // light it in an inactive window.
    gInfoActive = active != 0;
    if (!gInfoScroll) return;
    HiliteControl(gInfoScroll, active && GetControlMaximum(gInfoScroll) > 0 ? 0 : 255);
}

void RegisterPictureWindows()
{
    const Rect info{80, 300, 280, 620};
    const Rect image{80, 160, 400, 600};
    // The address of each window pointer is passed, not its value, as the windows do not exist
    // yet.
    SetToolWindowRoutines(&gInfoWindow, DrawInfoWindow, InfoWindowClick, GrowInfoWindow, &info);
    SetToolWindowRoutines(&gImageWindow, DrawImageWindow, ImageWindowClick, GrowImageWindow, &image);
    SetToolWindowActivate(&gInfoWindow, ActivateInfoWindow);
    SetToolWindowActivate(&gImageWindow, ActivateImageWindow);
    RegisterPictureGallery();
}
