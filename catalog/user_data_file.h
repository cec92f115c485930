// User data files: a text list of the user's own objects (points, or contour
// outlines), read line by line with every field checked; a bad line is
// reported by its number and skipped, the good ones are kept.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/vectors.h"
#include "toolbox/files.h"
#include "toolbox/mactypes.h"

constexpr size_t DATA_FILE_LINE_MAX = 80;
constexpr SInt32 DATA_FILE_MAX_OBJECTS = 10000;

struct CDataFileObject {
    char name[17] = {};
    SInt16 kind = 0;    // 0 point, 1 contour start, 2 contour continuation
    Vec16 direction{};  // J2000
    char description[36] = {};
};

struct CDataFileHeader {
    SInt32 count = 0;
    SInt32 symbol[4] = {-1, -1, -1, -1};  // -1 keeps the rows as they are
    SInt32 epoch = 2000;
};

struct CDataFileLoad {
    CDataFileHeader header;
    std::vector<CDataFileObject> objects;
    std::vector<SInt32> badLines;  // 1-based line numbers of the file
    std::string error;             // non-empty when nothing could be loaded
};

// Line 1; false when the object count is missing or outside 1..10000.
bool ParseDataFileHeader(const std::string &line, CDataFileHeader &out);
// One object line: right ascension (HHMM.m, hours below 24, minutes below 60)
// and declination (+DDMM, at most 90 degrees, minutes below 60) in microdegrees.
// False when a field is missing or out of range.
bool ParseDataFileObjectLine(const std::string &line, CDataFileObject &out, SInt32 &raMicro, SInt32 &decMicro);
// The whole text: lines end in CR (LF and CR LF too); a line longer than 80
// bytes is cut into pieces of 80, each read as a line; lines shorter than 4
// characters are skipped. `progress` hears the number loaded every
// max(2, min(50, count / 100)) objects.
CDataFileLoad ParseDataFileText(const std::string &text, const std::function<void(SInt32)> &progress = {});
// 1 January, 0 h of a year (the calendar of the preferences) in tenths of a day.
SInt32 DataFileEpochTenths(SInt32 year);

// The loaded file shared by all charts.
void SetUserDataObjects(const CDataFileLoad &load);
SInt32 UserDataObjectCount();
const CDataFileObject *GetDataObjectRecord(SInt32 n);
// The loaded objects in the file's order.
const std::vector<CDataFileObject> &UserDataObjects();
// Reads a whole data file (at most 4 MB); false when it cannot be read.
bool ReadUserDataFile(const FSSpec &spec, std::string &out);

// The 8 x 8 symbol of the loaded file: word k holds rows 2k (its high byte)
// and 2k + 1, bit 7 of a row byte being column 0.
void GetUserDataSymbol(SInt16 out[4]);
void SetUserDataSymbol(const SInt16 in[4]);
bool SymbolCell(const SInt16 words[4], int row, int column);
void SetSymbolCell(SInt16 words[4], int row, int column, bool on);
