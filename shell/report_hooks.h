// What the panels ask of the reports beside them (the two do not see each
// other): filled by the reports' start-up (StartReports). Until then the
// panels leave it undone.
#pragma once

#include "toolbox/mactypes.h"

struct CPanelReportHooks {
    // reports/binary_orbits: shows orbit n of the binary-orbit table.
    void (*selectBinaryOrbit)(SInt32 n) = nullptr;
};

extern CPanelReportHooks gPanelReports;
