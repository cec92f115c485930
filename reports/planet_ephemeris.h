// The Planet Ephemeris: a table of positions and data of the chosen bodies at
// regular steps between two months, chosen in a modal dialog and written to a
// UTF-8 text file. The table borrows the front chart: its time is stepped, its
// solar system recomputed, and its time and sky restored at the end.
#pragma once

#include <string>

#include "toolbox/dialogs.h"
#include "toolbox/files.h"
#include "toolbox/mactypes.h"
#include "shell/print_pages.h"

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
// The printed table of the text: its first line the title, the others the
// lines (print kind 11).
CPrintedTable PlanetEphemerisTable(const std::string &text);
// Prints the table of the front chart's time; nothing without a chart.
void PrintPlanetEphemeris();
// The item to correct (after its alert), or 0 once the settings are stored.
SInt16 ValidateEphemerisSettings(DialogPtr dialog);
void RunPlanetEphemerisDialog();
