// The Observing List, floating panel 8: up to 256 objects the observer
// collects, one line each with name, kind, constellation, position, transit
// time and altitude; shown, centred, inspected, marked, deleted, slewed to,
// saved in settings documents and circled on the charts.
#pragma once

#include <array>
#include <vector>

#include "toolbox/quickdraw.h"

constexpr int kObservingListSize = 256;
constexpr size_t kObservingEntryBytes = 40;

struct CObservingEntry {
    std::array<UInt8, 18> reserved{};  // kept as found
    UInt8 mark = 0;
    UInt8 state = 0;
    SInt32 objClass = 0;  // 0: a free entry
    SInt32 catalog = 0;
    SInt32 index = 0;
    SInt32 ra = 0, dec = 0;  // microdegrees, as last formatted
};

void CreateObservingListWindow();
void DrawObservingList();
void ObservingListClick(Point where);

// Appends an object; false (with a message) when the list is full.
bool AddToObservingList(SInt32 objClass, SInt32 catalog, SInt32 index);
int ObservingListCount();
const CObservingEntry &ObservingEntryAt(int row);
int ObservingListSelection();
void SelectObservingRow(int row);
// The list's editing, as its buttons do it.
void DeleteObservingRow(int row);
void EraseObservingList();
void ToggleObservingMark(int row);
void ResetObservingList();

// The line of an entry (its position refreshed into the entry).
void FormatObservingLine(CObservingEntry &entry, char *line, size_t size);
// The printed list (print kind 7): 30 lines a page, the heads on every page,
// the title and credit on the first; the page drawn is CurrentPrintPage().
void PrintObservingList(GrafPtr port, const Rect &page, SInt16 scale);
SInt16 ObservingListPageCount(const Rect &page, SInt16 scale);

// Settings documents: entries as 40 little-endian bytes each.
SInt32 WriteObservingListBlock(std::vector<UInt8> &out);
// Replaces the list by count entries of data (count 0 empties it).
SInt32 ReadObservingListBlock(const UInt8 *data, size_t size, SInt32 count);

void ToggleObservingListObjects(bool fromButton);
bool AreObservingListObjectsShown();
// The positions of the listed objects, for the chart's symbols.
int ObservingListPositions(SInt32 *ra, SInt32 *dec, int max);
void InvalObservingGoTo();
