// Chart options and target records: the two 1024-byte records every chart carries
// and saves, with the option words the layers read by their byte offset.
#pragma once

#include <array>
#include <cstdint>

// Words are 32-bit little-endian; the constellation-state bytes at 928 are bytes.
struct CChartOptions {
    std::array<uint8_t, 1024> bytes;
};

struct CChartTarget {
    std::array<uint8_t, 1024> bytes;
};

// Option word offsets the chart reads by name.
enum : int {
    OPT_LAYERS = 0,
    OPT_LAYERS_PENDING = 4,
    OPT_NATURAL_SKY = 8,
    OPT_VIEW = 12,
    OPT_HORIZON = 20,
    OPT_LABEL_DENSITY = 28,
    OPT_INVERT = 32,
    OPT_PRECESSION = 40,
    OPT_EPOCH = 44,
    OPT_PROPER_MOTION = 64,
    OPT_STAR_LIMITS = 80,
    OPT_STAR_OPTIONS = 96,
    OPT_STAR_SIZE_CURVE = 100,
    OPT_STAR_SIZE_FAINT = 104,
    OPT_STAR_SIZE_BRIGHT = 108,
    OPT_STAR_SATURATION = 112,
    OPT_STAR_LABELS = 120,
    // The star filters: bit 0x1 switches each on; spectral classes O, B, A, F,
    // G, K, M, C at bits 0x2..0x100, luminosity classes I..VI-VII at 0x2..0x40.
    OPT_STAR_SPECTRAL_FILTER = 124,
    OPT_STAR_LUMINOSITY_FILTER = 128,
    // Guide Star Catalog: object switches (0x1 shown, 0x2 stars, 0x4 non-stars,
    // 0x8 non-stars as dots), source (4 "HGSC", 3 "HC13"), largest zoom class.
    OPT_GSC_OPTIONS = 136,
    OPT_GSC_VERSION = 140,
    OPT_GSC_ANGLE = 144,
    OPT_VARIABLE_OPTIONS = 160,
    OPT_VARIABLE_MASK = 164,
    // Double stars: switches (0x2 below 60 degrees), separation limits (0.1"),
    // magnitude-difference limits (0.1 magnitude).
    OPT_DOUBLE_OPTIONS = 200,
    OPT_DOUBLE_SEPARATION = 216,
    OPT_DOUBLE_MAG_DIFFERENCE = 224,
    OPT_CONST_LINES = 240,
    // The Constellations dialog's group: the one last picked from its menu
    // (here at once), and the one kept when the dialog is closed with OK (924).
    OPT_CONST_GROUP_CHOSEN = 244,
    OPT_CONST_FIGURES = 248,
    OPT_CONST_AREA = 256,
    OPT_SECOND_BOUNDARIES = 264,
    OPT_CONST_LABELS = 272,
    OPT_AU_MESH = 304,
    // Reference lines: which are drawn (0x2 horizon, 0x10 celestial equator,
    // 0x20 ecliptic, 0x40 galactic equator, 0x80 precession path), their
    // style and the set of their labels.
    OPT_REFERENCE_LINES = 320,
    OPT_REFERENCE_STYLE = 324,
    OPT_REFERENCE_SET = 328,
    OPT_REFERENCE_POINTS = 336,
    OPT_OBSERVING_LIST = 360,
    OPT_USER_DATA = 368,
    OPT_USER_LABELS = 384,
    OPT_PICTURE_FRAMES = 392,
    OPT_MILKY_WAY = 400,
    OPT_MESSIER = 408,
    OPT_DEEPSKY_VISIBILITY = 440,
    OPT_DEEPSKY_DRAWING = 448,
    OPT_DEEPSKY_LABELS = 456,
    OPT_DEEPSKY_LIMITS = 460,
    // Non-zero while any body shows its name (planets) or its moons' names.
    OPT_PLANET_LABELS = 640,
    OPT_MOON_LABELS = 644,
    OPT_STAR_LABELS_SAVED = 736,
    OPT_CONST_GROUP = 924,
    OPT_CONSTELLATION_STATE = 928,
};

