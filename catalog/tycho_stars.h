// The Tycho stars (WS6.bin with its identifications WS7.bin) and the Tycho-2
// stars (WTS2.bin): readers and lookups.
#pragma once

#include <string>

#include "catalog/star_record.h"
#include "catalog/tycho_record.h"
#include "catalog/zone_file.h"
#include "toolbox/mactypes.h"

// 0 none, 1 WS6.bin, 2 with WS7.bin.
SInt16 OpenTychoFiles();
// 1 when WTS2.bin opened.
SInt16 OpenWTS2File();
SInt16 TychoFilesOpen();
SInt16 Tycho2FileOpen();
void CloseTychoFiles();
SInt32 TychoCount();
SInt32 Tycho2Count();
// Why a present file was refused, "" none (for the data-extensions report).
std::string TychoFileProblems();

const CStarRecord *ReadWS6Record(SInt32 n);
const CTychoIdRecord *ReadWS7Record(SInt32 n);
const CTycho2StarRecord *ReadWTS2Record(SInt32 n);
const double *GetWS6StarVector(SInt32 n);
const double *GetWTS2StarVector(SInt32 n);
// The spectral code of Tycho star n from the SAO star with its HD number; 0
// when its identification record cannot be read or has no HD number.
int TychoSpectralCode(SInt32 n);
SInt32 FindWS7ByHd(SInt32 hd);

// A Tycho-2 record as a star record: V and B-V derived from VT and BT, the
// proper motions in the star record's unit (0.0005 arcsecond a year) so the
// chart and the information text use one unit.
CStarRecord Tycho2AsStarRecord(const CTycho2StarRecord &r);
// V (stored form) of a Tycho-2 record: from both magnitudes, one, or 11.50.
SInt16 Tycho2Magnitude(const CTycho2StarRecord &r);

SInt32 GetWS6ZoneRange(SInt32 firstCell, SInt32 cells, SInt32 *firstRecord);
SInt32 ReadWS6Block(SInt32 first, SInt32 count);
SInt32 GetWTS2ZoneRange(SInt32 firstCell, SInt32 cells, SInt32 *firstRecord);
SInt32 ReadWTS2Block(SInt32 first, SInt32 count);

// The files as zone files, for the chart's walks.
const CZoneFile &WS6ZoneFile();
const CZoneFile &WTS2ZoneFile();
