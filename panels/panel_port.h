// Drawing a panel window into a picture.
#pragma once

#include "toolbox/quickdraw.h"
#include "toolkit/port_scope.h"

// A window's drawing recorded as a picture of `frame` in the window's port
// (for printing); the picture it replaces is released.
template <class Draw>
void RecordWindowPicture(GrafPtr window, const Rect &frame, PicHandle *picture, Draw draw)
{
    if (*picture) KillPicture(*picture);
    CPortScope port(window);
    *picture = OpenPicture(&frame);
    draw();
    ClosePicture();
}
