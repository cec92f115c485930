// The information pages of the solar system: the Sun and planets, the
// planetary moons and the objects of the orbit table (comets, asteroids,
// satellites). Nothing without a front chart and its solar-system model.
#pragma once

#include "chart/info/info_text.h"

CInfoPage BuildPlanetInfo(SInt32 body, int page, SInt16 h, SInt16 v);
CInfoPage BuildMoonInfo(SInt32 planet, SInt32 moon, int page, SInt16 h, SInt16 v);
CInfoPage BuildOrbitBodyInfo(SInt32 entry, int page, SInt16 h, SInt16 v);
// A member of an asteroid group: the group's orbit entry lends its place to the
// member's elements (asteroid table record) for the page, then gets its own back.
CInfoPage BuildAsteroidGroupInfo(SInt32 entry, SInt32 record, int page, SInt16 h, SInt16 v);

void DrawPlanetInfo(SInt32 body, int page, SInt16 h, SInt16 v);
void DrawMoonInfo(SInt32 planet, SInt32 moon, int page, SInt16 h, SInt16 v);
void DrawOrbitBodyInfo(SInt32 entry, int page, SInt16 h, SInt16 v);
void DrawAsteroidGroupInfo(SInt32 entry, SInt32 record, int page, SInt16 h, SInt16 v);

// "1.234 au (10.3 mins)" or km for near objects.
std::string DistanceAndLightTime(double au, int secondsDecimals = 1);
// The angular-size ladder of a planet from its angular radius in radians.
std::string PlanetAngularSizeText(double diameterRadians);
// The orbital period of an elliptical orbit of mean motion n (radians per day).
std::string OrbitPeriodText(double n);
