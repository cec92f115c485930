// The packed unit vectors of the star catalogues.
//
// 8-byte form: three signed 16-bit components, each the integer part (toward
// zero) of 32000 times the component, and a refinement word: bits 0-4, 5-9
// and 10-14 the fractions of x, y and z in 1/32; bit 15 the sign of every
// component whose integer part is 0 (set: negative).
//
// 7-byte form (Guide Star Catalog regions): three signed 16-bit components and
// a refinement byte: bits 7-5 the fraction of x in 1/8, bits 4-2 that of y in
// 1/8, bits 1-0 that of z in 1/4. A zero component takes its fraction as
// negative.
//
// The records hold the fields in the byte order of the file that carries them;
// the decoders take them already in the machine's order (the byte helpers
// below read and write them either way).
#pragma once

#include "engine/vectors.h"
#include "toolbox/mactypes.h"

struct CPackedVector8 {
    SInt16 x = 0;
    SInt16 y = 0;
    SInt16 z = 0;
    UInt16 refinement = 0;
};

struct CPackedVector7 {
    SInt16 x = 0;
    SInt16 y = 0;
    SInt16 z = 0;
    UInt8 refinement = 0;
};

constexpr size_t PACKED_VECTOR8_SIZE = 8;
constexpr size_t PACKED_VECTOR7_SIZE = 7;

// Decoders: the refined components made a unit vector (MakeUnitVector).
Vec3 UnpackVector8(const CPackedVector8 &p);
void UnpackVector8ToRadians(const CPackedVector8 &p, double &lon, double &lat);
// lon, lat in microdegrees, each radians x 57295779.51308232 truncated.
void UnpackVector8ToMicro(const CPackedVector8 &p, SInt32 &lon, SInt32 &lat);
Vec3 UnpackVector7(const CPackedVector7 &p);

// The encoder of the 8-byte form, for the tools that build the catalogues: the
// direction (of any length; it is made a unit vector first) to the nearest
// packed form. When two components with integer part 0 have opposite signs the
// smaller one loses its fraction (bit 15 serves them all).
CPackedVector8 PackVector8(const Vec3 &direction);

// Field by field from and to a file's bytes.
CPackedVector8 ReadPackedVector8(const UInt8 *bytes, bool bigEndian);
void WritePackedVector8(const CPackedVector8 &p, UInt8 *bytes, bool bigEndian);
CPackedVector7 ReadPackedVector7(const UInt8 *bytes, bool bigEndian);
