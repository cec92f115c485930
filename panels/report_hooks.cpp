#include "panels/report_hooks.h"

CPanelReportHooks gPanelReports;
