// Telescope control's start-up: registers the telescope's role for the chart
// and the panels (chart/telescope_role.h) and fills the telescope's own
// tables (telescope/telescope_env.h) with the services of the folders below
// it. The main program calls it once, after the global records exist.
#pragma once

void StartTelescope();
