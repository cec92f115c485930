// The program's custom menu definitions, registered with the Menu Manager
// at start-up for the definition ids of the items-less menus 400 (field of
// view), 401 and 411 (coordinate systems; 411 without "Altazimuth"), 402
// (time steps) and 403 (time presets). PopUpResourceMenu shows them.
#pragma once

#include "toolbox/menus.h"

void ZoomMenuProc(SInt16 message, MenuHandle menu, Rect *menuRect, Point hit, SInt16 *whichItem);
void CoordSystemMenuProc2(SInt16 message, MenuHandle menu, Rect *menuRect, Point hit, SInt16 *whichItem);
void CoordSystemMenuProc(SInt16 message, MenuHandle menu, Rect *menuRect, Point hit, SInt16 *whichItem);
void TimeStepMenuProc(SInt16 message, MenuHandle menu, Rect *menuRect, Point hit, SInt16 *whichItem);
void TimePresetMenuProc(SInt16 message, MenuHandle menu, Rect *menuRect, Point hit, SInt16 *whichItem);

// Registers the five through ASI_CodeResource.
void RegisterMenuDefinitions();

// The item under a point dx, dy from the menu's top left (0 for none), and
// an item's text (null outside the menu), by definition id.
SInt16 MenuDefinitionItemAt(SInt16 definition, int dx, int dy);
const char *MenuDefinitionItemText(SInt16 definition, int item);
