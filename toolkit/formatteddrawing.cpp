// The drawing forms of the angle, unit, date and time formatters.
#include "toolkit/angleformat.h"

#include "engine/angles.h"
#include "toolkit/dateformat.h"
#include "toolkit/textdrawing.h"

#define DRAW_FORMATTED(call)              \
    char buffer[64];                      \
    call;                                 \
    return DrawCStringJustified(h, v, just, buffer)

SInt16 DrawHoursMinutesJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 milli, SInt16 style)
{
    DRAW_FORMATTED(FormatHoursMinutes(buffer, milli, style));
}

SInt16 DrawHMSJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 micro, SInt16 style)
{
    DRAW_FORMATTED(FormatHMS(buffer, micro, style));
}

SInt16 DrawDegreesMinutesJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 milli, SInt16 style)
{
    DRAW_FORMATTED(FormatDegreesMinutes(buffer, milli, style));
}

SInt16 DrawDMSJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 micro, SInt16 style)
{
    DRAW_FORMATTED(FormatDMS(buffer, micro, style));
}

SInt16 DrawRAMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    NormalizeMicro360(micro);
    return DrawHMSJustified(h, v, just, micro, kAnglePlain);
}

SInt16 DrawHoursMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    return DrawRAMicroDeg(h, v, just, micro);
}

SInt16 DrawRAMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    NormalizeMilli360(milli);
    return DrawHoursMinutesJustified(h, v, just, milli, kAnglePlain);
}

SInt16 DrawHourAngleMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    NormalizeMicro180(micro);
    return DrawHMSJustified(h, v, just, micro, kAngleEastWest);
}

SInt16 DrawHourAngleMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    NormalizeMilli180(milli);
    return DrawHoursMinutesJustified(h, v, just, milli, kAngleEastWest);
}

SInt16 DrawDecMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    FoldMicroLatitude(micro);
    return DrawDMSJustified(h, v, just, micro, kAngleSigned);
}

SInt16 DrawAltitudeMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    return DrawDecMicroDeg(h, v, just, micro);
}

SInt16 DrawDecMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    FoldMilliLatitude(milli);
    return DrawDegreesMinutesJustified(h, v, just, milli, kAngleSigned);
}

SInt16 DrawAltitudeMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    return DrawDecMilliDeg(h, v, just, milli);
}

SInt16 DrawAzimuthMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    NormalizeMicro360(micro);
    return DrawDMSJustified(h, v, just, micro, kAnglePlain);
}

SInt16 DrawAzimuthMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    NormalizeMilli360(milli);
    return DrawDegreesMinutesJustified(h, v, just, milli, kAnglePlain);
}

SInt16 DrawLongitudeMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    NormalizeMicro180(micro);
    return DrawDMSJustified(h, v, just, micro, kAngleEastWest);
}

SInt16 DrawLongitudeMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    NormalizeMilli180(milli);
    return DrawDegreesMinutesJustified(h, v, just, milli, kAngleEastWest);
}

SInt16 DrawLatitudeMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    FoldMicroLatitude(micro);
    return DrawDMSJustified(h, v, just, micro, kAngleNorthSouth);
}

SInt16 DrawLatitudeMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    FoldMilliLatitude(milli);
    return DrawDegreesMinutesJustified(h, v, just, milli, kAngleNorthSouth);
}

SInt16 DrawRadiansHMSJustified(SInt16 h, SInt16 v, SInt16 just, double radians, SInt16 decimals)
{
    DRAW_FORMATTED(FormatRadiansHMS(buffer, radians, decimals));
}

SInt16 DrawRadiansDMSJustified(SInt16 h, SInt16 v, SInt16 just, double radians, SInt16 decimals)
{
    DRAW_FORMATTED(FormatRadiansDMS(buffer, radians, decimals));
}

SInt16 DrawRAGridLabel(SInt16 h, SInt16 v, SInt16 just, SInt16 fine, SInt32 micro)
{
    DRAW_FORMATTED(FormatRAGridLabel(buffer, fine, micro));
}

SInt16 DrawDecGridLabel(SInt16 h, SInt16 v, SInt16 just, SInt16 fine, SInt16 kind, SInt32 micro)
{
    DRAW_FORMATTED(FormatDecGridLabel(buffer, fine, kind, micro));
}

SInt16 DrawAngularSizeJustified(SInt16 h, SInt16 v, SInt16 just, double degrees)
{
    DRAW_FORMATTED(FormatAngularSize(buffer, degrees));
}

SInt16 DrawAngleJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    DRAW_FORMATTED(FormatAngle(buffer, micro));
}

SInt16 DrawTemperatureJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 kelvin)
{
    DRAW_FORMATTED(FormatTemperature(buffer, kelvin));
}

SInt16 DrawVelocityJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 kmPerSec)
{
    DRAW_FORMATTED(FormatVelocity(buffer, kmPerSec));
}

SInt16 DrawDateJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 year, SInt32 month, SInt32 day)
{
    DRAW_FORMATTED(FormatDate(buffer, year, month, day));
}

SInt16 DrawMonthDayJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 month, SInt32 day)
{
    DRAW_FORMATTED(FormatMonthDay(buffer, month, day));
}

SInt16 DrawTimeJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 seconds, SInt16 withSeconds)
{
    DRAW_FORMATTED(FormatTimePref(buffer, seconds, withSeconds));
}

SInt16 DrawTimeHMJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 seconds)
{
    return DrawTimeJustified(h, v, just, seconds, 0);
}

SInt16 Draw24hTimeJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 seconds, SInt16 withSeconds)
{
    DRAW_FORMATTED(Format24hTime(buffer, seconds, withSeconds));
}

SInt16 Draw24hTimeHMJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 seconds)
{
    return Draw24hTimeJustified(h, v, just, seconds, 0);
}
