// The orbit record: one entry of the orbit table (comets, asteroids,
// asteroid groups, Earth satellites, spacecraft segments). 192 bytes; the
// settings document block writes and reads it field by field (orbit_document).
#pragma once

#include <cstddef>
#include <cstdint>

enum {
    ORBIT_EMPTY = 0,
    ORBIT_COMET = 2,
    ORBIT_ASTEROID = 4,
    ORBIT_SATELLITE = 8,
    ORBIT_SPACECRAFT = 16,
    ORBIT_GROUP = 32,
};

enum {
    ORBIT_ELLIPTIC = 1,
    ORBIT_PARABOLIC = 2,
    ORBIT_HYPERBOLIC = 3,
};

enum {
    FORM_ASTEROID = 1,  // a, e, mean anomaly at an epoch
    FORM_COMET = 2,     // q, e, time of perihelion
    FORM_TWO_LINE = 3,  // two-line satellite elements
};

// Display flag word (offset 72).
enum {
    ORBIT_SHOWN = 0x1,
    ORBIT_SQUARES = 0x2,
    ORBIT_NAME = 0x4,
    ORBIT_PATH = 0x40,
    ORBIT_DATE_LABELS = 0x100,
    ORBIT_TAIL = 0x400,
};

constexpr int ORBIT_TABLE_SIZE = 256;
constexpr size_t ORBIT_RECORD_SIZE = 192;

struct COrbitRecord {
    char name[28];          // 0
    char designation[14];   // 28
    int16_t number;         // 42: asteroid number, group index, spacecraft number
    int16_t memberWord;     // 44: 7 once a group has built its member list
    uint8_t kind;           // 46: ORBIT_ELLIPTIC, _PARABOLIC, _HYPERBOLIC
    uint8_t type;           // 47: ORBIT_COMET ...
    uint8_t periodic;       // 48
    uint8_t form;           // 49: FORM_ASTEROID, FORM_COMET, FORM_TWO_LINE
    int16_t magnitude1;     // 50: H x 100; comet magnitude word; spacecraft start body
    int16_t magnitude2;     // 52: G x 100; comet magnitude word
    int16_t diameter;       // 54: 0.1 km
    int16_t spare[2];       // 56
    int32_t equinox;        // 60: Julian day number of the elements' equinox; satellites: revolution number
    int32_t info64;         // 64: asteroid number; satellite epoch year; spacecraft start (JD x 100)
    int32_t info68;         // 68: group member count; spacecraft end (JD x 100)
    uint16_t flags;         // 72: display flag word
    uint16_t labelSpacing;  // 74
    uint16_t tickSpacing;   // 76
    uint16_t tailLength;    // 78: 0.01 AU
    uint16_t tailSpread;    // 80: 0.1 degree
    uint16_t identifier;    // 82
    uint16_t color[3];      // 84: red, green, blue
    uint16_t pointCount;    // 90: run-time: points of the orbit polyline
    uint32_t listHandle;    // 92: run-time: non-zero while a polyline or member list exists
    uint32_t excluded;      // 96: run-time: removal at the next refresh
    uint32_t displayWord;   // 100
    double a;               // 104: semi-major axis (parabolic: q)
    double q;               // 112
    double n;               // 120: radians per day; satellites: revolutions per day
    double e;               // 128
    double factor;          // 136: sqrt|(1 + e) / (1 - e)|; satellites: B*
    double i;               // 144
    double node;            // 152
    double peri;            // 160: argument of perihelion (perigee)
    double meanAnomaly;     // 168
    double epoch;           // 176: Julian date
    double T;               // 184: perihelion (JD); satellites: epoch day of the year
};

static_assert(sizeof(COrbitRecord) == ORBIT_RECORD_SIZE, "orbit records are 192 bytes");
static_assert(offsetof(COrbitRecord, flags) == 72 && offsetof(COrbitRecord, a) == 104 &&
                  offsetof(COrbitRecord, T) == 184 && offsetof(COrbitRecord, listHandle) == 92,
              "orbit record layout");

// The built-in catalogue records (resource NDAT 991 comets, 981 asteroids),
// little-endian.
constexpr size_t COMET_ELEMENT_RECORD_SIZE = 80;
constexpr size_t ASTEROID_ELEMENT_RECORD_SIZE = 56;
constexpr int COMET_TABLE_COUNT = 1636;
constexpr int ASTEROID_TABLE_COUNT = 3400;

// NDAT 991, 80 bytes: name 0-27, designation 28-41, periodic flag 42,
// perihelion day x 10000 + fraction (1/10000 day) at 44 (i32), month 48 (i16),
// year 50 (i16), magnitude words 52, 54 (i16), q 1e-7 AU at 56, e 1e-8 at 60,
// argument of perihelion, node, inclination 1e-6 degree at 64, 68, 72 (i32).
struct CCometElementRecord {
    char name[28];
    char designation[14];
    uint8_t periodic;
    int32_t perihelionDay;
    int16_t month;
    int16_t year;
    int16_t magnitude1;
    int16_t magnitude2;
    int32_t q;
    int32_t e;
    int32_t peri;
    int32_t node;
    int32_t incl;
};

// NDAT 981, 56 bytes: name 0-16, number 18 (i16), diameter 0.1 km 20, H x 100
// 22, G x 100 24 (i16), mean anomaly, argument of perihelion, node,
// inclination 1e-6 degree at 32, 36, 40, 44, e 1e-8 at 48, a 1e-7 AU at 52
// (i32). Equinox J2000. Bytes 28-31 (i32) hold the elements' true epoch as
// a Modified Julian Date; 0 means the fixed epoch JD 2451700.5.
struct CAsteroidElementRecord {
    char name[17];
    int16_t number;
    int16_t diameter;
    int16_t H;
    int16_t G;
    int32_t meanAnomaly;
    int32_t peri;
    int32_t node;
    int32_t incl;
    int32_t e;
    int32_t a;
    int32_t epochMJD;  // 0: JD 2451700.5
};

// The epoch of an asteroid record's elements (Julian date).
double AsteroidElementEpoch(const CAsteroidElementRecord &a);

void DecodeCometElementRecord(const uint8_t *p, CCometElementRecord &out);
void EncodeCometElementRecord(const CCometElementRecord &r, uint8_t *p);
void DecodeAsteroidElementRecord(const uint8_t *p, CAsteroidElementRecord &out);
void EncodeAsteroidElementRecord(const CAsteroidElementRecord &r, uint8_t *p);

// The 192-byte record in a settings document, little-endian or big-endian.
void EncodeOrbitRecord(const COrbitRecord &r, uint8_t *p);
void DecodeOrbitRecord(const uint8_t *p, bool bigEndian, COrbitRecord &out);
