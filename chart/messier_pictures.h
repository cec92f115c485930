// The Messier picture layer: photographs of bright Messier objects drawn on
// the sky at their true size and orientation, loaded from the resource file
// on demand and kept in a program-wide cache between renders.
#pragma once

#include "chart/overlay_pictures.h"
#include "chart/sky_chart.h"

// Empties every slot (start-up).
void ClearPictureCache();
void DrawMessierImages(CSkyChart &c);
// The cached picture of table row i (null when none is loaded or i is outside).
const COverlayPicture *CachedMessierPicture(int i);
