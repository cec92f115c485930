// Two-line element sets of Earth satellites: the reader of element files
// (three-line sets with a name line, or bare two-line sets named by their
// catalogue number), the limits every satellite entry point shares, and the
// import of a file's sets into the orbit table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct COrbitRecord;

// One set of limits for the editor, the reader and the preview. Wide enough
// for real high orbits (geostationary, Molniya, transfer orbits).
// Departs: the editor's limits were 0.2 to 16.6 revolutions a day,
// eccentricity up to 0.9 and drag 0 to 0.2, which refuse valid published
// element sets (very high orbits, eccentricities above 0.9 and the negative
// drag terms that many current sets carry); alerts 84 to 86 state these.
constexpr double SATELLITE_MIN_MEAN_MOTION = 0.05;   // revolutions per day
constexpr double SATELLITE_MAX_MEAN_MOTION = 17.0;   // revolutions per day
constexpr double SATELLITE_MAX_ECCENTRICITY = 0.99;  // exclusive
constexpr double SATELLITE_MAX_DRAG = 1.0;           // |B*|, 1 / Earth radii

bool SatelliteMeanMotionInRange(double revsPerDay);
bool SatelliteEccentricityInRange(double e);
bool SatelliteDragInRange(double bstar);

// The program's one rule for two-digit years: 57-99 are 1957-1999, 0-56
// are 2000-2056.
int32_t FullYearOfTwoDigitYear(int32_t yy);
// Julian date of 0 h UT on January 1 of the two-digit year, plus day - 1.
double SatelliteEpochJulianDate(int32_t yy, double dayOfYear);

// The column-69 checksum of a line: digits count their value, a minus sign
// one, modulo 10. -1 when the line is shorter than 68 columns.
int TwoLineChecksum(const std::string &line);

// Why a set was refused.
enum {
    TLE_OK = 0,
    TLE_LINE1_FORMAT = 1,  // no "1 " line where one was expected, or too short
    TLE_LINE2_FORMAT = 2,  // no "2 " line after line 1, or too short
    TLE_LINE1_CHECKSUM = 3,
    TLE_LINE2_CHECKSUM = 4,
    TLE_BAD_EPOCH = 10,
    TLE_BAD_DRAG = 11,
    TLE_BAD_INCLINATION = 20,
    TLE_BAD_NODE = 21,
    TLE_BAD_ECCENTRICITY = 22,
    TLE_BAD_PERIGEE = 23,
    TLE_BAD_MEAN_ANOMALY = 24,
    TLE_BAD_MEAN_MOTION = 25,
    TLE_CATALOGUE_MISMATCH = 26,  // line 2's satellite number is not line 1's
};

// Defaults of a new satellite: "New Satellite", mean motion 15, drag 0.001,
// revolution 100, epoch year 1 (2001) day 264; type and epoch left alone.
void InitSatelliteRecord(COrbitRecord &r);
// Satellite type, two-line form and the table's display defaults.
void SetSatelliteDisplayDefaults(COrbitRecord &r);

// Parses one set into `r` (angles in radians, mean motion in revolutions
// per day, B* signed, epoch Julian date computed). `name` may be null: the
// catalogue number then names the satellite. Line ends must be removed.
// Returns a TLE_ code; the record is only changed when the set is good.
int ParseTwoLineElements(const char *name, const std::string &line1, const std::string &line2, COrbitRecord &r);

// The outcome of reading a whole file into the orbit table.
struct CTwoLineImport {
    int added = 0;           // sets added to the table
    int refused = 0;         // sets skipped for an error
    int firstErrorLine = 0;  // 1-based line of the file that held the first error; 0 for none
    int firstError = TLE_OK;
    bool tableFull = false;  // stopped because the table had no free record left
};

// Reads every set of `text` (LF, CR or CR LF line ends, last line ending or
// not) into free records of the orbit table. A bad set is skipped and the
// next one read; a full table stops the import. The orbit counts are
// brought up to date; the menus are the caller's.
CTwoLineImport ImportTwoLineElementText(const char *text, size_t size);

// The user's report of an import: how many were added, and the first bad
// line by its line number in the file.
std::string DescribeTwoLineImport(const CTwoLineImport &result);
