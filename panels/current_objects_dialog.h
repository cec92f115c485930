// The Comets and Asteroids dialog: the current comets, asteroids and
// asteroid groups of the orbit table, filled from the built-in catalogues
// by group, from the asteroid file through Find Asteroid, and edited
// through Define Orbit.
#pragma once

#include <vector>

#include "engine/orbit_record.h"
#include "toolbox/mactypes.h"

struct CDialogList;

// With a non-zero flag the orbit table is refreshed after OK (excluded
// records dropped, missing orbit polylines and member lists built). Does
// nothing without a front chart.
void DoCurrentObjectsDialog(SInt16 refresh);
// The Find Asteroid dialog: true with the asteroid file's record the user
// found and agreed to add.
bool FindAsteroidDialog(CAsteroidElementRecord &out);
// What Find Asteroid does with a text: the record index in the asteroid
// file, -1 when nothing was found. Digits alone are a number; anything else
// is a name or designation and needs at least 3 characters.
SInt32 FindAsteroidForText(const char *text, CAsteroidElementRecord &out);
// Fills the catalogue list with the rows of a group; `records` maps each
// row to its catalogue record. The number of rows.
SInt16 FillCatalogueGroupList(CDialogList *list, int group, std::vector<int> &records);
// After the orbit table changed under a dialog: the front chart finds its
// target again and recomputes, every chart redraws, the orbit menus follow.
void RefreshChartsAfterOrbitChange(bool showOrbitObjects);
