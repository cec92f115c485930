// Telescope control's start-up: registers the telescope's role for the chart
// and the panels (chart/telescope_role.h), the Telescope menu's refresh with
// the shell, and the night colours. The main program calls it once, after
// the global records exist.
#pragma once

void StartTelescope();
