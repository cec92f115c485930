// The Display Panel (floating panel 2): 24 buttons, one per bit of the front
// chart's layer flag word. A click toggles the layer (a few buttons act while
// held), a double click opens the button's options. The panel edits the
// chart's working copy of the layer word and applies it to the chart.
#pragma once

#include "toolbox/quickdraw.h"

constexpr int kDisplayButtons = 24;

// Follows the layer changes announced (redrawing the buttons of the detail's
// bits) and the front chart's.
void CreateDisplayPanel();
// -1 toggles the layout (horizontal row or two columns); 0 sizes the window
// for the layout the document settings say.
void ArrangeDisplayPanel(SInt16 code);
void UpdateDisplayPanel();
void DisplayPanelClick(Point local);
void DisplayPanelAction(SInt16 n);
void InvalDisplayPanelButton(SInt16 n);
void ResetDisplayPanel();

// The panel's geometry and word rules, for the click map.
Rect DisplayButtonRect(int n, bool vertical);
// The button under a point, or -1.
int DisplayButtonAt(Point p, bool vertical);
bool DisplayPanelVertical();
// The reset: the natural-sky, colour, full-screen, telescope and crosshair
// bits kept, planets and stars on, every other layer off.
UInt32 ResetDisplayWord(UInt32 word);
// The crosshair button's next rotation step: a tenth more, within 500..2000.
SInt32 NextCrosshairStep(SInt32 step);
// The state word the panel edits: the front chart's, or its own.
UInt32 DisplayPanelWord();
