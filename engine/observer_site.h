// Observer site: where a chart's observer stands. A place on the Earth's
// surface, a point in the solar system, or a point on a journey from the
// Sun around a chosen star and back.
#pragma once

#include <cstdint>

enum {
    SITE_SURFACE = 1,
    SITE_SOLAR_SYSTEM = 2,
    SITE_STARS = 3,
};

constexpr int32_t TRAVEL_FULL = 200000000;  // progress at home again

struct CObserverSite {
    char name[64];      // NUL-terminated, at most 63 characters
    int16_t kind;       // SITE_SURFACE, SITE_SOLAR_SYSTEM, SITE_STARS
    int16_t viewWord2;  // second viewpoint word: 1, never changed here
    int32_t longitude;  // microdegrees, east positive
    int32_t latitude;   // microdegrees
    int32_t elevation;
    int32_t zone;            // minutes, east positive
    int16_t viewBody;        // 0 Sun .. 9 Pluto
    int16_t viewMoon;        // index into the moon table (1 the Moon)
    int32_t viewLongitudeA;  // set A: ecliptic longitude, latitude around the Sun
    int32_t viewLatitudeA;
    double viewDistanceA;    // AU from the Sun
    int32_t viewLongitudeB;  // set B: offset around the view body
    int32_t viewLatitudeB;
    double viewDistanceB;    // AU from the view body
    int32_t starIndex;       // record of the bright-star table
    int32_t travelRatio;     // thousandths
    int32_t travelProgress;  // 0 .. 200000000
    int32_t starLongitude;   // the star's RA and Dec as seen from the observer
    int32_t starLatitude;
    double position[3];  // parsecs, equatorial: the star viewpoint's place
};

void InitObserverSite(CObserverSite &site);

void SiteSetName(CObserverSite &site, const char *text);
void SiteGetName(const CObserverSite &site, char *out);  // out holds 64 bytes
void SiteSetKind(CObserverSite &site, int16_t kind);
int16_t SiteGetKind(const CObserverSite &site);
bool SiteIsOnSurface(const CObserverSite &site);
bool SiteIsSolarSystemView(const CObserverSite &site);
bool SiteIsStarView(const CObserverSite &site);
void SiteSetLonLat(CObserverSite &site, int32_t lon, int32_t lat);
void SiteSetLonLatElevation(CObserverSite &site, int32_t lon, int32_t lat, int32_t elevation);
void SiteGetLonLat(const CObserverSite &site, int32_t &lon, int32_t &lat);
void SiteMoveLonLat(CObserverSite &site, int32_t dlon, int32_t dlat);
void SiteSetViewBodyAndMoon(CObserverSite &site, int16_t body, int16_t moon);
void SiteGetViewBodyAndMoon(const CObserverSite &site, int16_t &body, int16_t &moon);
int16_t SiteGetViewBody(const CObserverSite &site);
// The active view set: A when the view body is below 1, else B.
void SiteSetViewLongitude(CObserverSite &site, int32_t lon);
void SiteSetViewLatitude(CObserverSite &site, int32_t lat);
void SiteSetViewDistance(CObserverSite &site, double distance);
void SiteGetViewParams(const CObserverSite &site, int32_t &lon, int32_t &lat, double &distance);
void SiteSetStarIndex(CObserverSite &site, int32_t index);
int32_t SiteGetStarIndex(const CObserverSite &site);
void SiteSetTravelRatio(CObserverSite &site, int32_t ratio);
int32_t SiteGetTravelRatio(const CObserverSite &site);
void SiteSetTravelProgress(CObserverSite &site, int32_t progress);
int32_t SiteGetTravelProgress(const CObserverSite &site);
void SiteStepTravel(CObserverSite &site, int32_t step, int32_t direction);
bool SiteIsTravelling(const CObserverSite &site);
bool SiteComputeStarViewpoint(CObserverSite &site);
const double *SiteGetPosition(const CObserverSite &site);
double SiteGetDistance(const CObserverSite &site);

// A point of the journey ellipse: star at the origin, Sun at (0, -1);
// q the travel ratio / 1000, t the progress x 1e-8 in [0, 2].
void TransferOrbitPosition(double q, double t, double &x, double &y);

// The star table is the catalogue's; it hands the engine what a star
// viewpoint needs through this seam: the star's 8-byte packed vector (three
// components and the refinement word, in machine order) and its parallax
// field (1/40000 arcsecond). False when there is no such record.
using StarParallaxLookup = bool (*)(int32_t index, int16_t packed[4], int32_t &parallax);
void SetStarParallaxLookup(StarParallaxLookup lookup);
// The bright-table record of a new site's star (the program sets it once the
// table is loaded; -1, no star, until then).
void SetDefaultStarIndex(int32_t index);
