// TextEdit: editable text in a rectangle of a port, with word wrap, a
// selection, a blinking caret, and cut, copy and paste through the scrap.
// Text is Mac Roman; a carriage return (13) ends a line.
#pragma once

#include "toolbox/mactypes.h"
#include "toolbox/quickdraw.h"

struct TERec {
    Rect destRect;  // where the text is laid out (its width wraps the lines)
    Rect viewRect;  // what is shown
    Rect selRect;
    SInt16 lineHeight;
    SInt16 fontAscent;
    Point selPoint;
    SInt16 selStart;
    SInt16 selEnd;
    SInt16 active;
    SInt32 clickTime;
    SInt16 clickLoc;
    SInt32 caretTime;
    SInt16 caretState;
    SInt16 just;
    SInt16 teLength;
    Handle hText;  // the text, kept up to date after every change
    SInt16 crOnly;
    SInt16 txFont;
    Style txFace;
    SInt16 txMode;
    SInt16 txSize;
    GrafPtr inPort;
    SInt16 nLines;
};
using TEPtr = TERec *;
using TEHandle = TERec **;
using CharsHandle = Handle;

enum : SInt16 {
    teJustLeft = 0,
    teJustCenter = 1,
    teJustRight = -1,
    teForceLeft = -2,
    teFlushDefault = 0,
    teCenter = 1,
    teFlushRight = -1,
    teFlushLeft = -2,
};

void TEInit();
TEHandle TENew(const Rect *destRect, const Rect *viewRect);
void TEDispose(TEHandle hTE);
void TESetText(const void *text, SInt32 length, TEHandle hTE);
CharsHandle TEGetText(TEHandle hTE);
void TEKey(CharParameter key, TEHandle hTE);
void TEClick(Point pt, Boolean fExtend, TEHandle hTE);
void TESetSelect(SInt32 selStart, SInt32 selEnd, TEHandle hTE);
void TEActivate(TEHandle hTE);
void TEDeactivate(TEHandle hTE);
void TEIdle(TEHandle hTE);
void TECut(TEHandle hTE);
void TECopy(TEHandle hTE);
void TEPaste(TEHandle hTE);
void TEDelete(TEHandle hTE);
void TEInsert(const void *text, SInt32 length, TEHandle hTE);
void TEUpdate(const Rect *rUpdate, TEHandle hTE);
void TETextBox(const void *text, SInt32 length, const Rect *box, SInt16 just);
inline void TextBox(const void *text, SInt32 length, const Rect *box, SInt16 just)
{
    TETextBox(text, length, box, just);
}
void TESetAlignment(SInt16 just, TEHandle hTE);
inline void TESetJust(SInt16 just, TEHandle hTE) { TESetAlignment(just, hTE); }
void TECalText(TEHandle hTE);
void TEScroll(SInt16 dh, SInt16 dv, TEHandle hTE);
void TESelView(TEHandle hTE);
void TEAutoView(Boolean fAuto, TEHandle hTE);
SInt16 TEGetOffset(Point pt, TEHandle hTE);
Point TEGetPoint(SInt16 offset, TEHandle hTE);

namespace toolbox {
// Line starts of the laid-out text (the last entry is the text's length).
const std::vector<SInt16> &TELineStarts(TEHandle hTE);
// Breaks text into lines no wider than `width` with `measure` giving the
// width of a run; spaces after a word stay on its line, CR forces a break.
template <typename Measure>
std::vector<SInt32> BreakLines(const unsigned char *text, SInt32 length, SInt32 width, Measure measure);
}  // namespace toolbox

#include <vector>

template <typename Measure>
std::vector<SInt32> toolbox::BreakLines(const unsigned char *text, SInt32 length, SInt32 width, Measure measure)
{
    std::vector<SInt32> starts{0};
    SInt32 start = 0;
    while (start < length) {
        // The longest run that fits, ending after a space or at a CR.
        SInt32 end = start;
        SInt32 lastBreak = -1;
        while (end < length && text[end] != 13) {
            SInt32 next = end + 1;
            if (measure(text + start, next - start) > width && end > start) {
                break;
            }
            if (text[end] == ' ' || text[end] == '-') lastBreak = next;
            end = next;
        }
        if (end < length && text[end] == 13) {
            end += 1;  // the CR belongs to its line
        } else if (end < length) {
            // Wrapped: break after the last space when there is one.
            if (lastBreak > start) end = lastBreak;
            // Trailing spaces hang past the edge on the same line.
            while (end < length && text[end] == ' ') ++end;
        }
        if (end == start) end = start + 1;
        start = end;
        starts.push_back(start);
    }
    if (length > 0 && text[length - 1] == 13) starts.push_back(length);  // an empty last line after a final CR
    return starts;
}
