#include "toolbox/gammaramp.h"

#include "host/display.h"
#include "toolbox/devices.h"

Boolean GetScreenGammaRamp(ScreenGammaRamp *ramp)
{
    host::Display *display = GetHostDisplay();
    if (display == nullptr || ramp == nullptr) return false;
    const host::ColorTransform &t = display->GetColorTransform();
    for (int i = 0; i < 256; i++) {
        ramp->red[i] = UInt16((t.active ? t.red[i] : i) * 257);
        ramp->green[i] = UInt16((t.active ? t.green[i] : i) * 257);
        ramp->blue[i] = UInt16((t.active ? t.blue[i] : i) * 257);
    }
    return true;
}

Boolean SetScreenGammaRamp(const ScreenGammaRamp *ramp)
{
    host::Display *display = GetHostDisplay();
    if (display == nullptr || ramp == nullptr) return false;
    host::ColorTransform t;
    bool identity = true;
    for (int i = 0; i < 256; i++) {
        t.red[i] = UInt8(ramp->red[i] >> 8);
        t.green[i] = UInt8(ramp->green[i] >> 8);
        t.blue[i] = UInt8(ramp->blue[i] >> 8);
        identity = identity && t.red[i] == i && t.green[i] == i && t.blue[i] == i;
    }
    t.active = !identity;
    display->SetColorTransform(t);
    GDHandle device = GetMainDevice();
    if (device != nullptr && *device != nullptr) {
        Rect all = (*device)->gdRect;
        ScreenDirty(&all);
        PresentScreen();
    }
    return true;
}
