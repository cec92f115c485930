// The Set Location dialog (DLOG 510) with its globe of the Earth, and the
// Select City list (DLOG 512) of the built-in places and the user locations.
#pragma once

#include "toolbox/dialogs.h"

// The texts of the location fields (items 4 to 12).
struct CLocationFields {
    const char *name = "";
    const char *lonDegrees = "", *lonMinutes = "", *eastWest = "";
    const char *latDegrees = "", *latMinutes = "", *northSouth = "";
    const char *elevation = "", *zone = "";
};

// Validation of the fields: 0 and the values (microdegrees, west and south
// negative; metres; zone minutes, -12 to +14 hours), or the alert text
// (STR# 400) and the item to select. Text 33 goes with text 34.
SInt16 CheckLocationFields(const CLocationFields &f, SInt32 &lon, SInt32 &lat, SInt32 &elevation, SInt32 &zone,
                           SInt16 &item);
// The zone in hours as the dialog shows it: one decimal, two for the
// 45-minute zones, so that every zone reads back exactly.
void FormatZoneHours(SInt32 minutes, char *out);

void SetLocationCommand();
bool DoSetLocationDialog(SInt32 &lon, SInt32 &lat, SInt32 &elevation, SInt32 &zone, char *name);
void FillLocationFields(DialogPtr dialog, SInt32 lon, SInt32 lat, SInt32 elevation, SInt32 zone, const char *name);
// 0 when valid, else the item of the first bad field (its alert shown).
SInt16 ReadLocationFields(DialogPtr dialog, SInt32 &lon, SInt32 &lat, SInt32 &elevation, SInt32 &zone, char *name);
void DoCityListDialog(DialogPtr setLocation);
// "Add Map Location": the first free user slot takes the place; -1 and the
// note that the list is full when every slot is in use.
int AddMapLocation(const char *name, SInt32 lon, SInt32 lat, SInt32 elevation, SInt32 zone);

// The globe of the dialog drawn into the current port's map rectangle (top
// 2, left 2, bottom 287, right 286) at a scale and centre (thousandths of a
// degree), with the place marked.
void DrawLocationGlobe(SInt16 scale, SInt32 centreLon, SInt32 centreLat, SInt32 placeLon, SInt32 placeLat);
