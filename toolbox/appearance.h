// The look shared by windows, menus, controls and dialogs: one set of colours,
// fonts and measures, so that every part of the screen reads as one desktop.
#pragma once

#include "toolbox/quickdraw.h"

#include <algorithm>
#include <string>

namespace toolbox::look {

constexpr RGBColor rgb(UInt32 v)
{
    return RGBColor{UInt16(((v >> 16) & 0xFF) * 0x101), UInt16(((v >> 8) & 0xFF) * 0x101), UInt16((v & 0xFF) * 0x101)};
}

// Colours.
constexpr RGBColor kDesktop = rgb(0x4A5560);
constexpr RGBColor kWindowBack = rgb(0xFFFFFF);
constexpr RGBColor kDialogBack = rgb(0xF6F5F4);
constexpr RGBColor kFrame = rgb(0x9A9996);
constexpr RGBColor kFrameInactive = rgb(0xC0BFBC);
constexpr RGBColor kTitleActive = rgb(0xDEDDDA);
constexpr RGBColor kTitleInactive = rgb(0xF2F1F0);
constexpr RGBColor kTitleText = rgb(0x2E3436);
constexpr RGBColor kTitleTextInactive = rgb(0x919190);
constexpr RGBColor kText = rgb(0x1E1E1E);
constexpr RGBColor kTextDisabled = rgb(0x9A9996);
constexpr RGBColor kAccent = rgb(0x3584E4);
constexpr RGBColor kAccentText = rgb(0xFFFFFF);
constexpr RGBColor kMenuBar = rgb(0xF0EFEE);
constexpr RGBColor kMenuBack = rgb(0xFAFAF9);
constexpr RGBColor kMenuLine = rgb(0xC6C5C3);
constexpr RGBColor kButtonFace = rgb(0xEDEDEC);
constexpr RGBColor kButtonPressed = rgb(0xC8C7C5);
constexpr RGBColor kButtonBorder = rgb(0x8F8E8C);
constexpr RGBColor kField = rgb(0xFFFFFF);
constexpr RGBColor kFieldBorder = rgb(0x9A9996);
constexpr RGBColor kScrollTrack = rgb(0xE4E3E1);
constexpr RGBColor kScrollThumb = rgb(0xA8A7A5);
constexpr RGBColor kSelection = rgb(0xB5D1F3);
constexpr RGBColor kBlack = rgb(0x000000);
constexpr RGBColor kWhite = rgb(0xFFFFFF);

// Measures.
constexpr SInt16 kMenuBarHeight = 22;
constexpr SInt16 kTitleBarHeight = 22;
constexpr SInt16 kFloatTitleBarHeight = 14;
constexpr SInt16 kScrollBarWidth = 15;
constexpr SInt16 kMenuItemHeight = 20;
constexpr SInt16 kMenuSeparatorHeight = 9;

// Fonts: DejaVu Sans (font 3, Geneva's face; font 0 is drawn bold) at 12 for
// titles, menus, controls and dialog texts, and at 9 for the small title bars
// of floating panels.
constexpr SInt16 kSystemFont = 3;
constexpr SInt16 kSystemSize = 12;
constexpr SInt16 kSmallFont = 3;
constexpr SInt16 kSmallSize = 9;

// Sets the port's fore and back colours.
void Colors(const RGBColor &fore, const RGBColor &back);
void Fore(const RGBColor &c);
void Back(const RGBColor &c);

// A saved drawing state of the current port (pen, text, colours, clip),
// restored on destruction: every manager brackets its drawing with one.
class PortState {
public:
    PortState();
    ~PortState();
    PortState(const PortState &) = delete;
    PortState &operator=(const PortState &) = delete;

private:
    GrafPtr port_;
    PenState pen_;
    SInt16 font_, size_, mode_;
    Style face_;
    RGBColor fore_, back_;
    RgnHandle clip_;
};

// Where the mouse is while a press is tracked, in the current port's
// coordinates: the point of a release already waiting in the queue, or else
// the mouse's present place. Tracking loops end on the release where it
// happened, however many host events arrived at once.
Point TrackedMouse();

// Draws a Pascal string clipped to `maxWidth` pixels, with an ellipsis when
// it had to be cut; returns the width drawn.
SInt16 DrawTruncated(ConstStr255Param s, SInt16 maxWidth);
SInt16 DrawTruncated(const std::string &text, SInt16 maxWidth);
// Width of a byte string in the current font.
SInt16 Width(const std::string &text);
// Draws the bytes at the pen.
void DrawBytes(const std::string &text);

}  // namespace toolbox::look
