// The global records, the start-up dialog in which the catalogues are opened,
// the About box, the system probe and the fatal start-up alert. The
// Preferences dialog has its own file.
#pragma once

#include "toolbox/mactypes.h"

struct CChartOptions;
struct CChartTarget;

extern CChartOptions *gGlobalChartOptions;
extern CChartTarget *gGlobalChartTarget;

// The five global records: preferences, document settings, the global chart
// options and target (set to their defaults here), the telescope preferences.
// A failed allocation ends the program through FatalStartupAlert (5).
bool AllocateGlobalBlocks();
// Every setting back to its default: preferences, document settings, the
// global chart options and target, object colours, star-image weights.
void ResetAllSettings();
// ALRT 399 with "Sorry, Nelvora III will not run on this computer." and the
// reason's text (5: memory), then the program ends. The texts also go to the
// terminal the program was started from.
[[noreturn]] void FatalStartupAlert(SInt16 reason);

// The system's version code (major x 100 + minor of the running kernel, 0 when
// unknown) and the deepest screen depth, read once at start-up.
void GetSystemVersion();
SInt32 SystemVersionCode();
// The About box's system line for a version code: "Linux 6.1", or "Linux".
void FormatSystemVersion(char *out, size_t size, SInt32 code);

// DLOG 400 shown while the catalogue start-up runs in its lower part; clicks
// made meanwhile are dropped.
void ShowStartupDialog();
// Apple > About: DLOG 400 with the data-extension report; a click closes it.
void DoAboutBox();
