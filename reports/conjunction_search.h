// The conjunction and eclipse search's measures: how close the chosen bodies
// stand, and how many minutes a search over a range of years covers.
#pragma once

#include <string>
#include <vector>

#include "shell/print_table.h"
#include "toolbox/mactypes.h"

struct CSolarSystem;

// The spread of n unit vectors in degrees. For two it is their exact angular
// separation, 2·asin(|a - b| / 2). For three or more it is the mean distance d
// of the vectors from their (unnormalised) centroid taken as a chord and
// doubled, 4·asin(d / 2): for bodies along a line it is close to the span
// between the outermost, and it is zero only when all coincide. Fewer than two: 0.
double SeparationOfVectors(const double (*v)[3], int n);

// The spread of the chosen bodies (0 Sun .. 10 Moon, 11 the Earth's shadow)
// in the solar system's current state.
double SeparationOfChosen(const CSolarSystem &ss, const bool chosen[12]);

// Minutes from 1 January of the first year, 0h UT, to 1 January of the year
// after the last (the years in either order): leap days counted.
SInt32 ConjunctionSearchMinutes(SInt32 firstYear, SInt32 lastYear);

struct CSkyChart;

// One closest approach found: the time (Julian day number and seconds since
// its noon), the separation in degrees, and whether the first chosen body
// stood above the horizon.
struct CConjunctionHit {
    SInt32 day = 0, seconds = 0;
    double separation = 0;
    SInt16 visible = 0;
};
constexpr int kConjunctionMaxHits = 256;

// What to search: years (in either order), the limit in microdegrees, and the
// bodies (0 Sun .. 10 Moon, 11 the Earth's shadow).
struct CConjunctionSettings {
    SInt32 firstYear = 1990, lastYear = 2004;
    SInt32 limitMicro = 5000000;
    SInt32 kindBits = 1;  // 1 solar eclipse, 2 lunar eclipse, 4 planetary
    bool bodies[12] = {};
};

// The search's state. It borrows a chart: the chart's own time moves through
// the range and stays where the search left it.
struct CConjunctionSearch {
    CSkyChart *chart = nullptr;
    bool bodies[12] = {};
    SInt32 cursorDay = 0, cursorSeconds = 0;  // the search cursor, UT
    SInt32 total = 0, remaining = 0;          // minutes
    SInt32 S = 0, Smax = 0, Smin = 0;         // steps, minutes
    double P = 0, C = 0, N = 0, L = 0;        // separations at cursor - S, cursor, cursor + S; the limit
    SInt32 steps = 0;
    std::vector<CConjunctionHit> hits;
    // Each step recomputes the whole sky rather than the chosen bodies alone
    // (the same separations, several times slower; kept for the benchmarks).
    bool wholeSky = false;
    bool Done() const { return remaining <= 0 || int(hits.size()) >= kConjunctionMaxHits; }
};

// Puts the chart at the cursor plus `minutes` and gives the chosen bodies' spread there.
double SeparationAt(CConjunctionSearch &s, SInt32 minutes);
// Moves the cursor alone: the next SeparationAt computes where it is needed.
void AdvanceSearchCursor(CConjunctionSearch &s, SInt32 minutes);
void StartSearch(CConjunctionSearch &s, CSkyChart &chart, const CConjunctionSettings &settings);
// One step of the adaptive search; false once the search is done.
bool SearchStep(CConjunctionSearch &s);
void RecordHit(CConjunctionSearch &s);
// Steps until the search is done or `ticks` sixtieths of a second have gone
// by (at least one step): what one pass of the dialog's filter runs.
void RunSearchSlice(CConjunctionSearch &s, UInt32 ticks);
// Percent of the range covered, 0 .. 100.
SInt16 SearchProgressPercent(const CConjunctionSearch &s);
// What the dialog's fields and buttons hold: the years and the limit (each
// false when not a number), the kind bits and the eleven body boxes.
struct CSearchEntry {
    bool firstOk = false, lastOk = false, limitOk = false;
    SInt32 first = 0, last = 0;
    double limit = 0;
    SInt32 kindBits = 0;
    bool boxes[11] = {};
};
// Checks the entry in the dialog's order. 0 with the settings filled in
// (years in order, limit in whole microdegrees, the bodies of the kind), or
// the alert text (STR# 400) of the first bad value with its field in *field
// (0 starting year, 1 ending year, 2 limit).
SInt16 CheckConjunctionSettings(const CSearchEntry &e, CConjunctionSettings &out, SInt16 *field);

// The search of the Conjunction Search dialog, with the hits of its last run.
const CConjunctionSearch &ConjunctionSearchState();
// Options > Conjunction Search...: nothing without a front chart.
void RunConjunctionSearchDialog();

// The list row of a hit: "%12s  %-6s %6.3f°  %-4s" (date, UT, separation, visible).
std::string ConjunctionRowText(const CConjunctionHit &hit);
// The printed list of the hits (print kind 12): the kind and the chosen
// bodies, the column headers, one line a hit.
CPrintedTable ConjunctionListTable(const std::vector<CConjunctionHit> &hits, const CConjunctionSettings &settings);
// Hits a printed page holds: the page rectangle inset by 20·s, its height
// over 20·s less 5, kept within 20..50.
SInt32 ConjunctionRowsPerPage(const Rect &page, SInt16 s);
// The Print button of the search: the list of the last run's hits.
void PrintConjunctionList();
