// The asteroid element file DizIvud:WA60.bin: 56-byte records
// (catalog/orbit_element_records.h), read one at a time. The record count
// comes from the file's real size.
#pragma once

#include <string>

#include "catalog/orbit_element_records.h"
#include "toolbox/mactypes.h"

// 1 when the file is open (opened once, kept open for the run), 0 when missing.
SInt16 OpenWA60File();
SInt16 IsWA60Open();
void CloseWA60File();
SInt32 WA60RecordCount();
// Record n; false when the file is not open, n is outside the file or the read fails.
bool ReadWA60Record(SInt32 n, CAsteroidRecord &out);
// The first record whose name, trailing blanks removed, begins with `name`
// (letter case ignored; an empty text matches the first record). -1 none.
SInt32 FindAsteroidByName(const std::string &name, CAsteroidRecord &out);
// The first record with that asteroid number (0: the first unnumbered). -1 none.
SInt32 FindAsteroidByNumber(UInt32 number, CAsteroidRecord &out);
// What the user typed: digits alone are a number, anything else a name or
// designation (blanks around the text ignored). -1 none.
SInt32 FindAsteroid(const std::string &text, CAsteroidRecord &out);
// "(1) Ceres", or the bare name of an unnumbered asteroid.
std::string AsteroidRecordTitle(const CAsteroidRecord &r);
