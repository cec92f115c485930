// The drawing forms of the angle, unit, date and time formatters.
#include "toolkit/angleformat.h"

#include "engine/angles.h"
#include "toolkit/dateformat.h"
#include "toolkit/textdrawing.h"

namespace {

// Every formatter writes at most 64 bytes.
template <typename Format>
SInt16 DrawFormatted(SInt16 h, SInt16 v, SInt16 just, Format format)
{
    // The buffer starts uninitialised, so the formatter must leave a terminated string in it
    // before DrawCStringJustified reads it.
    char buffer[64];
    format(buffer);
    return DrawCStringJustified(h, v, just, buffer);
}

using AngleRange = SInt32 (*)(SInt32 &);
using AngleForm = SInt16 (*)(SInt16, SInt16, SInt16, SInt32, SInt16);

// An angle brought into its range, then drawn in its form and style.
SInt16 DrawInRange(SInt16 h, SInt16 v, SInt16 just, SInt32 angle, AngleRange range, AngleForm form, SInt16 style)
{
    // The range function takes the angle by reference and corrects this function's own copy, so
    // the caller's value is untouched. Its return value is not needed.
    range(angle);
    return form(h, v, just, angle, style);
}

}  // namespace

// The parameter list has to match AngleForm, because DrawInRange receives this function as a
// pointer. The same holds for the next three functions. Called directly, they pass the angle on
// without applying a range.
SInt16 DrawHoursMinutesJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 milli, SInt16 style)
{
    // Capturing by reference works because DrawFormatted calls the lambda before it returns and
    // keeps no copy of it.
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatHoursMinutes(buffer, milli, style); });
}

SInt16 DrawHMSJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 micro, SInt16 style)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatHMS(buffer, micro, style); });
}

SInt16 DrawDegreesMinutesJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 milli, SInt16 style)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatDegreesMinutes(buffer, milli, style); });
}

SInt16 DrawDMSJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 micro, SInt16 style)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatDMS(buffer, micro, style); });
}

// The range function and the form must work in the same unit. A micro value is a thousand times
// the milli value of the same angle, and both are SInt32, so the compiler accepts a mixed pair.
SInt16 DrawRAMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    return DrawInRange(h, v, just, micro, NormalizeMicro360, DrawHMSJustified, kAnglePlain);
}

// Draws exactly what DrawRAMicroDeg draws, so a change to that function shows here too.
SInt16 DrawHoursMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro) { return DrawRAMicroDeg(h, v, just, micro); }

SInt16 DrawRAMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    return DrawInRange(h, v, just, milli, NormalizeMilli360, DrawHoursMinutesJustified, kAnglePlain);
}

// The range is NormalizeMicro180 here, not the NormalizeMicro360 of DrawRAMicroDeg, and it goes
// together with the kAngleEastWest style. DrawLongitudeMicroDeg uses the same pair with the DMS
// form.
SInt16 DrawHourAngleMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    return DrawInRange(h, v, just, micro, NormalizeMicro180, DrawHMSJustified, kAngleEastWest);
}

SInt16 DrawHourAngleMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    return DrawInRange(h, v, just, milli, NormalizeMilli180, DrawHoursMinutesJustified, kAngleEastWest);
}

// Shares its range and form with DrawLatitudeMicroDeg. Only the style differs: kAngleSigned here,
// kAngleNorthSouth there.
SInt16 DrawDecMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    return DrawInRange(h, v, just, micro, FoldMicroLatitude, DrawDMSJustified, kAngleSigned);
}

// Has no range or style of its own; it follows DrawDecMicroDeg, as the milli version further down
// follows DrawDecMilliDeg.
SInt16 DrawAltitudeMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    return DrawDecMicroDeg(h, v, just, micro);
}

SInt16 DrawDecMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    return DrawInRange(h, v, just, milli, FoldMilliLatitude, DrawDegreesMinutesJustified, kAngleSigned);
}

SInt16 DrawAltitudeMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    return DrawDecMilliDeg(h, v, just, milli);
}

