// The Satellite Orbits dialog: the two-line elements of the orbit table's
// Earth satellites, edited one at a time with a map of the ground track,
// new and deleted satellites, and the import of two-line element files.
#pragma once

#include <string>
#include <vector>

#include "engine/orbit_record.h"
#include "toolbox/dialogs.h"
#include "toolbox/mactypes.h"

// Options > Define Satellite Orbit and the orbit dialogs: runs the dialog
// on the first satellite (or a new default one), then the charts, the
// Planet Panel and the Satellite menu follow whatever it changed.
void EditSatelliteOrbit();
// The modal loop on `record`; true when closed with OK.
bool RunSatelliteDialog(COrbitRecord &record);

// The texts of the dialog's fields 6 to 16.
struct CSatelliteFields {
    std::string name, designation, meanMotion, eccentricity, drag, inclination, node, perigee, meanAnomaly, year, day;
};
// A refused field: the item to select and its alert (string list 400); item
// 0 when every field passed.
struct CSatelliteFault {
    SInt16 item = 0;
    SInt16 message = 0;
};
CSatelliteFields LoadSatelliteFields(const COrbitRecord &r);
// Checks the fields with the limits the two-line reader uses and, when all
// pass, stores them (angles in radians, the epoch from year and day) and
// makes the record a satellite. The record is untouched otherwise.
CSatelliteFault ValidateSatelliteFields(const CSatelliteFields &f, COrbitRecord &r);

// The ground track the preview draws: longitude and latitude (degrees) of
// the satellite every 0.2 minutes over the interval its mean motion gives.
struct CGroundTrack {
    int intervalMinutes = 0;
    std::vector<double> longitude, latitude;
};
int GroundTrackInterval(double revolutionsPerDay);
CGroundTrack SatelliteGroundTrack(const COrbitRecord &r);

// The dialog's Import: the file chooser, then ReadSatelliteFile on the
// file chosen; the dialog shows the first satellite afterwards.
void ImportSatellites(DialogPtr dialog);
// Reads a two-line element file into the orbit table (after asking whether
// the old satellites go, when there are any). Returns the number added; the
// user has been told the outcome.
int ReadSatelliteFile(const char *text, size_t size);
