// Angles as text: hours and degrees in three input units and six styles,
// the grid-label forms, angular sizes, and the units of temperature and speed.
// The Format routines write into the caller's buffer (64 bytes are always
// enough) and return the characters written; the Draw routines ending in
// Justified draw with the justification rule and return the width.
#pragma once

#include "toolbox/mactypes.h"

// Angle styles: the sign or hemisphere always comes from the input's sign,
// the number from its absolute value; other codes give the plain form.
enum {
    kAnglePlain = 0,
    kAngleSigned = 1,
    kAngleEastWest = 2,
    kAngleNorthSouth = 3,
    kAngleWordsEastWest = 4,
    kAngleWordsNorthSouth = 5,
};

// The degree sign of the program's character set.
constexpr char kDegreeSign = '\xA1';

SInt16 FormatHoursMinutes(char *buffer, SInt32 milli, SInt16 style);
SInt16 FormatHMS(char *buffer, SInt32 micro, SInt16 style);
SInt16 FormatDegreesMinutes(char *buffer, SInt32 milli, SInt16 style);
SInt16 FormatDMS(char *buffer, SInt32 micro, SInt16 style);

// Text builders behind the drawing routines below (same rules, into a buffer).
SInt16 FormatRadiansHMS(char *buffer, double radians, SInt16 decimals);
SInt16 FormatRadiansDMS(char *buffer, double radians, SInt16 decimals);
SInt16 FormatRAGridLabel(char *buffer, SInt16 fine, SInt32 micro);
SInt16 FormatDecGridLabel(char *buffer, SInt16 fine, SInt16 kind, SInt32 micro);
SInt16 FormatAngularSize(char *buffer, double degrees);
SInt16 FormatAngle(char *buffer, SInt32 micro);
SInt16 FormatTemperature(char *buffer, SInt32 kelvin);
SInt16 FormatVelocity(char *buffer, SInt32 kmPerSec);

SInt16 DrawHoursMinutesJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 milli, SInt16 style);
SInt16 DrawHMSJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 micro, SInt16 style);
SInt16 DrawDegreesMinutesJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 milli, SInt16 style);
SInt16 DrawDMSJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 micro, SInt16 style);

// Per-coordinate wrappers: each reduces its own copy of the value.
SInt16 DrawRAMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro);
SInt16 DrawHoursMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro);
SInt16 DrawRAMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli);
SInt16 DrawHourAngleMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro);
SInt16 DrawHourAngleMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli);
SInt16 DrawDecMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro);
SInt16 DrawAltitudeMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro);
SInt16 DrawDecMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli);
SInt16 DrawAltitudeMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli);
SInt16 DrawAzimuthMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro);
SInt16 DrawAzimuthMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli);
SInt16 DrawLongitudeMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro);
SInt16 DrawLongitudeMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli);
SInt16 DrawLatitudeMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro);
SInt16 DrawLatitudeMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli);

SInt16 DrawRadiansHMSJustified(SInt16 h, SInt16 v, SInt16 just, double radians, SInt16 decimals);
SInt16 DrawRadiansDMSJustified(SInt16 h, SInt16 v, SInt16 just, double radians, SInt16 decimals);
SInt16 DrawRAGridLabel(SInt16 h, SInt16 v, SInt16 just, SInt16 fine, SInt32 micro);
SInt16 DrawDecGridLabel(SInt16 h, SInt16 v, SInt16 just, SInt16 fine, SInt16 kind, SInt32 micro);
SInt16 DrawAngularSizeJustified(SInt16 h, SInt16 v, SInt16 just, double degrees);
SInt16 DrawAngleJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 micro);
SInt16 DrawTemperatureJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 kelvin);
SInt16 DrawVelocityJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 kmPerSec);
