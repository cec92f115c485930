// Night vision: the screen dimmed to red by a ramp of the presented frame's
// colours. Levels 1 to 4; green and blue keep 4 / (level + 4) of red.
#pragma once

#include "toolbox/mactypes.h"

// Remembers the ramp in force; false when it cannot be read.
Boolean SaveScreenGamma();
// Puts the remembered ramp back (nothing when none was saved).
void RestoreScreenGamma();
// Saves the ramp first when none is saved; red[i] = 65535 ((i + 1) / 256)^gamma,
// green = blue = 4 red / (level + 4). Non-zero when the ramp was set; on failure
// the note alert "Unable to Dim Screen" and the screen stays as it was.
Boolean DimScreen(double gamma, SInt16 level);
