// The Telescope panel (floating panel 9): the telescope's coordinates in
// large digits on "Coordinates", the hand-control buttons on "Hand Control",
// and in test mode the diagnostics strip below.
#pragma once

#include "toolbox/quickdraw.h"

// Places and sizes the panel the tool-window table made and hands in its
// routines.
void CreateTelescopePanel();
void DrawTelescopeCoordinates();
// The readouts again, when the position moved since they were last drawn.
void RedrawTelescopeCoordinates();
void TelescopePanelClick(Point where);
// The panel's height for test mode on or off and the controller index.
SInt16 TelescopePanelHeight(bool testMode, SInt16 telCon);
// Resizes the panel after test mode changed.
void SizeTelescopePanel(SInt16 testMode);
// The diagnostics strip with the byte count of the last exchange.
void DrawTelescopeStatusStrip(SInt16 count);
// The byte count the strip shows (0 before it was first drawn).
SInt16 TelescopeStatusStripCount();

// Whether the document settings have the panel shown.
Boolean TelescopePanelShown();
// Shows the panel; one without its drawing routines stays hidden rather
// than open empty.
void ShowTelescopePanel();
void ToggleTelescopePanel();
// The whole panel drawn again at the next update.
void InvalidateTelescopePanel();

// The texts of the readouts: RA and Dec (or azimuth and altitude) in the
// precision in force.
struct CTelescopeReadout {
    char first[64] = "", second[64] = "", small1[64] = "", small2[64] = "";
    bool altazFirst = false;
};
CTelescopeReadout TelescopeReadoutTexts(SInt32 ra, SInt32 dec, bool haveAltAz, SInt32 azm, SInt32 alt,
                                        bool highPrecision, bool altazFirst);
