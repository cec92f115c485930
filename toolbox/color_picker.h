// Color Picker: GetColor, our own dialog with a hue and saturation field, a
// brightness slider, the old and the new colour side by side, OK and Cancel.
#pragma once

#include "toolbox/mactypes.h"
#include "toolbox/quickdraw.h"

// `where` (0, 0) means the default place; true on OK, when outColor holds
// the new colour.
Boolean GetColor(Point where, ConstStr255Param prompt, const RGBColor *inColor, RGBColor *outColor);
