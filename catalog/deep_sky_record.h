// The deep-sky record of NDAT 701 and WDS64.bin (40 bytes, little-endian
// except the designation offset of WDS64.bin, which is big-endian), the
// texts of NDAT 704 and DSAKA.bin, and the Messier and named-object index.
//
// The index depends on the data, so the builder makes it as the resource
// NIDX 701: 390 signed 16-bit entries, entry n (1..110) the NDAT 701
// record of Messier object n, entries from 200 the records of further
// named objects, 0 none.
#pragma once

#include "toolbox/mactypes.h"

#include <string>

constexpr size_t DEEP_SKY_RECORD_SIZE = 40;
constexpr size_t MESSIER_INDEX_ENTRIES = 390;
constexpr UInt8 DEEP_SKY_NO_ANGLE = 255;

struct CDeepSkyRecord {
    SInt16 vector[3] = {32000, 0, 0};  // J2000 unit vector x 32000
    UInt8 magnitude = 0;               // visual magnitude x 10
    UInt8 type = 0;                    // 0..31
    UInt8 name[15] = {};               // stored form: every byte negated
    UInt8 spare1 = 0;
    UInt8 spare2 = 0;
    UInt8 positionAngle = DEEP_SKY_NO_ANGLE;  // degrees
    UInt16 majorAxis = 0;                     // arcseconds
    UInt16 minorAxis = 0;                     // arcseconds, 0 none
    SInt16 radialVelocity = 0;                // km/s
    SInt32 distance = 0;                      // parsecs, 0 unknown
    SInt32 textOffset = 0;                    // into NDAT 704 or DSAKA.bin
};

// The name field's transformation: each byte negated (two's complement).
void StoreDeepSkyName(CDeepSkyRecord &r, const std::string &name);
std::string RestoreDeepSkyName(const CDeepSkyRecord &r);

// textBigEndian: true for WDS64.bin.
void EncodeDeepSkyRecord(const CDeepSkyRecord &r, UInt8 *p, bool textBigEndian);
CDeepSkyRecord DecodeDeepSkyRecord(const UInt8 *p, bool textBigEndian);
