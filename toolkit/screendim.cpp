/*
 * Swaps the screen's gamma ramp for a reddened one and keeps a single saved ramp to undo it.
 * DimScreen saves only when none is held, so dimming again does not replace the ramp to restore.
 */
#include "toolkit/screendim.h"

#include <cmath>

#include "toolbox/gammaramp.h"
#include "toolkit/alerts.h"

namespace {

ScreenGammaRamp gSavedRamp;
bool gRampSaved = false;

}  // namespace

Boolean SaveScreenGamma()
{
    // A failed read also clears the flag, after which RestoreScreenGamma does nothing.
    gRampSaved = GetScreenGammaRamp(&gSavedRamp);
    return gRampSaved;
}

void RestoreScreenGamma()
{
    if (gRampSaved) SetScreenGammaRamp(&gSavedRamp);
}

Boolean DimScreen(double gamma, SInt16 level)
{
    if (!gRampSaved && !SaveScreenGamma()) {
        NoteAlertCString("Unable to Dim Screen");
        return false;
    }
    // Level -4 would divide by zero; below 0 the ramp would exceed red.
    if (level < 0) level = 0;
    if (!std::isfinite(gamma) || gamma <= 0.0) gamma = 1.0;
    ScreenGammaRamp ramp;
    for (int i = 0; i < 256; i++) {
        double r = 65535.0 * std::pow((i + 1) / 256.0, gamma) + 0.5;
        if (r < 0.0) r = 0.0;
        if (r > 65535.0) r = 65535.0;
        UInt32 red = UInt32(r);
        ramp.red[i] = UInt16(red);
        // Level 4 with red 65535 gives 262140 / 8 = 32767; level 0 leaves all three equal.
        ramp.green[i] = ramp.blue[i] = UInt16(4 * red / UInt32(level + 4));
    }
    if (!SetScreenGammaRamp(&ramp)) {
        NoteAlertCString("Unable to Dim Screen");
        return false;
    }
    return true;
}
