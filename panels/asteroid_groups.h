// The asteroid and comet groups of the comets and asteroids dialog: the
// membership test of each asteroid group, the rows of the catalogue list
// for a group (and the map from a row back to its catalogue record), and
// the texts of the dialog's rows and information boxes.
#pragma once

#include <string>
#include <vector>

#include "engine/orbit_record.h"

constexpr int kFirstCometGroup = 23;
constexpr int kLastCatalogueGroup = 26;

// True when the record passes the test of `group` (1..21; any other number,
// the separators included, takes the main-belt test).
bool ClassifyAsteroidGroup(int group, const CAsteroidElementRecord &r);
// The same for entry `tableIndex` of the built-in asteroid table (the orbit
// table's hook); false when the entry cannot be had.
bool ClassifyAsteroidTableEntry(int group, int tableIndex);

// L = node + argument of perihelion + mean anomaly, in [0, 360) degrees.
double AsteroidMeanLongitude(const CAsteroidElementRecord &r);

// The first row and the number of rows of a comet group (23..26) in the
// comet table; both 0 for any other group.
void CometGroupRange(int group, int &first, int &count);

// The catalogue records listed for `group`, in list order: row n of the
// list is record result[n] (asteroid-table entries for groups 1..22, comet
// rows for 23..26). Every group maps its rows by counting the records that
// pass, so no row points at a record of another group.
std::vector<int> CatalogueGroupRecords(int group);
std::string CatalogueRowText(int group, int record);

// A row of the current list for an orbit record ("Comet: ...",
// "Asteroid: ...", "Asteroid Group:  ..."); empty for other types.
std::string CurrentObjectRowText(const COrbitRecord &r);

// The three lines of an information box, each with a left and a right
// column.
struct CObjectInfoLines {
    std::string left[3], right[3];
};
CObjectInfoLines CatalogueObjectInfo(int group, int record);
// `description` is the group's description (string list 710), used for
// group records.
CObjectInfoLines CurrentObjectInfo(const COrbitRecord &r, const std::string &description);
