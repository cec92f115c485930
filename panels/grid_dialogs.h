// The dialogs of the grid and reference-line layers, on the front chart's
// options; nothing happens without a front chart.
#pragma once

void DoGridLinesDialog();
void DoReferenceLinesDialog();

#include <functional>
#include <initializer_list>

#include "chart/chart_options.h"
#include "toolbox/dialogs.h"

// The modal loop these dialogs share, for other layers' option dialogs: OK
// (item 1) and Apply (3) call `read`, Cancel (2) puts back the listed option
// words, Set Colors (4) opens the colour dialog on (colourTab, colourItem),
// other items above 3 toggle and call `dim`. A colourTab of 0 has no Set
// Colors button (item 4 is then an ordinary item). Works on the front chart's
// options. `button`, when given, sees every other item first and returns true
// for the ones it handled itself (buttons that open further dialogs).
void RunChartOptionsDialog(SInt16 id, SInt16 colourTab, SInt16 colourItem,
                           const std::function<void(DialogPtr, const CChartOptions &)> &setup,
                           const std::function<void(DialogPtr)> &dim,
                           const std::function<void(DialogPtr, CChartOptions &, uint32_t)> &read,
                           const std::initializer_list<int> &words,
                           const std::function<bool(DialogPtr, SInt16)> &button = {});
