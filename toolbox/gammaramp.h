// The screen's colour ramp: three tables (red, green, blue) of 256 16-bit
// levels that the presented frame passes through. The Linux display has no
// ramp of its own to borrow, so the ramp becomes the host display's colour
// transform of each presented frame (night vision, dimming).
#pragma once

#include "toolbox/mactypes.h"

struct ScreenGammaRamp {
    UInt16 red[256];
    UInt16 green[256];
    UInt16 blue[256];
};

// The ramp in force: the identity (level i * 257) when none was set. False
// when there is no screen.
Boolean GetScreenGammaRamp(ScreenGammaRamp *ramp);
// Sets the ramp (an identity ramp turns the transform off) and presents the
// whole screen through it. False when there is no screen.
Boolean SetScreenGammaRamp(const ScreenGammaRamp *ramp);
