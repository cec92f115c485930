// Picture frames on charts: every object of the picture table that the chart
// shows is marked with a small frame symbol and its label.
#pragma once

#include <vector>

#include "toolbox/mactypes.h"

struct CSkyChart;

// The Display menu command: the front chart's switch turned over.
void TogglePictureFrames();
// For the menu's check mark: the front chart's switch is set.
bool ArePictureFramesShown();
// Whether a record's class gets a frame: classes of a fixed place, not the
// orbit-table objects (6, 7) nor classes without a place.
bool PictureClassFramed(int objClass);
// The records that get a frame, in table order: framed classes with a
// number above 0, one for a run of records of the same number.
std::vector<SInt32> FramedPictureRecords();
// The chart layer (after the user data objects).
void DrawPictureFrames(CSkyChart &c);
