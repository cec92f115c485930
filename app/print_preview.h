// File > Print Preview...: the front chart's page in miniature, its print
// title and the print options, with "Print Chart" to print it at once.
#pragma once

#include "toolbox/mactypes.h"

void DoPrintPreview();
// The preview page for the orientation: 420 x 320 landscape, 260 x 340 portrait
// (less 32 pixels at the bottom with the legend strip, which runs below it).
void GetPreviewPageRect(bool landscape, bool legend, Rect *page, Rect *legendStrip);
