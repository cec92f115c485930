// The Planet Ephemeris: a table of positions and data of the chosen bodies at
// regular steps between two months, chosen in a modal dialog and written to a
// UTF-8 text file. The table borrows the front chart: its time is stepped, its
// solar system recomputed, and its time and sky restored at the end.
#pragma once

#include <string>
#include <vector>

#include "engine/julian_time.h"
#include "toolbox/dialogs.h"
#include "toolbox/files.h"
#include "toolbox/mactypes.h"

struct CSkyChart;

// The eight settings words of the document settings, in their order.
struct CEphemerisSettings {
    SInt32 firstYear = 2000;
    SInt32 lastYear = 2005;
    SInt32 firstMonth = 1;
    SInt32 lastMonth = 1;
    SInt32 stepMinutes = 7200;
    SInt32 hour = 0;
    SInt32 timeBasis = 2;  // bit 0 Local Mean Time, bit 1 Universal Time
    SInt32 columns = 785;
};

enum : SInt32 {
    kEphemerisEquatorial = 0x1,
    kEphemerisAltAz = 0x2,
    kEphemerisEcliptic = 0x4,
    kEphemerisDistance = 0x10,
    kEphemerisElongation = 0x80,
    kEphemerisRiseSet = 0x100,
    kEphemerisSize = 0x200,
    kEphemerisMagnitude = 0x400,
};

// A table longer than this is cut there, with a warning.
constexpr SInt32 kEphemerisRowLimit = 20000;

CEphemerisSettings LoadEphemerisSettings();
void StoreEphemerisSettings(const CEphemerisSettings &s);

// The chosen bodies (0 Sun .. 10 Moon; 3, the Earth, stays off; 12 the
// comets and 13 the asteroids of the orbit table), for the run.
extern bool gEphemerisBodies[16];
enum : SInt16 { kEphemerisComets = 12, kEphemerisAsteroids = 13 };
// The next orbit record after `index` (below 256) of the type (2 comet,
// 4 asteroid), or -1.
SInt16 NextOrbitOfSameType(SInt16 index, SInt16 type);
// The next chosen index above `index` (below 16), or -1.
SInt16 NextChosenBody(SInt16 index);

// The first time, the end (exclusive) and the step of a table; false when
// the step is too short to make one. `zoneOf` gives the time zone.
struct CEphemerisRange {
    CJulianTime first, end;
    SInt32 stepDays = 0, stepSeconds = 0;
    bool local = false;  // Local Mean Time: dates and times shown local
};
bool EphemerisRange(const CEphemerisSettings &s, const CJulianTime &zoneOf, CEphemerisRange &range);
bool EphemerisTimeBefore(const CJulianTime &a, const CJulianTime &b);
// Moves the chart to the time and recomputes its site and solar system.
void SetEphemerisTime(CSkyChart &chart, const CJulianTime &t);
// The calendar date of a row and its time (Local Mean Time on the preferred
// clock, else 24-hour UT), without seconds.
void EphemerisRowDate(const CJulianTime &t, bool local, CCalendarDate &date, char clock[64]);

// One body of the table: 0 .. 10, or -1 and an orbit record (a comet or
// asteroid, which have no size or magnitude).
struct CEphemerisBody {
    SInt16 body = -1;
    SInt16 orbit = -1;
};
// The chosen bodies in table order: 0 .. 10, then the orbit table's
// asteroids, then its comets.
std::vector<CEphemerisBody> EphemerisBodyList();
std::string EphemerisBodyName(const CEphemerisBody &b);

// A body's values at the chart's current time, the text's and the printed
// table's alike.
struct CEphemerisValues {
    SInt32 columns = 0;  // the columns asked for that the body has
    int32_t ra = 0, dec = 0, azm = 0, alt = 0, lon = 0, lat = 0, elongation = 0;  // microdegrees, azimuth mirrored
    int32_t rise = -1, set = -1;                                                  // seconds of the local day, -1 none
    double sizeDegrees = 0, magnitude = 0, distanceAu = 0;
    bool moon = false;
};
CEphemerisValues EphemerisBodyValues(CSkyChart &chart, const CEphemerisBody &b, SInt32 columns);
// An angular size in the unit it is shown in: degrees above 2°, arcminutes
// above 0.05°, else arcseconds (2 decimals above 0.01°).
struct CEphemerisSize {
    double value;
    char unit;  // the degree sign (program character set), ' or "
    int decimals;
};
CEphemerisSize EphemerisSizeUnit(double degrees);
// The distance in the unit it is shown in: AU, or for the Moon kilometres or
// miles by the distance-unit preference.
double EphemerisDistanceIn(const CEphemerisValues &v, const char **unit);

// The rows the settings ask for (0 when the step is under 10 minutes).
SInt32 CountEphemerisRows(const CEphemerisSettings &s);

