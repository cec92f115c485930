// Centre commands: the View menu's centre submenus (MENU 220 to 226) and the
// "Set Center and View Angle" dialog (DLOG 670). The found-object slot and
// the centring itself live with the chart.
#pragma once

#include <string>

#include "chart/center_on_object.h"  // the found object; CenterOnListedObject is MENU 220
#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

void CenterOnCometMenuItem(SInt16 item);       // MENU 221
void CenterOnAsteroidMenuItem(SInt16 item);    // MENU 222
void CenterOnSatelliteMenuItem(SInt16 item);   // MENU 223
void CenterOnBrightStarMenuItem(SInt16 item);  // MENU 224
void CenterOnNearStarMenuItem(SInt16 item);    // MENU 225
void CenterOnAsterismMenuItem(SInt16 item);    // MENU 226
// The star index (bright table, or HIPP_EXT_BASE + faint record) of a Nearest Stars item, -1 when the
// star files do not hold it.
SInt32 NearStarMenuItemIndex(SInt16 item);
// The menus 220 to 226 by id; false for other menus.
bool DoCenterMenuCommand(SInt16 menu, SInt16 item);

// DLOG 670; at 1 the view angle is selected first. True on OK.
bool DoCoordinateDialog(SInt16 selectAngle);

// The dialog's fields read as numbers, in item order 4..10; system 1
// equatorial, 2 altazimuth, 3 ecliptic, 4 galactic. On success the centre in
// the system (microdegrees, azimuth in the chart's convention) and the whole
// view angle in degrees; on a fault the field to select and the alert (STR#
// 400 item 5 or 26).
struct CCoordinateEntry {
    bool ok = false;
    SInt32 lon = 0, lat = 0;
    SInt32 angle = 0;
    SInt16 badItem = 0, alert = 0;
};
CCoordinateEntry ValidateCoordinateEntry(int system, const std::string fields[7]);
// The chart centre split for the fields (4..10) in a system.
void CoordinateFieldsFromCenter(CSkyChart &c, int system, std::string fields[7]);
