// The user's own labels: texts the user attached to objects, drawn at an offset
// from the object on every chart and kept in settings documents as records of
// 64 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/vectors.h"
#include "toolbox/mactypes.h"
#include "toolkit/colortable.h"

struct CSkyChart;

constexpr int kUserLabelCapacity = 128;
constexpr int kUserLabelBytes = 64;
constexpr int kUserLabelDocumentMax = 127;  // a document carries at most 127
constexpr SInt16 kUserLabelMaxDH = 140, kUserLabelMaxDV = 48;
constexpr SInt16 kUserLabelColor = kColorCustomLabels;

enum : UInt8 { kUserLabelPointer = 1 };

struct CUserLabel {
    char text[32]{};  // NUL-terminated, at most 31 characters
    UInt8 marker = 32;
    UInt8 flags = 0;        // kUserLabelPointer
    SInt16 dh = 0, dv = 0;  // centre from the object, pixels at output scale 1
    UInt8 size = 10;
    UInt8 spare39 = 0;
    SInt16 spare40 = 0, spare42 = 0;
    SInt32 spare44 = 0;
    SInt16 objClass = 0;  // 0: an empty slot
    SInt16 catalog = 0;
    SInt32 index = 0;
    SInt32 ra = 0, dec = 0;  // microdegrees; J2000 for classes 20 and above, else the chart's epoch
};
static_assert(sizeof(CUserLabel) == kUserLabelBytes, "a user label is one 64-byte record");

// Allocates the table (once); false when it cannot be had, and every user-label
// operation then does nothing.
bool InitUserLabels();
bool UserLabelsAvailable();
void ClearUserLabels();         // all slots empty, count 0
void ClearUserLabel(SInt16 i);  // one slot empty
SInt16 UserLabelCount();
void SetUserLabelCount(SInt16 n);   // pinned to 0..128
CUserLabel *UserLabelAt(SInt16 i);  // null outside 0..127 or without a table
// The first label on that object, or the count when none is; pinned to 0..127.
SInt16 FindUserLabelSlot(SInt32 objClass, SInt32 index);
// Stores a label in a slot (offsets pinned); a slot equal to the count grows it.
bool StoreUserLabel(SInt16 slot, const char *text, bool pointer, SInt32 dh, SInt32 dv, SInt32 objClass, SInt32 catalog,
                    SInt32 index, SInt32 ra, SInt32 dec);

// Where an object is now for the front chart; false when it no longer
// resolves, and the label's stored position is used.
using UserLabelDirectionSource = bool (*)(SInt32 objClass, SInt32 catalog, SInt32 index, Vec3 &direction);
void SetUserLabelDirectionSource(UserLabelDirectionSource source);

// The layer: colour 232, style 23 at the chart's output scale, no overlap test.
void DrawUserLabels(CSkyChart &chart);

// Document block, records written little-endian. The writer returns the count
// of records appended (at most 127, empty slots left out), 0 for none.
SInt32 WriteUserLabels(std::vector<UInt8> &out);
// Takes count records from data (count x 64 bytes, big-endian when the
// version code is positive). Count 0 empties the list; a count outside 1..127
// reads nothing and returns 0; a block shorter than the count says is refused
// with -1 and the labels are left as they were.
SInt32 ReadUserLabels(const UInt8 *data, size_t size, SInt32 versionCode, SInt32 count);

void PackUserLabel(const CUserLabel &label, UInt8 *out64);
void UnpackUserLabel(CUserLabel &label, const UInt8 *in64, bool bigEndian);
