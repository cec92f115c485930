// The Location Panel, floating panel 3: where the front chart's observer
// stands, on three pages (Earth, Solar System, Stars), the Earth map with day
// and night, and the "Return to Earth" command.
#pragma once

#include "toolbox/quickdraw.h"

// Places and sizes the panel made by the tool-window table.
void CreateLocationPanel();
void DrawLocationPanel();
void LocationPanelClick(Point where);
// 0xFFFF (or -1) toggles the expanded bit first; then 250 x 188 or 250 x 22.
void ZoomLocationPanel(SInt16 code);
// Switches the front chart's site to viewpoint kind 1 (the Earth), 2 (the
// solar system) or 3 (the stars) and recomputes.
void SetObserverMode(SInt16 kind);
void ReturnToEarth();
// The Earth map with fresh day and night (Earth page shown, a chart open).
void RedrawLocationMap();
void RefreshStarsPage();
// The front chart recomputed and centred for the journey to the star.
void RecenterStarView();
void RefreshLocationFields();
void SyncLocationTab();
void InvalLocationPanel();
// A star of the bright table (class 24) sent from the Data Panel becomes the
// pop-up's slot 0 and the site's star; other classes do nothing.
void SetStarViewpointObject(SInt16 objectClass, SInt32 index);
// True while the Stars page is current: a time step moves the observer.
extern SInt16 StarTravelMode;
// The Earth map of the panel drawn into a rectangle of the current port.
void DrawEarthMapOffscreen(const Rect &r);
// The place under a click on the map (h, v in panel pixels), microdegrees.
void LocationMapPointToLonLat(SInt16 h, SInt16 v, SInt32 &lon, SInt32 &lat);
// The site's new place applied to the front chart: the zone from the
// longitude, the view and sky recomputed, the chart and Time Panel redrawn.
void ApplyEarthLocation();
