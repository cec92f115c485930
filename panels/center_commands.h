// Centre commands: the found-object slot that Find and the centre commands
// fill, centring the front chart on it; the View menu's centre submenus
// (MENU 220 to 226); and the "Set Center and View Angle" dialog (DLOG 670).
#pragma once

#include <string>

#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

struct CFoundObject {
    SInt32 objClass = 0, catalog = 0, index = 0;
    SInt16 select = 0, openInfo = 0;
};

void SetFoundObject(SInt32 objClass, SInt32 catalog, SInt32 index, SInt16 select, SInt16 openInfo);
const CFoundObject &FoundObject();
void ClearFoundObject();
// Centres the chart on the found object, marks it when asked and makes it
// the Data Panel's current object when asked.
// Before it centres, an object below an opaque horizon of a chart in horizon
// coordinates on the Earth offers a transparent horizon.
void CenterOnFoundObject(CSkyChart &c);
// Horizon bits of the chart's horizon word (the Define Horizon dialog's radio buttons).
enum : UInt32 { kHorizonTransparent = 0x2, kHorizonTranslucent = 0x4, kHorizonOpaque = 0x8 };
// ra, dec of the chart's equinox (microdegrees).
bool HiddenBelowOpaqueHorizon(const CSkyChart &c, SInt32 ra, SInt32 dec);
void UseTransparentHorizon(CSkyChart &c);

void CenterOnListedObject(SInt16 item);        // MENU 220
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
