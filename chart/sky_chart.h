// The chart record: one per chart window. The view geometry and matrices, the
// per-render values, the window part, and pointers to the records that make the
// chart's sky (options, target, time, site, horizon, solar system).
#pragma once

#include <array>
#include <cstdint>

#include "chart/chart_options.h"
#include "chart/view_matrices.h"
#include "toolbox/mactypes.h"

struct CJulianTime;
struct CObserverSite;
struct CSolarSystem;
struct CHorizonProfile;

// Where a render draws its pixels: the offscreen world's own memory.
struct ChartPixels {
    uint32_t *base = nullptr;  // 32-bit xRGB pixels
    int32_t rowBytes = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Squared cull radii of the view (sky units, 32000 per unit vector).
struct ChartCullRadii {
    int32_t base = 0;
    int32_t margin20 = 0;
    int32_t margin4 = 0;
    int32_t margin9 = 0;
    int32_t margin5 = 0;
    int32_t margin1 = 0;
    int32_t boundary = 0;
    int32_t grid = 0;
};

struct CSkyChart {
    Rect area{};
    int16_t viewTop = 0, viewLeft = 0, viewBottom = 0, viewRight = 0;
    int32_t viewWidth = 0, viewHeight = 0;
    int32_t viewDiagonal = 0;
    int32_t viewHcen = 0, viewVcen = 0;
    int32_t fieldSize = 0;  // microdegrees across the diagonal, per render
    int16_t viewCoordinates = 1;
    int16_t suspendedSystem = 0;
    // The view on the Earth's surface kept while the observer is in space, for
    // the way back: its coordinate system, centre in it and field width (degrees).
    struct {
        int16_t saved = 0, system = 0;
        int32_t lon = 0, lat = 0;
        double field = 0;
    } earthView;
    int16_t viewProjection = 180;
    int16_t lastProjectionBelow360 = 180;
    int16_t previousProjection = 180;
    int16_t returnToMap = 0;
    int32_t viewLatitude = 0;
    int32_t LST = 0;
    int32_t obliquity = 23439291;
    double obliquitySin = 0, obliquityCos = 1;
    int32_t spareViewWord = 0;
    int32_t viewSkale = 3200000;
    int32_t skale180 = 3200000, skale270 = 6400000, skale360 = 20000, skale450 = 28000;
    int32_t viewSkmin = 200, viewSkmax = 4800000;
    int32_t viewRskale = 0, viewRskale2 = 0;
    int32_t viewHskale = 1, viewVskale = 1;
    int32_t viewSkyRadius = 0;
    double hFactor = 1, vFactor = 1, hFactor16 = 1, vFactor16 = 1;
    // J2000 to the chart epoch: J2000 itself until the chart sets its epoch.
    Mat16 precessMatrix{{{32000, 0, 0}, {0, 32000, 0}, {0, 0, 32000}}};
    Mat3 precessMatrixD{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    Mat16 viewMatrix1{}, viewMatrix2{};
    const Mat16 *activeMatrix = &viewMatrix1;
    Mat3 viewMatrix1D{}, viewMatrix2D{};
    const Mat3 *activeMatrixD = &viewMatrix1D;
    Mat3 horizonMatrix{};  // chart-epoch equator to the horizon (precession to date included)
    Mat3 epochToDate{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};  // chart-epoch equator to the equator of the chart's date
    Vec16 viewCen1{}, viewCen2{};
    const Vec16 *activeCentre = &viewCen1;
    int16_t j2000Active = 0;
    int32_t visibilityHalfChord = 22650;
    int32_t cullHalfChord = 22650;
    ChartCullRadii radii;
    int32_t viewRacen = 0, viewDecen = 0;
    int32_t previousRacen = 0, previousDecen = 0;
    int32_t viewAzmcen = 0, viewAltcen = 0;
    int32_t viewEloncen = 0, viewElatcen = 0;
    int32_t viewGloncen = 0, viewGlatcen = 0;
    int32_t viewAcen360 = 0, viewBcen360 = 0;
    int32_t mapCentreLon = 0, mapCentreLat = 0;  // the 450 map reads these
    int32_t mapLeftEdge = 0, mapRightEdge = 0, pixelsPer360 = 0, pixelsPer180 = 0;
    void *port = nullptr;
    char chartName[64]{};
    char printTitle[64]{};
    void *offscreen = nullptr;
    ChartPixels pixels;             // taken at the start of every render
    void *deviceContext = nullptr;  // the port the render draws into
    void (*drawHook)(CSkyChart *) = nullptr;
    Rect chartRect{};
    int32_t screenArea = 0;
    int16_t viewWidth16 = 0, viewHeight16 = 0, viewDiagonal16 = 0;
    int16_t fieldClass = 0;  // tenths of a degree
    int16_t outputKind = 1;
    int16_t offscreenDepth = 32;
    int16_t drawingDepth = 32;
    uint16_t outputScale = 1;
    int16_t offscreenRowBytes = 0;
    uint16_t usesSharedOffscreen = 0;
    int16_t offscreenWidth = 0, offscreenHeight = 0;
    Point clickPoint{};
    Vec16 clickVector{};
    int32_t sunAzimuth = 0, sunAltitude = 0;
    int32_t lastTrailH = 0, lastTrailV = 0;
    RGBColor skyColour{}, sunDiscColour{}, sunGlowColour{}, horizonGlowColour{}, horizonAreaColour{},
        secondHorizonColour{}, unconvertedSkyColour{};
    CChartOptions *options = nullptr;
    CChartTarget *target = nullptr;
    CChartOptions *ownOptions = nullptr;
    CChartTarget *ownTarget = nullptr;
    CJulianTime *time = nullptr;
    CJulianTime *searchTime = nullptr;
    CObserverSite *site = nullptr;
    CHorizonProfile *horizon = nullptr;
    CSolarSystem *solarSystem = nullptr;
    uint8_t *constellationState = nullptr;
    uint16_t colourScheme = 4;
    uint16_t naturalSkyActive = 0;
    int16_t skyBrightness = 0;
    uint16_t starLimit = 0;
    int16_t deepSkyLimit = 0;
    uint16_t starColourMode = 3;
    int16_t magnitudeDivisor = 100;
    int16_t sizeReduction = 0;
    int16_t brightSizeIndex = 0, faintSizeIndex = 31;
    int16_t starSaturation = 0;
    uint16_t sizeCurve = 200;
    uint16_t currentGrid = 0;
    uint16_t penState = 1;
    uint16_t labelDensity = 50;
    double pixelsPerDegree = 1;
    double properMotionFactor = 8.75;
    double eclipseDarkening = 0;
    // Window part.
    void *window = nullptr;
    void *vScroll = nullptr, *hScroll = nullptr;
    uint32_t activeFlag = 0;
    int32_t redrawReason = -1;
    uint32_t layoutFlags = 0;
    uint32_t dataBarFields = 0;
    Rect dataBarRect{};
};

// Projection values.
enum : int16_t { PROJ_ORTHOGRAPHIC = 180, PROJ_AZIMUTHAL = 270, PROJ_MAP360 = 360, PROJ_SINUSOIDAL = 450 };
// Coordinate systems.
enum : int16_t { COORD_EQUATORIAL = 1, COORD_ALTAZIMUTH = 2, COORD_ECLIPTIC = 3, COORD_GALACTIC = 4 };
