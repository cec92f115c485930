// The constellation tables: the 89 records of NDAT 621,
// the basic and extended line patterns (NIDX 627, 628), the boundaries of
// NDAT 625 turned into J2000 point chains, the figure strokes (NDAT 629 with
// their offsets) and the 32 built-in asterisms. Each table is read from the
// resource file when first needed and again when its resource changes; a
// missing table reads as empty, and its layer draws nothing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "catalog/constellation_records.h"
#include "engine/vectors.h"

constexpr int kConstellationCount = 88;    // drawn, selected and listed
constexpr int kConstellationRecords = 89;  // record 88: the second part of the divided one
constexpr int kAsterismCount = 32;

// Accessors of the constellation table (i 0..88; records outside or a
// missing table give null, empty texts and zeros).
const UInt8 *GetConstellationsData(int i);
const CConstellationRecord *GetConstellationRecord(int i);
const char *GetConstellationAbbrev(int i);
const char *GetConstellationMeaning(int i);
SInt16 GetConstellationArea(int i);
Vec16 GetConstellationCenterVector(int i);
// Millidegrees, J2000.
void GetConstellationCenterRaDec(int i, SInt32 &ra, SInt32 &dec);

// Line patterns: HR numbers, negative starting a polyline, 0 ending the list.
// Null when the constellation has no such pattern (extended) or no table.
const SInt16 *GetConstellationPattern(int i, bool extended, int &words);

// A constellation's boundary as a J2000 chain: the first corner, then for
// every edge its intermediate points and its end corner (the closing edge
// back to the first corner included). Null for records without a block.
// The outline is also kept as edges: an edge between two corners that two
// constellations share is stored once, so that it is drawn once.
struct CBoundaryEdge {
    std::vector<Vec16> points;  // from corner to corner, both included
};
struct CBoundaryChain {
    std::vector<Vec16> points;
    std::vector<int> edges;  // indices into BoundaryEdges()
    Vec3 centre{1, 0, 0};    // the middle of the chain's extent (unit vector)
    double radius = 0;       // the largest angle from it to a point, radians
};
const CBoundaryChain *GetBoundaryChain(int i);
const std::vector<CBoundaryEdge> &BoundaryEdges();
// The B1875 edge subdivision: the points after corner a on the way to corner
// b (millidegrees; b itself excluded), each rotated to J2000.
void AppendBoundaryEdge(SInt32 lon1, SInt32 lat1, SInt32 lon2, SInt32 lat2, std::vector<Vec16> &out);
Vec16 BoundaryPointToJ2000(SInt32 lonMilli, SInt32 latMilli);

// Figures: the words of NDAT 629 and the 88 offsets (units of 6 bytes, -1
// for none). Tests install a table of their own; empty means no figures.
struct CFigureTable {
    std::vector<SInt16> words;
    std::array<SInt32, kConstellationCount> offsets{};
};
const CFigureTable &GetFigureTable();
void SetFigureTableForTesting(const CFigureTable *table);  // null: back to the resource

// Zodiacal constellations and the dialog's groups (MENU 232 items).
bool IsZodiacalConstellation(int i);
// Constellation indices of group item 2..9 (1 "Show All" and 5 give none).
std::vector<int> ConstellationGroup(int item);

// Asterisms.
struct CAsterismRecord {
    char name[30];
    SInt16 ra, dec;  // tenths of a degree, J2000
    SInt16 diameter, extent;
    SInt16 count;
    SInt16 stars[9];  // HR number - 1, 0 ending
};
const CAsterismRecord *GetAsterismRecord(int i);
void GetAsterismName(char *out, int i);
Vec16 GetAsterismCenterVector(int i);
