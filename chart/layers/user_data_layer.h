// The user-data layer on a chart, its identify lister, the Data Panel pages
// of its objects and its File and Display commands.
#pragma once

#include "chart/info/info_text.h"
#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

// The symbols and contours, then (labels layer and the data-object labels on)
// the point objects' names.
void DrawUserDataObjects(CSkyChart &c);
void DrawUserDataSymbols(CSkyChart &c);
void ListUserDataObjects(CSkyChart &c);

// The Data Panel pages of a data-file object (class 90).
CInfoPage BuildUserDataObjectInfo(SInt32 object, int page, SInt16 h, SInt16 v);
void DrawUserDataObjectInfo(SInt32 object, int page, SInt16 h, SInt16 v);

// File > "Load Datafile...": asks for a text file, loads it, reports a file
// that cannot be read or the line numbers of bad lines, and shows the objects
// on the front chart.
void OpenUserDataFile();
// Display > "Datafile Objects": flips the front chart's show word; -1 when no
// file is loaded, else that word.
void ToggleUserDataDisplay();
SInt16 GetUserDataDisplay();