// Uses the range and style of DrawRAMicroDeg, but hands the angle to the DMS form instead of the
// HMS form.
SInt16 DrawAzimuthMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    return DrawInRange(h, v, just, micro, NormalizeMicro360, DrawDMSJustified, kAnglePlain);
}

SInt16 DrawAzimuthMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    return DrawInRange(h, v, just, milli, NormalizeMilli360, DrawDegreesMinutesJustified, kAnglePlain);
}

SInt16 DrawLongitudeMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    return DrawInRange(h, v, just, micro, NormalizeMicro180, DrawDMSJustified, kAngleEastWest);
}

// The milli twin of DrawLongitudeMicroDeg: range and form both change to their milli versions,
// while the style stays.
SInt16 DrawLongitudeMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    return DrawInRange(h, v, just, milli, NormalizeMilli180, DrawDegreesMinutesJustified, kAngleEastWest);
}

SInt16 DrawLatitudeMicroDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    return DrawInRange(h, v, just, micro, FoldMicroLatitude, DrawDMSJustified, kAngleNorthSouth);
}

SInt16 DrawLatitudeMilliDeg(SInt16 h, SInt16 v, SInt16 just, SInt32 milli)
{
    return DrawInRange(h, v, just, milli, FoldMilliLatitude, DrawDegreesMinutesJustified, kAngleNorthSouth);
}

// The last argument is a number of decimals, not a style, and the angle is a double, so this
// cannot serve as an AngleForm. No range is applied before formatting.
SInt16 DrawRadiansHMSJustified(SInt16 h, SInt16 v, SInt16 just, double radians, SInt16 decimals)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatRadiansHMS(buffer, radians, decimals); });
}

SInt16 DrawRadiansDMSJustified(SInt16 h, SInt16 v, SInt16 just, double radians, SInt16 decimals)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatRadiansDMS(buffer, radians, decimals); });
}

// The value comes last here, after fine, whereas the forms above put the value before the style.
// Integers convert silently, so swapped arguments would still compile.
SInt16 DrawRAGridLabel(SInt16 h, SInt16 v, SInt16 just, SInt16 fine, SInt32 micro)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatRAGridLabel(buffer, fine, micro); });
}

SInt16 DrawDecGridLabel(SInt16 h, SInt16 v, SInt16 just, SInt16 fine, SInt16 kind, SInt32 micro)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatDecGridLabel(buffer, fine, kind, micro); });
}

SInt16 DrawAngularSizeJustified(SInt16 h, SInt16 v, SInt16 just, double degrees)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatAngularSize(buffer, degrees); });
}

SInt16 DrawAngleJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 micro)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatAngle(buffer, micro); });
}

// There is no unit parameter, since the temperature and speed preference words are read when the
// text is made. A changed preference shows at the next draw.
SInt16 DrawTemperatureJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 kelvin)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatTemperature(buffer, kelvin); });
}

SInt16 DrawVelocityJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 kmPerSec)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatVelocity(buffer, kmPerSec); });
}

// The order of the date is not a parameter either. It follows gFormatPrefs, so LoadDateTimePrefs
// has to run after a preference change before the new order appears.
SInt16 DrawDateJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 year, SInt32 month, SInt32 day)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatDate(buffer, year, month, day); });
}

SInt16 DrawMonthDayJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 month, SInt32 day)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatMonthDay(buffer, month, day); });
}

SInt16 DrawTimeJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 seconds, SInt16 withSeconds)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { FormatTimePref(buffer, seconds, withSeconds); });
}

// The final 0 is withSeconds, which asks for the time without its seconds.
SInt16 DrawTimeHMJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 seconds)
{
    return DrawTimeJustified(h, v, just, seconds, 0);
}

// Goes to Format24hTime where DrawTimeJustified goes to FormatTimePref; the arguments are
// otherwise the same.
SInt16 Draw24hTimeJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 seconds, SInt16 withSeconds)
{
    return DrawFormatted(h, v, just, [&](char *buffer) { Format24hTime(buffer, seconds, withSeconds); });
}

SInt16 Draw24hTimeHMJustified(SInt16 h, SInt16 v, SInt16 just, SInt32 seconds)
{
    return Draw24hTimeJustified(h, v, just, seconds, 0);
}
