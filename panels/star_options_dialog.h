// The star display options dialog "Star Selection" (DLOG 720): the catalogue
// pair, star sizes, spectral colours and filters, star labels and the Guide
// Star Catalog, on three tab pages, all in the front chart's options.
#pragma once

#include <cstdint>

// Page 1 "General", 2 "Colors and Spectra", 3 "Hubble GSC" (clamped to 1..3);
// 0 opens on the page shown last. Nothing happens without a front chart.
// Always ends with every chart redrawn (reason 2).
void DoStarOptionsDialog(int16_t page);

// The display-angle table of the Hubble page (MENU 193): the item (1..14) of
// an angle in tenths of a degree, item 5 (5 degrees) for one not in the table;
// and the angle in tenths of a degree of an item.
int16_t StarOptionsAngleItem(int32_t tenths);
int32_t StarOptionsAngleTenths(int16_t item);