// Layer flag bits of the word at offset 0.
enum : uint32_t {
    LAYER_PLANETS = 0x1,
    LAYER_ORBIT_OBJECTS = 0x2,
    LAYER_STARS = 0x4,
    LAYER_CONST_LINES = 0x10,
    LAYER_CONST_FIGURES = 0x20,
    LAYER_CONST_BOUNDARIES = 0x40,
    LAYER_GRIDS = 0x80,
    LAYER_REFERENCE_LINES = 0x100,
    LAYER_GSC = 0x200,
    LAYER_VARIABLES = 0x400,
    LAYER_DOUBLES = 0x800,
    LAYER_MILKY_WAY = 0x1000,
    LAYER_MESSIER = 0x2000,
    LAYER_DEEP_SKY = 0x4000,
    LAYER_LABELS = 0x10000,
    LAYER_NATURAL_SKY = 0x40000,
    LAYER_COLOUR = 0x80000,
    LAYER_TELESCOPE = 0x400000,
};

// Target record words the chart reads by name (the solar-system model's own:
// engine/solar_system.h; the followed object's: chart_target.h).
enum : int {
    TARGET_BODY_FLAGS = 0,          // + 4 x body (11 the Earth's shadow): what is shown of it
    TARGET_ORBIT_COUNTS = 48,       // comets, asteroids, satellites, spacecraft shown: four words
    TARGET_MOON_ENLARGEMENT = 480,  // + 4 x planet: its moons' enlargement, percent
    TARGET_LABEL_SPACING = 560,     // + 4 x body: the spacing of its path's date labels
    TARGET_DROP_SPACING = 640,      // + 4 x body: the spacing of its path's drop lines
    TARGET_PATH_STORAGE = 848,      // 0x2: path points kept in equatorial coordinates
};

constexpr int32_t J2000_EPOCH_TENTHS = 24515450;

uint32_t RecordWord(const std::array<uint8_t, 1024> &r, int offset);
void SetRecordWord(std::array<uint8_t, 1024> &r, int offset, uint32_t value);

inline uint32_t OptionWord(const CChartOptions &o, int offset) { return RecordWord(o.bytes, offset); }
inline int32_t OptionInt(const CChartOptions &o, int offset) { return int32_t(RecordWord(o.bytes, offset)); }
inline void SetOptionWord(CChartOptions &o, int offset, uint32_t v) { SetRecordWord(o.bytes, offset, v); }
// The layer flag word and its working copy change together, so that the next
// toggle on the strip or the Display Panel starts from what is shown.
inline void SetLayerWord(CChartOptions &o, uint32_t v)
{
    SetOptionWord(o, OPT_LAYERS, v);
    SetOptionWord(o, OPT_LAYERS_PENDING, v);
}
inline uint32_t TargetWord(const CChartTarget &t, int offset) { return RecordWord(t.bytes, offset); }
inline int32_t TargetInt(const CChartTarget &t, int offset) { return int32_t(RecordWord(t.bytes, offset)); }
inline void SetTargetWord(CChartTarget &t, int offset, uint32_t v) { SetRecordWord(t.bytes, offset, v); }

// Clear the record and set the defaults.
void InitChartSettings(CChartOptions &options);
void InitChartSettings2(CChartTarget &target);

// Magnitude limit (1/100 mag) for a field in tenths of a degree from the
// three-word table at `offset` (80 stars, 460 deep-sky objects).
int32_t InterpolateLimitByField(const CChartOptions &options, int offset, int32_t field);
// Moves both words of the star limit table by +0.10 magnitude (-0.10 when
// `brighter`), each pinned to 1.00 .. 16.00.
void StepStarLimitTable(CChartOptions &options, bool brighter);
// The same on the front chart's options, then the front chart redrawn; the
// key modifier of the chart keys makes the step negative.
void StepMagnitudeLimit(bool brighter);
// The deep-sky limit table (offsets 460, 464) the same way, pinned to 2.00 .. 19.00.
void StepDeepSkyLimitTable(CChartOptions &options, bool brighter);
// The same on the front chart's options, then the front chart redrawn (the
// Display Panel's deep-sky limit button while it is held).
void StepDeepSkyLimit(bool brighter);
// The narrow-field star limit after the Guide Star Catalog layer (bit 0x200)
// was switched or its source changed: with the layer on, 12.60, 13.60 or 15.00
// for sources 2, 3 and 4 (others leave it); with it off, at most 12.00.
void AdjustStarLimitForGsc(CChartOptions &options);
