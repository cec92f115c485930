// One drawing pass through the shared offscreen world: the content is drawn
// into a rectangle of the destination's size at the world's top-left and
// copied to the window in one piece, so that it never flickers.
#pragma once

#include "toolbox/windows.h"

// draw(area, data) draws into `area` (left and top 0) with the world's port
// current; the result is copied to `dest` of the window, and `user` becomes
// the world's last user. False, nothing drawn, without the shared world.
bool DrawThroughSharedOffscreen(WindowPtr window, const Rect &dest, SInt16 user,
                                void (*draw)(const Rect &area, void *data), void *data);
