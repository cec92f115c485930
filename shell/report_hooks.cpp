#include "shell/report_hooks.h"

CPanelReportHooks gPanelReports;
