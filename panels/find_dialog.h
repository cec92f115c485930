// The Find and Center dialog (DLOG 660): looks an object up by name or number
// in a category, shows each hit's information, and centres the front chart
// on the hit the user takes.
#pragma once

void DoFindDialog();
