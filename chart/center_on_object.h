// Centring the front chart on an object: the found-object slot that Find,
// the object lists, the centre commands and the views fill, and the centring
// itself (the layer, the magnitude limit and the horizon made to show it).
#pragma once

#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

struct CFoundObject {
    SInt32 objClass = 0, catalog = 0, index = 0;
    SInt16 select = 0, openInfo = 0;
};

void SetFoundObject(SInt32 objClass, SInt32 catalog, SInt32 index, SInt16 select, SInt16 openInfo);
const CFoundObject &FoundObject();
void ClearFoundObject();
// Centres the chart on the found object, marks it when asked and, when asked,
// announces it identified (the Data Panel shows it).
// Before it centres, an object below an opaque horizon of a chart in horizon
// coordinates on the Earth offers a transparent horizon.
void CenterOnFoundObject(CSkyChart &c);
// Horizon bits of the chart's horizon word (the Define Horizon dialog's radio buttons).
enum : UInt32 { kHorizonTransparent = 0x2, kHorizonTranslucent = 0x4, kHorizonOpaque = 0x8 };
// ra, dec of the chart's equinox (microdegrees).
bool HiddenBelowOpaqueHorizon(const CSkyChart &c, SInt32 ra, SInt32 dec);
void UseTransparentHorizon(CSkyChart &c);

// The front chart centred on an object with its layer switched on (layer 0:
// none), the narrow limit raised to show it when the user agrees.
void CenterFrontOnObject(SInt32 objClass, SInt32 catalog, SInt32 index, UInt32 layer);
// Item 1..12 of the Solar System list (MENU 220): the Sun, the Moon, the
// planets; the body is shown, and a tracked body becomes the target.
void CenterOnListedObject(SInt16 item);
