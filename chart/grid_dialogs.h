// The dialogs of the grid and reference-line layers, on the front chart's
// options; nothing happens without a front chart.
#pragma once

void DoGridLinesDialog();
void DoReferenceLinesDialog();
