// The Define Orbit dialog: the heliocentric elements of one comet or
// asteroid record, typed or moved with sliders, with a live sketch of the
// orbit that the user turns and zooms.
#pragma once

#include <string>

#include "engine/orbit_record.h"
#include "toolbox/mactypes.h"

// How the size of the orbit is given (the record's element form byte).
enum : int {
    kDescribeSemiMajorAxis = 1,
    kDescribePerihelion = 2,
    kDescribeMeanMotion = 3,
};

// The texts of the dialog's fields 3 to 14.
struct CDefineOrbitFields {
    std::string name, designation, size, eccentricity, inclination, node, perihelion, meanAnomaly;
    std::string year, month, day, equinox;
};

// A refused field: the dialog item to select and the alert text (string
// list 400); item 0 when every field passed.
struct CDefineOrbitFault {
    SInt16 item = 0;
    SInt16 message = 0;
};

CDefineOrbitFields LoadDefineOrbitFields(const COrbitRecord &r, int description);
// Checks every field in turn; on success writes them into `r` (the size into
// the field of the description, the date into the epoch and perihelion
// words, the equinox day) and recomputes its derived constants. The record
// is untouched when a field is refused.
CDefineOrbitFault StoreDefineOrbitFields(const CDefineOrbitFields &f, int description, COrbitRecord &r);

// Runs the dialog on `r`; writes it only on a valid OK. True for OK.
bool DefineOrbit(COrbitRecord &r);
// Define Orbit on the new-orbit template, which keeps what the user last
// defined; on OK the template joins the orbit table and the charts redraw.
void NewUntitledOrbit();
// The template itself (a comet record), for the tests.
COrbitRecord &NewOrbitTemplate();
