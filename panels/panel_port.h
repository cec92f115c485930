// A panel's port made current for the length of a drawing or a click, and
// the caller's given back; with saveDrawState the pen, text and colours too.
#pragma once

#include "toolbox/quickdraw.h"
#include "toolkit/drawstate.h"

class PanelPortScope {
public:
    PanelPortScope(GrafPtr panel, bool saveDrawState) : drawState_(saveDrawState)
    {
        GetPort(&saved_);
        SetPort(panel);
        if (drawState_) SaveRestoreDrawState(1);
    }
    ~PanelPortScope()
    {
        if (drawState_) SaveRestoreDrawState(0);
        SetPort(saved_);
    }
    PanelPortScope(const PanelPortScope &) = delete;
    PanelPortScope &operator=(const PanelPortScope &) = delete;

private:
    GrafPtr saved_ = nullptr;
    bool drawState_;
};

// A window's drawing recorded as a picture of `frame` in the window's port
// (for printing); the picture it replaces is released.
template <class Draw>
void RecordWindowPicture(GrafPtr window, const Rect &frame, PicHandle *picture, Draw draw)
{
    if (*picture) KillPicture(*picture);
    PanelPortScope port(window, false);
    *picture = OpenPicture(&frame);
    draw();
    ClosePicture();
}
