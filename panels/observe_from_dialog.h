// "Observe from...": the observer at a point of the solar system given by
// numbers (DLOG 540 "Observing Location").
#pragma once

#include "engine/observer_site.h"
#include "toolbox/mactypes.h"

// Body items of MENU 140 to the site's view body (-1 the Sun, 10 the Moon,
// 1..9 Mercury to Pluto) and back.
SInt16 ObserveBodyFromItem(SInt16 item);
SInt16 ObserveItemFromSite(const CObserverSite &site);
// The relative position (STR# 150 item) a longitude and latitude (degrees)
// show.
SInt16 RelativePositionOf(double lon, double lat);
// The fields: 0 and the values, or the alert text (STR# 400) and the item.
SInt16 CheckObserveFields(bool sun, const char *distance, const char *lon, const char *lat, double &d, SInt32 &lonMicro,
                          SInt32 &latMicro, SInt16 &item);

bool DoOffsetCoordinatesDialog(CObserverSite &site);
void ObserveFromCommand();
