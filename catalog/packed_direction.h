// The 8-byte packed unit vector as the catalogue records hold it: three
// signed 16-bit components scaled to a length of 32000 and a refinement word
// (bits 0-4, 5-9, 10-14: the fractions of x, y, z in 1/32; bit 15: the sign
// of every component whose integer part is 0). The record codecs carry the
// four fields; the chart unpacks them with the engine's decoder.
#pragma once

#include "engine/packed_vector.h"
#include "toolbox/mactypes.h"

// The engine's packed vector under the name the catalogue records use.
using CPackedDirection = CPackedVector8;

constexpr size_t PACKED_DIRECTION_SIZE = PACKED_VECTOR8_SIZE;

// Packs a direction (need not be of unit length; it is normalised first).
CPackedDirection PackDirection(double x, double y, double z);
// Packs right ascension and declination in degrees.
CPackedDirection PackRaDec(double raDegrees, double decDegrees);
// Unpacks to a unit vector.
void UnpackDirection(const CPackedDirection &d, double out[3]);
// Unpacks to right ascension [0, 360) and declination, in degrees.
void UnpackRaDec(const CPackedDirection &d, double *raDegrees, double *decDegrees);

// Field by field, in the byte order of the file that carries it.
void EncodePackedDirectionLE(const CPackedDirection &d, UInt8 *p);
CPackedDirection DecodePackedDirectionLE(const UInt8 *p);
void EncodePackedDirectionBE(const CPackedDirection &d, UInt8 *p);
CPackedDirection DecodePackedDirectionBE(const UInt8 *p);
