// The Double Stars dialog (DLOG 755): the front chart's double-star layer
// and its filters.
#pragma once

#include "toolbox/mactypes.h"

void DoDoubleStarsDialog();
// The checks of the dialog's magnitude-difference fields: 0 when both are
// numbers in range (and the two tenths, swapped into order), else the alert
// item (26 not a number, 4 out of range) with the field at fault (4 or 5).
int CheckMagnitudeDifferences(const char *minText, const char *maxText, SInt32 &minTenths, SInt32 &maxTenths,
                              int &badItem);