// The table as text in the program's character set, lines ending in " \r"
// as the program's own text does; `cancelled` (may be null) is asked between
// rows. False when cancelled. The chart's time and sky are restored.
bool BuildPlanetEphemerisText(CSkyChart &chart, const CEphemerisSettings &s, std::string &text,
                              bool (*cancelled)(SInt32 row, SInt32 rows) = nullptr);
// The same text as a file's bytes: UTF-8 with LF line ends.
std::string EphemerisTextToFileBytes(const std::string &text);

// Writes the table of the front chart's time into `spec` through a safe save.
// noErr, userCanceledErr, or the file error.
OSErr WritePlanetEphemerisText(const FSSpec *spec);
void SavePlanetEphemerisAs();
// The printed table (print kind 11), in page blocks: the bodies that fit
// across a page side by side, for as many rows as fit down it; the next page
// takes the next bodies for the same rows, then the next rows.
struct CEphemerisPrintJob {
    std::vector<CEphemerisBody> bodies;
    SInt32 columns = 0;
    CEphemerisRange range;
    SInt32 hour = 0;
    bool wholeDays = false;  // a step of whole days: the title carries the hour
    SInt16 scale = 1;
    Rect frame{0, 0, 0, 0};  // the framed page: rows end above its bottom, bodies at its right
};
// Where a page across starts: a body, and the first of its columns when the
// body's block was wider than the page before it.
struct CEphemerisAcross {
    SInt32 body = -1;  // -1: every body is done
    SInt16 column = 0;
};
// A body's block across the page at scale s from its column `from` (see
// EphemerisCellText) on: 5·s and those columns' widths.
SInt16 EphemerisBlockWidth(const CEphemerisBody &b, SInt32 columns, SInt16 s, int from = 0);
// Where the next page across starts when the bodies from `first` stand side
// by side from x: the first body whose block would pass `right`; when the
// page's first block is wider than the page, its first column that would
// (one column always stands); { -1, 0 } when all fit.
CEphemerisAcross EphemerisNextAcross(const std::vector<CEphemerisBody> &bodies, CEphemerisAcross first, SInt32 columns,
                                     SInt16 x, SInt16 right, SInt16 s);
// The lines of a page block from `from`: one a time, and for steps under 15
// days one with the year alone whenever it changes; at most 64 lines, from
// y + 60·s, 20·s apart, none below `bottom` (but always one time), at most
// `rowsLeft` times, all before the range's end.
struct CEphemerisPrintLine {
    CJulianTime time;
    SInt32 year = 0;
    bool yearOnly = false;
};
std::vector<CEphemerisPrintLine> EphemerisBlockLines(const CEphemerisRange &range, const CJulianTime &from, SInt16 y,
                                                     SInt16 bottom, SInt16 s, SInt32 rowsLeft);
// The printed cell of column `column` (0 RA, 1 Dec, 2 Azm, 3 Alt, 4 Lon,
// 5 Lat, 6 Rise, 7 Set, 8 Size, 9 Elong, 10 Mag, 11 Dist) of a body's values;
// false when the body has no such column.
bool EphemerisCellText(const CEphemerisValues &v, int column, char out[64]);
// One row at the chart's current time: the bodies from `first` side by side
// from x on baseline y, with their names and column labels at headerY + 20·s
// and + 40·s when headerY is not 0. Where the next page across starts.
CEphemerisAcross PrintEphemerisRow(const CEphemerisPrintJob &job, CEphemerisAcross first, SInt16 x, SInt16 y,
                                   SInt16 headerY, CSkyChart &chart);
// One page block from `from`, its title at (x, y): the bodies from `first`
// that fit, the rows that fit. `rowsDone` and `rows` are for the
// progress and Cancel.
struct CEphemerisPageResult {
    CEphemerisAcross nextAcross;  // where the next page across starts
    SInt32 rows = 0;              // times printed
    CJulianTime next;             // the time after the last printed
    bool cancelled = false;
};
CEphemerisPageResult PrintEphemerisPage(const CEphemerisPrintJob &job, CEphemerisAcross first, SInt16 x, SInt16 y,
                                        CSkyChart &chart, const CJulianTime &from, SInt32 rowsDone, SInt32 rows,
                                        bool (*cancelled)(SInt32 row, SInt32 rows));
// Prints the table of the settings in one print job of as many pages as it
// needs; the chart's time and sky are restored. False when cancelled (the job
// is then abandoned).
bool PrintEphemerisPages(CSkyChart &chart, const CEphemerisSettings &s,
                         bool (*cancelled)(SInt32 row, SInt32 rows) = nullptr);
// The Print button: the table of the front chart's time, with the row-limit
// warning and the progress; nothing without a chart.
void PrintPlanetEphemeris();
// The item to correct (after its alert), or 0 once the settings are stored.
SInt16 ValidateEphemerisSettings(DialogPtr dialog);
void RunPlanetEphemerisDialog();
