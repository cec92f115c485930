/*
 * Lends the top-left corner of the shared world to a draw callback, then copies that corner to the
 * window. The earlier port and device return before the copy, and the user code is recorded last,
 * once the world holds the new content.
 */
#include "toolkit/offscreen_pass.h"

#include "toolbox/gworld.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colorindex.h"
#include "toolkit/offscreen.h"

bool DrawThroughSharedOffscreen(WindowPtr window, const Rect &dest, SInt16 user,
                                void (*draw)(const Rect &area, void *data), void *data)
{
    GWorldPtr world = GetSharedOffscreen();
    if (!world || !window) return false;
    SInt16 width = SInt16(dest.right - dest.left), height = SInt16(dest.bottom - dest.top);
    // An empty destination counts as done: draw is not called and the recorded user stays.
    if (width <= 0 || height <= 0) return true;
    if (width > kSharedOffscreenWidth) width = kSharedOffscreenWidth;
    if (height > kSharedOffscreenHeight) height = kSharedOffscreenHeight;
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    PixMapHandle pm = GetGWorldPixMap(world);
    LockPixels(pm);
    SetGWorld(reinterpret_cast<CGrafPtr>(world), nullptr);
    const Rect area = {0, 0, height, width};
    ClipRect(&area);
    draw(area, data);
    ResetPenAndColors();
    SetGWorld(savedPort, savedDevice);
    // Uses the clamped size, so CopyBits never scales; a dest 3000 wide shows its left 2048
    // pixels.
    const Rect to = {dest.top, dest.left, SInt16(dest.top + height), SInt16(dest.left + width)};
    CopyBits(reinterpret_cast<const BitMap *>(*pm), GetPortBitMapForCopyBits(GetWindowPort(window)), &area, &to,
             srcCopy, nullptr);
    UnlockPixels(pm);
    SetSharedOffscreenUser(user);
    return true;
}
