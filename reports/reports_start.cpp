// The report windows, one line each: a new report adds its Register routine here.
#include "reports/reports_start.h"

#include "reports/binary_orbits.h"
#include "reports/hipp_stats.h"
#include "reports/minor_planets.h"
#include "reports/planet_report.h"
#include "reports/redshift_view.h"
#include "reports/satellite_map.h"
#include "reports/solar_neighborhood.h"
#include "shell/report_hooks.h"

void StartReports()
{
    RegisterHippStatsWindow();
    RegisterPlanetReportWindow();
    RegisterBinaryOrbitsWindow();
    RegisterMinorPlanetsWindow();
    RegisterNeighborhoodWindow();
    RegisterRedshiftWindow();
    RegisterSatelliteMapWindow();
    gPanelReports.selectBinaryOrbit = SelectBinaryOrbit;
}
