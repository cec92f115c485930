// A sheet of everything QuickDraw draws, on the headless screen, saved as
// quickdraw_sheet.png in the build folder for a person to look at.
#include "host/headless_display.h"
#include "toolbox/devices.h"
#include "toolbox/quickdraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// Builds a Pascal string, a length byte followed by the characters, and draws it at the pen, which
// moves on so that the next call continues the line. The length must fit one byte, so s may hold
// at most 255 characters.
void Say(const char *s)
{
    unsigned char b[256];
    b[0] = UInt8(std::strlen(s));
    std::memcpy(b + 1, s, b[0]);
    DrawString(b);
}
RGBColor Rgb(uint32_t p)
{
    auto w = [](uint32_t b) { return UInt16((b & 0xFF) * 0x101); };
    return RGBColor{w(p >> 16), w(p >> 8), w(p)};
}
void Fore(uint32_t p)
{
    RGBColor c = Rgb(p);
    RGBForeColor(&c);
}
}  // namespace

// Draws into the current port, so a display and port must be set up first. Positions run downwards
// from v: the font rows, top and py each build on the one before, so an extra font row shifts
// everything below it.
void DrawSheet()
{
    GrafPtr port;
    GetPort(&port);
    Rect all = port->portRect;
    RGBColor paper = Rgb(0xF4F1E8);
    RGBBackColor(&paper);
    EraseRect(&all);

    // Fonts.
    struct {
        SInt16 font;
        const char *label;
    } fonts[] = {
        {systemFont, "Chicago (system) 12"}, {geneva, "Geneva 9 12 18"}, {monaco, "Monaco 9 mono"}, {times, "Times 14"},
        {helvetica, "Helvetica 12"},         {courier, "Courier 12"},    {symbol, "abgdelmpqswW"}};
    int v = 24;
    Fore(0x000000);
    for (auto &f : fonts) {
        TextFont(f.font);
        TextSize(f.font == times ? 14 : f.font == monaco ? 9 : 12);
        MoveTo(10, SInt16(v));
        Say(f.label);
        // The literal is split because a hex escape takes every hex digit that follows: unsplit,
        // the 43 would be read as part of \xA1.
        Say("  Sirius -16\xA1"
            "43' m=-1.46");
        v += 20;
    }
    TextFont(geneva);
    TextSize(12);
    const Style faces[] = {bold, italic, underline, outline, shadow, condense, extend};
    const char *names[] = {"bold", "italic", "underline", "outline", "shadow", "condense", "extend"};
    MoveTo(10, SInt16(v));
    for (int i = 0; i < 7; ++i) {
        TextFace(faces[i]);
        Say(names[i]);
        // The space is drawn in the plain face, so underline and the other styles stop at the end
        // of each name.
        TextFace(normal);
        Say(" ");
    }
    v += 24;
    TextSize(18);
    MoveTo(10, SInt16(v));
    Say("Geneva 18: the Moon at 23\xA1 altitude");
    TextSize(9);
    MoveTo(10, SInt16(v + 16));
    Say("Geneva 9: RA 05h 55m 10s  Dec +07\xA1 24' 25\"  mag 0.42  B-V 1.85");
    TextSize(12);

    // Shapes in colours.
    int top = v + 40;
    Rect r{SInt16(top), 10, SInt16(top + 60), 90};
    Fore(0x2050A0);
    PaintRect(&r);
    OffsetRect(&r, 90, 0);
    Fore(0xC03020);
    PaintOval(&r);
    OffsetRect(&r, 90, 0);
    Fore(0x208040);
    PaintRoundRect(&r, 20, 20);
    OffsetRect(&r, 90, 0);
    Fore(0x806000);
    // Angles run clockwise from twelve o'clock, so this sweep ends at 315 and leaves the top
    // quarter open.
    PaintArc(&r, 45, 270);
    OffsetRect(&r, 90, 0);
    Fore(0x000000);
    PenSize(3, 3);
    FrameOval(&r);
    PenNormal();
    OffsetRect(&r, 90, 0);
    FrameRoundRect(&r, 16, 16);
    Rect in = r;
    InsetRect(&in, 10, 10);
    FrameArc(&in, 0, 200);

    // Circles of radius 1 to 14.
    int cy = top + 90;
    for (int rad = 1; rad <= 14; ++rad) {
        // Neighbouring centres lie 2 * rad + 12 apart, which leaves ten empty columns between any
        // two circles whatever their size.
        int cx = 20 + (rad - 1) * (rad + 12);
        // The extra one on the right and bottom makes the box 2 * rad + 1 pixels wide, so the
        // circle centres on the pixel (cx, cy).
        Rect c{SInt16(cy - rad), SInt16(cx - rad), SInt16(cy + rad + 1), SInt16(cx + rad + 1)};
        Fore(0x102040);
        PaintOval(&c);
        OffsetRect(&c, 0, 32);
        FrameOval(&c);
    }

    // Patterns and modes.
    int py = top + 150;
    const Pattern *pats[] = {&qd.black, &qd.dkGray, &qd.gray, &qd.ltGray, &qd.white};
    for (int i = 0; i < 5; ++i) {
        Rect p{SInt16(py), SInt16(10 + i * 50), SInt16(py + 40), SInt16(50 + i * 50)};
        Fore(0x000000);
        FillRect(&p, pats[i]);
        // The frame comes after the fill, so it shows the extent even of the white pattern, which
        // paints only the back colour.
        FrameRect(&p);
    }
    Rect band{SInt16(py), 270, SInt16(py + 40), 530};
    Fore(0x3060C0);
    PaintRect(&band);
    Fore(0xFFFFFF);
    PenMode(patXor);
    PenSize(2, 2);
    MoveTo(270, SInt16(py));
    // The pen is two pixels high and hangs below the line, so ending at py + 38 keeps its last row
    // inside the band.
    LineTo(530, SInt16(py + 38));
    PenNormal();
    Fore(0xFFFF00);
    RGBColor half{0x8000, 0x8000, 0x8000};
    OpColor(&half);
    PenMode(blend + 8);
    Rect b2{SInt16(py + 8), 300, SInt16(py + 32), 400};
    PaintOval(&b2);
    PenMode(addMax + 8);
    Fore(0xC00000);
    OffsetRect(&b2, 110, 0);
    PaintOval(&b2);
    PenNormal();

    // A polygon (star) and a dashed line.
    PolyHandle star = OpenPoly();
    int sx = 580, sy = top + 30;
    MoveTo(SInt16(sx), SInt16(sy - 28));
    LineTo(SInt16(sx + 17), SInt16(sy + 24));
    LineTo(SInt16(sx - 28), SInt16(sy - 8));
    LineTo(SInt16(sx + 28), SInt16(sy - 8));
    LineTo(SInt16(sx - 17), SInt16(sy + 24));
    LineTo(SInt16(sx), SInt16(sy - 28));
    // The lines since OpenPoly were only recorded; the paint and frame below do the drawing, and
    // KillPoly then frees the polygon.
    ClosePoly();
    Fore(0xE0A000);
    PaintPoly(star);
    Fore(0x000000);
    FramePoly(star);
    KillPoly(star);
    Pattern dash{{0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}};
    PenPat(&dash);
    MoveTo(540, SInt16(top + 75));
    LineTo(700, SInt16(top + 75));
    PenNormal();

    // A picture recorded once and drawn at its own size and at twice it.
    Rect frame{0, 0, 40, 60};
    PicHandle pic = OpenPicture(&frame);
    Fore(0x203060);
    PaintRect(&frame);
    Fore(0xF0D040);
    Rect moon{6, 36, 22, 52};
    PaintOval(&moon);
    Fore(0xFFFFFF);
    TextFont(geneva);
    TextSize(9);
    MoveTo(4, 34);
    Say("Moon");
    ClosePicture();
    Rect at{SInt16(py), 560, SInt16(py + 40), 620};
    // This rectangle is 60 by 40 like the recorded frame, so the picture is drawn unscaled.
    DrawPicture(pic, &at);
    Rect twice{SInt16(py - 60), 630, SInt16(py + 20), 710};
    DrawPicture(pic, &twice);
    KillPicture(pic);
}

TEST(QuickDrawSheet, DrawsAndSavesASnapshot)
{
    host::HeadlessDisplay display(720, 480);
    SetHostDisplay(&display);
    InitGraf(&qd.thePort);
    DrawSheet();
    std::string path = std::string(NELVORA_BINARY_DIR) + "/quickdraw_sheet.png";
    EXPECT_TRUE(display.Snapshot(path));
    // Something was drawn in every band of the sheet.
    host::ScreenPixels s = display.Screen();
    // One row for each band: 20 crosses the first text line, 250 the shapes (228 to 288), 320 the
    // circles centred on 318 and 400 the patterns (378 to 418).
    for (int y : {20, 250, 320, 400}) {
        int ink = 0;
        // Ink is whatever differs from the paper colour, so this constant must match the one in
        // DrawSheet. The mask drops the unused top byte.
        for (int x = 0; x < 720; ++x) ink += (s.pixels[y * 720 + x] & 0xFFFFFF) != 0xF4F1E8;
        EXPECT_GT(ink, 0) << "row " << y;
    }
    // Detaches the display before it goes out of scope. The checks above are EXPECTs, so a failed
    // one still reaches this line.
    SetHostDisplay(nullptr);
}
