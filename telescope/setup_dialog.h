// The Telescope Setup dialog: the controller, port, speed and mounting on
// "Control Setup", the fields and outlines of the chart overlay on
// "Telescope Display", with a preview of the outlines.
#pragma once

#include "toolbox/dialogs.h"

// page above 0 opens that page (1 or 2); 0 the one shown last.
void TelescopeSetupDialog(SInt16 page);

// The preview's outlines drawn about the centre of r from the page's texts
// (finder, wide, narrow, focal length, frame width and height) and the
// check boxes 14..24 (by item number).
struct CPreviewFields {
    double finder = 5, wide = 1, narrow = 0.5, focal = 200, frameX = 35, frameY = 25;
};
// The fields as the preview reads them: pinned, an unreadable text counting
// as its default.
CPreviewFields PreviewFieldsFromTexts(const char *const texts[6]);
// Radii in pixels: the finder at 96, the eyepieces in proportion, and the
// frame's half sizes.
struct CPreviewRadii {
    SInt16 finder = 96, wide = 0, narrow = 0, frameHalfWidth = 0, frameHalfHeight = 0;
};
CPreviewRadii PreviewRadii(const CPreviewFields &f);

void DrawTelescopePreview(DialogPtr dialog);
SInt16 ValidateTelescopePage(SInt16 page);
