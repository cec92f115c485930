// View geometry, scales and field.
#include "chart/view_geometry.h"

#include <cmath>

#include "chart/chart_epoch.h"
#include "chart/coordinate_systems.h"


// Stores the edges only. ComputeViewCentre must follow, since size, diagonal and centre are
// derived from them.
void SetViewRect(CSkyChart &c, const Rect &r)
{
    c.area = r;
    c.viewTop = r.top;
    c.viewLeft = r.left;
    c.viewBottom = r.bottom;
    c.viewRight = r.right;
}

void ComputeViewCentre(CSkyChart &c)
{
    c.viewWidth = c.viewRight - c.viewLeft;
    c.viewHeight = c.viewBottom - c.viewTop;
    c.viewDiagonal = IntHypot2(c.viewWidth, c.viewHeight);
    c.viewHcen = (c.viewLeft + c.viewRight) / 2;
    c.viewVcen = (c.viewTop + c.viewBottom) / 2;
}

void InitChartView(CSkyChart &c, const Rect &r)
{
    SetViewRect(c, r);
    ComputeViewCentre(c);
    // The scales must be set before SetChartField, which pins the one belonging to the new
    // projection and copies it to viewSkale. 3200000 lies within 200..4800000 and is kept.
    c.skale180 = c.viewSkale = 3200000;
    c.skale270 = 6400000;
    c.skale360 = 20000;
    c.skale450 = 28000;
    SetChartField(c, PROJ_ORTHOGRAPHIC);
    c.viewCoordinates = COORD_EQUATORIAL;
    c.obliquity = 23439291;
    UpdateObliquitySinCos(c);
    SetGalacticMatrix();
    SetChartPrecessionFromJ2000(c, J2000_EPOCH_TENTHS);
    SetCoordSystem(c, COORD_EQUATORIAL);
    // In microdegrees: right ascension 300 degrees, declination +40.
    SetChartCenterRADec(c, 300000000, 40000000);
    // The matrices need the centre and precession set above. The cull radii come last because they
    // use the field width, which depends on viewRskale from ComputeViewScales.
    ComputeViewMatrices(c);
    ComputeViewScales(c, false, false);
    ComputeViewCullRadii(c);
}

// Switches the projection with its limits and brings back the scale last used in it, as each
// projection keeps its own. Only viewSkale and the limits change here; ComputeViewScales must run
// afterwards for the pixel factors.
void SetChartField(CSkyChart &c, int16_t p)
{
    c.returnToMap = 0;
    if (p < 360) c.lastProjectionBelow360 = p;
    // The old value is brought to a multiple of 90 from 180 to 450, so an unset 0 is remembered as
    // 180.
    c.previousProjection = int16_t(PinLong(c.viewProjection / 90, 2, 5) * 90);
    c.viewProjection = p;
    int32_t *scale = &c.skale180;
    switch (p) {
    case PROJ_ORTHOGRAPHIC: c.visibilityHalfChord = 22650, c.viewSkmin = 200, c.viewSkmax = 4800000; break;
    case PROJ_AZIMUTHAL:
        c.visibilityHalfChord = 29564, c.viewSkmin = 200, c.viewSkmax = 8800000, scale = &c.skale270;
        break;
    case PROJ_MAP360:
        c.visibilityHalfChord = 32000, c.viewSkmin = 5333, c.viewSkmax = 32000, scale = &c.skale360;
        break;
    case PROJ_SINUSOIDAL:
        c.visibilityHalfChord = 32000, c.viewSkmin = 32000, c.viewSkmax = 32000;
        // This case returns before the pinning below, so skale450 is taken as stored.
        c.viewSkale = c.skale450;
        return;
    default: c.visibilityHalfChord = 22650, c.viewSkmin = 40000, c.viewSkmax = 4000000; break;
    }
    *scale = PinLong(*scale, c.viewSkmin, c.viewSkmax);
    c.viewSkale = *scale;
}

int16_t GetProjection(const CSkyChart &c) { return c.viewProjection; }

void ComputeViewScales(CSkyChart &c, bool flipH, bool flipV)
{
    // An empty view counts as one pixel, so that none of the divisions below is by zero.
    const int32_t S = c.viewSkale, W = c.viewWidth > 0 ? c.viewWidth : 1, H = c.viewHeight > 0 ? c.viewHeight : 1;
    const double D = c.viewDiagonal > 0 ? c.viewDiagonal : 1;
    const int sH = flipH ? -1 : 1, sV = flipV ? -1 : 1;
    switch (c.viewProjection) {
    case PROJ_ORTHOGRAPHIC:
    case PROJ_AZIMUTHAL:
        if (c.viewProjection == PROJ_ORTHOGRAPHIC) c.skale180 = S;
        else c.skale270 = S;
        // Scale is relative to a diagonal of 800 pixels, so the same S shows the same field in a
        // view of another size. With D = 1000 and S = 3200000, viewRskale is 2560000 and the
        // orthographic sky radius 1.024e9 / 2560000 = 400 pixels.
        c.viewRskale = RoundToLong(800.0 / D * S);
        // Rounding could give 0, and the sky radius is divided by this value.
        if (c.viewRskale < 1) c.viewRskale = 1;
        c.viewRskale2 = c.viewRskale / 2;
        c.viewHskale = sH * c.viewRskale;
        c.viewVskale = sV * c.viewRskale;
        c.hFactor = c.viewHskale, c.vFactor = c.viewVskale;
        c.hFactor16 = c.hFactor * 0.0625, c.vFactor16 = c.vFactor * 0.0625;
        c.viewSkyRadius = RoundToLong((c.viewProjection == PROJ_ORTHOGRAPHIC ? 1.024e9 : 1892105283.0) / c.viewRskale);
        break;
    case PROJ_MAP360:
        c.skale360 = S;
        // At S = viewSkmax the whole map fits the view, and a smaller S enlarges it. With W = 800,
        // viewSkmax = 32000 and S = 16000 the circle takes 1600 pixels, so hFactor is 225
        // thousandths of a degree per pixel.
        c.pixelsPer360 = RoundToLong(double(W) * c.viewSkmax / S);
        c.pixelsPer180 = RoundToLong(double(H) * c.viewSkmax / S);
        c.mapLeftEdge = c.viewLeft;
        c.mapRightEdge = c.viewLeft + c.pixelsPer360;
        c.hFactor = sH * 360000.0 / c.pixelsPer360;
        c.vFactor = sV * 180000.0 / c.pixelsPer180;
        c.viewHskale = RoundToLong(c.hFactor);
        c.viewVskale = RoundToLong(c.vFactor);
        c.hFactor16 = c.hFactor * 0.0625, c.vFactor16 = c.vFactor * 0.0625;
        c.viewSkyRadius = c.pixelsPer360 / 2;
        break;
    default:
        c.skale450 = S;
        c.pixelsPer360 = W;
        c.viewHskale = sH * RoundToLong(360000.0 / W);
        c.viewVskale = sV * RoundToLong(180000.0 / H);
        // A view wide enough to round the quotient to 0 would lose its scale and its mirroring, so
        // one unit with the right sign is kept.
        if (c.viewHskale == 0) c.viewHskale = sH;
        if (c.viewVskale == 0) c.viewVskale = sV;
        c.hFactor = c.viewHskale, c.vFactor = c.viewVskale;
        c.hFactor16 = c.hFactor * 0.0625, c.vFactor16 = c.vFactor * 0.0625;
        c.viewSkyRadius = W / 2;
        break;
    }
}

void ComputeViewMatrices(CSkyChart &c)
{
    switch (c.viewCoordinates) {
    case COORD_ALTAZIMUTH: {
        // The horizon view turns the equator of date: chart-epoch directions
        // reach it through the chart's precession to the date.
        Mat16 m;
        Mat3 d;
        HorizonViewMatrixFromMicro(c.viewAzmcen, c.viewAltcen, c.LST, c.viewLatitude, m, d);
        MatrixMultiply(d, c.epochToDate, c.viewMatrix1D);
        // The helper for the horizon yields no integer matrix for the combined rotation, so it is
        // made here from the floating one, with 32000 standing for 1.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) c.viewMatrix1[i][j] = int16_t(RoundToLong(c.viewMatrix1D[i][j] * 32000.0));
        break;
    }
    case COORD_ECLIPTIC:
        EclipticViewMatrixFromMicro(c.viewEloncen, c.viewElatcen, c.obliquity, c.viewMatrix1, c.viewMatrix1D);
        break;
    case COORD_GALACTIC:
        GalacticViewMatrixFromMicro(c.viewGloncen, c.viewGlatcen, c.viewMatrix1, c.viewMatrix1D);
        break;
    default: RotationMatrixFromMicro(c.viewRacen, c.viewDecen, c.viewMatrix1, c.viewMatrix1D); break;
    }
    // The second pair puts the precession in front of the view rotation, so the precession
    // matrices must be up to date before this runs.
    IntMatrixMultiply(c.viewMatrix1, c.precessMatrix, c.viewMatrix2);
    MatrixMultiply(c.viewMatrix1D, c.precessMatrixD, c.viewMatrix2D);
    // These point into this same chart. A member-by-member copy would still lead to the source's
    // matrices until this function runs on the copy.
    c.activeMatrix = &c.viewMatrix1;
    c.activeMatrixD = &c.viewMatrix1D;
}

// Works out how far from the centre objects can still matter, as squared half chords on a sphere
// of radius 32000, so that tests can compare squares without a root. ComputeViewScales must have
// run, since the field width is read from its results.
void ComputeViewCullRadii(CSkyChart &c)
{
    c.viewCen1 = IntVectorFromMilli(c.viewRacen / 1000, c.viewDecen / 1000);
    c.viewCen2 = UnprecessVectorInt(c, c.viewCen1);
    // The flat maps get new centre vectors only; their radii stay as they were.
    if (c.viewProjection != PROJ_ORTHOGRAPHIC && c.viewProjection != PROJ_AZIMUTHAL) return;
    // Above half the largest scale the fixed half chord of the projection serves for all margins.
    if (c.viewSkale > c.viewSkmax / 2) {
        const int32_t h = c.visibilityHalfChord, sq = h * h;
        c.cullHalfChord = h;
        c.radii.base = c.radii.margin20 = c.radii.margin4 = c.radii.margin9 = c.radii.margin5 = c.radii.margin1 = sq;
        c.radii.boundary = int32_t(sq * 1.06);
        c.radii.grid = int32_t(sq * 1.12);
        return;
    }
    // Halved once for the radius of the field and again because a half chord is the sine of half
    // the angle. A margin m therefore widens the radius by 2m degrees: a field of 40 gives x = 10,
    // and margin5 is the square of sin 15 x 32000 = 8282.
    const double x = GetChartFieldWidth(c, c.viewDiagonal + 8) * 0.5 * 0.5;
    auto s = [x](double m) { return SinDegrees(x + m) * 32000.0; };
    auto sq = [](int32_t r) { return r * r; };
    c.cullHalfChord = RoundToLong(s(0.02));
    c.radii.base = RoundToLong(s(0.02) * s(0.02));
    c.radii.margin4 = sq(RoundToLong(s(4)));
    c.radii.margin20 = sq(RoundToLong(s(20)));
    c.radii.grid = c.radii.margin20;
    // No overflow: a square is at most 32000 x 32000 = 1024000000, and 1.12 times that still fits
    // 32 bits.
    c.radii.boundary = int32_t(c.radii.margin20 * 1.12);
    c.radii.margin9 = sq(RoundToLong(s(9)));
    c.radii.margin5 = sq(RoundToLong(s(5)));
    c.radii.margin1 = sq(RoundToLong(s(1)));
}

void RefreshChartView(CSkyChart &c)
{
    RefreshChartSiderealTime(c);
    ComputeHorizonMatrix(c);
    // As the sky turns, only one description of the centre can stand still. With the option bit
    // set, azimuth and altitude are held and the right ascension follows; otherwise, or without
    // options, the equatorial centre is held and the horizon values follow.
    if (c.viewCoordinates == COORD_ALTAZIMUTH) {
        if (c.options && (OptionWord(*c.options, OPT_VIEW) & 0x4))
            SetChartCenterInSystem(c, c.viewAzmcen, c.viewAltcen);
        else SetChartCenterRADec(c, c.viewRacen, c.viewDecen);
    }
}

// Brings all derived view data up to date, in order of dependence: precession, sidereal time and
// centre, matrices, scales, cull radii. Changes of centre, system or zoom only store settings and
// need this before the next drawing.
void PrepareChartView(CSkyChart &c)
{
    UpdateChartPrecession(c);
    RefreshChartView(c);
    ComputeViewMatrices(c);
    uint32_t invert = c.options ? OptionWord(*c.options, OPT_INVERT) : 0;
    ComputeViewScales(c, invert & 0x2, invert & 0x4);
    ComputeViewCullRadii(c);
}

void SetChartCenterRADec(CSkyChart &c, int32_t ra, int32_t dec)
{
    c.previousRacen = c.viewRacen;
    c.previousDecen = c.viewDecen;
    c.viewRacen = ra;
    c.viewDecen = dec;
    RADecToAltAz(c, ra, dec, c.viewAzmcen, c.viewAltcen);
    RADecToEcliptic(c, ra, dec, c.viewEloncen, c.viewElatcen);
    RADecToGalactic(c, ra, dec, c.viewGloncen, c.viewGlatcen);
    int32_t lon, lat;
    // Read back after the conversions above, so the map centre is in the chart's current system,
    // here in thousandths of a degree.
    GetChartCenterInSystem(c, lon, lat);
    c.viewAcen360 = c.mapCentreLon = RoundToLong(lon * 0.001);
    c.viewBcen360 = c.mapCentreLat = RoundToLong(lat * 0.001);
}

// Sets the centre in the current system and its equatorial equivalent. The given pair is stored
// untouched instead of being converted there and back, which could shift it by rounding. Centres
// in the remaining systems stay old until SetChartCenterRADec runs.
void SetChartCenterInSystem(CSkyChart &c, int32_t lon, int32_t lat)
{
    int32_t ra = lon, dec = lat;
    switch (c.viewCoordinates) {
    case COORD_ALTAZIMUTH:
        AltAzToRADec(c, lon, lat, ra, dec);
        c.viewAzmcen = lon, c.viewAltcen = lat;
        break;
    case COORD_ECLIPTIC:
        EclipticToRADec(c, lon, lat, ra, dec);
        c.viewEloncen = lon, c.viewElatcen = lat;
        break;
    case COORD_GALACTIC:
        GalacticToRADec(c, lon, lat, ra, dec);
        c.viewGloncen = lon, c.viewGlatcen = lat;
        break;
    default: break;
    }
    c.viewAcen360 = c.mapCentreLon = lon / 1000;
    c.viewBcen360 = c.mapCentreLat = lat / 1000;
    c.previousRacen = c.viewRacen;
    c.previousDecen = c.viewDecen;
    c.viewRacen = ra;
    c.viewDecen = dec;
}

void GetChartCenterRADec(const CSkyChart &c, int32_t &ra, int32_t &dec)
{
    ra = c.viewRacen;
    dec = c.viewDecen;
}

void GetChartCenterInSystem(const CSkyChart &c, int32_t &lon, int32_t &lat)
{
    switch (c.viewCoordinates) {
    case COORD_ALTAZIMUTH: lon = c.viewAzmcen, lat = c.viewAltcen; break;
    case COORD_ECLIPTIC: lon = c.viewEloncen, lat = c.viewElatcen; break;
    case COORD_GALACTIC: lon = c.viewGloncen, lat = c.viewGlatcen; break;
    default: lon = c.viewRacen, lat = c.viewDecen; break;
    }
}

void SetCoordSystem(CSkyChart &c, int16_t system)
{
    c.viewCoordinates = system;
    // Setting the same centre again refreshes its coordinates in every system, which
    // SetChartCenterInSystem may have left behind, and moves the map centre to the new one.
    SetChartCenterRADec(c, c.viewRacen, c.viewDecen);
}

int16_t GetCoordSystem(const CSkyChart &c) { return c.viewCoordinates; }

void SuspendHorizonSystem(CSkyChart &c, int mode)
{
    if (c.viewCoordinates != COORD_ALTAZIMUTH) return;
    // Marks that the horizon system was really left, so ResumeHorizonSystem changes nothing on a
    // chart that was in another system. A second call in a row returns above and keeps the mark.
    c.suspendedSystem = 2;
    c.viewCoordinates = mode == 2 ? COORD_ECLIPTIC : COORD_EQUATORIAL;
}

void ResumeHorizonSystem(CSkyChart &c)
{
    if (c.suspendedSystem == 2) c.viewCoordinates = COORD_ALTAZIMUTH;
    c.suspendedSystem = 0;
}

void RememberEarthView(CSkyChart &c)
{
    c.earthView.saved = 1;
    c.earthView.system = c.viewCoordinates;
    GetChartCenterInSystem(c, c.earthView.lon, c.earthView.lat);
    // Measured over the view's width, the same measure ZoomToField takes, so the restored zoom
    // matches.
    c.earthView.field = GetChartFieldWidth(c, c.viewWidth);
}

bool RestoreEarthView(CSkyChart &c)
{
    if (!c.earthView.saved) return false;
    // The saved view serves once, even when it is refused below. Its longitude and latitude mean
    // something only in the system they were taken in.
    c.earthView.saved = 0;
    if (c.earthView.system != c.viewCoordinates) return false;
    SetChartCenterInSystem(c, c.earthView.lon, c.earthView.lat);
    if (c.earthView.field > 0) ZoomToField(c, c.earthView.field);
    return true;
}

// Gives the angle in degrees that p pixels through the centre cover. The flat maps take a p
// greater than the view's height as a horizontal span and anything else as a vertical one.
double GetChartFieldWidth(const CSkyChart &c, int32_t p)
{
    switch (c.viewProjection) {
    case PROJ_SINUSOIDAL: return p > c.viewHeight ? 360.0 : 180.0;
    case PROJ_MAP360:
        return p > c.viewHeight ? RoundToLong(double(c.skale360) * 360 / c.viewSkmax)
                                : RoundToLong(double(c.skale360) * 180 / c.viewSkmax);
    case PROJ_AZIMUTHAL: {
        double t = double(p) * c.viewRskale / 1.024e9;
        // Once p spans the whole sky disc the field is the full 270 degrees; the second test also
        // keeps the argument of asin in range.
        if (c.viewSkyRadius <= p / 2 || t / 4 >= 1) return 270.0;
        return 4 * std::asin(t / 4) * 57.29577951308232;
    }
    default: {
        double t = double(p) * c.viewRskale / 1.024e9;
        if (c.viewSkyRadius <= p / 2 || t / 2 > 1) return 180.0;
        // Undoes the chord projection: with viewRskale 2560000, 200 pixels give t = 0.5 and a
        // field of about 29 degrees.
        return 2 * std::asin(t / 2) * 57.29577951308232;
    }
    }
}

// Picks the projection that can show f degrees across the view's width and sets its scale; returns
// 0 when the view already shows the whole sky. Only the scale is stored, so the pixel factors must
// be recomputed afterwards.
int ZoomToField(CSkyChart &c, double f)
{
    const double D = c.viewDiagonal, W = c.viewWidth > 0 ? c.viewWidth : 1;
    if (f >= 360.01) {
        if (c.viewProjection >= PROJ_SINUSOIDAL) return 0;
        SetChartField(c, PROJ_SINUSOIDAL);
        return 1;
    }
    if (f >= 270.01 && c.viewProjection != PROJ_MAP360) {
        SetChartField(c, PROJ_MAP360);
        c.skale360 = c.viewSkale = RoundToLong(c.viewSkmax * f / 360);
        return 1;
    }
    // A chart already on the 360 map stays there down to 60 degrees, although other projections
    // change to it only above 270. This keeps the projection from flipping while zooming in.
    if (f >= 59.9 && c.viewProjection == PROJ_MAP360) {
        c.skale360 = c.viewSkale = RoundToLong(c.viewSkmax * f / 360);
        return 1;
    }
    if (f < 180.01) {
        if (c.viewProjection > PROJ_AZIMUTHAL) SetChartField(c, c.lastProjectionBelow360);
    } else if (c.viewProjection != PROJ_AZIMUTHAL) {
        SetChartField(c, PROJ_AZIMUTHAL);
    }
    if (c.viewProjection == PROJ_AZIMUTHAL) {
        // Inverse of GetChartFieldWidth for the view's width; the factor 0.00125 is 1/800 and
        // undoes the diagonal rule of ComputeViewScales. The limits are those of the projection
        // just chosen, so the switch has to come first.
        int32_t scale = f < 269.99 ? PinLong(RoundToLong(D * (SinDegrees(f / 4) * 2.048e9 / (W * 0.5)) * 0.00125),
                                             c.viewSkmin, c.viewSkmax)
                                   : c.viewSkmax;
        c.skale270 = c.viewSkale = scale;
        return 1;
    }
    if (f >= 180.1) return 0;
    if (c.viewProjection != PROJ_ORTHOGRAPHIC) SetChartField(c, PROJ_ORTHOGRAPHIC);
    // With D = 1000, W = 800 and f = 60 this gives 0.5 x 1.024e9 / 400 = 1280000, times 1000 / 800
    // = 1600000, which reads back as 60 degrees.
    int32_t scale = f < 179.9 ? PinLong(RoundToLong(D * (SinDegrees(f / 2) * 1.024e9 / (W * 0.5)) * 0.00125),
                                        c.viewSkmin, c.viewSkmax)
                              : c.viewSkmax;
    c.skale180 = c.viewSkale = scale;
    return 1;
}

// A factor above 1 widens the field, since a larger scale shows more sky. Returns 0 at the limit
// in that direction, so the caller can tell that nothing changed.
int ZoomBy(CSkyChart &c, double factor)
{
    int32_t *own;
    switch (c.viewProjection) {
    case PROJ_ORTHOGRAPHIC: own = &c.skale180; break;
    case PROJ_AZIMUTHAL: own = &c.skale270; break;
    case PROJ_MAP360: own = &c.skale360; break;
    default: c.skale450 = c.viewSkale = c.viewSkmax; return 0;
    }
    const int32_t S = *own;
    if ((S == c.viewSkmax && factor > 1) || (S == c.viewSkmin && factor < 1)) return 0;
    *own = c.viewSkale = PinLong(RoundToLong(S * factor), c.viewSkmin, c.viewSkmax);
    return 1;
}

int ZoomOutFully(CSkyChart &c)
{
    if (c.viewProjection > PROJ_AZIMUTHAL) return ZoomToField(c, 360.0);
    // Both values stay just under the thresholds in ZoomToField, so the projection is kept and its
    // largest scale chosen.
    return ZoomToField(c, c.viewProjection == PROJ_AZIMUTHAL ? 270.0 : 180.0);
}

int ZoomInFully(CSkyChart &c)
{
    if (c.viewProjection < PROJ_MAP360) return ZoomToField(c, 1.0);
    // 360.0 is below the 360.01 limit, so from the sinusoidal view this step leads to the 360 map
    // at full extent.
    return ZoomToField(c, c.viewProjection == PROJ_MAP360 ? 60.0 : 360.0);
}

// The largest scale is the widest field, so this means zoomed out as far as the projection allows.
bool AtMaximumScale(const CSkyChart &c) { return c.viewSkale >= c.viewSkmax; }
bool AtMinimumScale(const CSkyChart &c) { return c.viewSkale <= c.viewSkmin; }

static int32_t PixelDistance(const CSkyChart &c, int32_t h, int32_t v)
{
    double dh = c.viewHcen - h, dv = c.viewVcen - v;
    return int32_t(std::sqrt(dh * dh + dv * dv));
}

bool PointInSky(const CSkyChart &c, Point p)
{
    if (c.viewProjection > PROJ_AZIMUTHAL) return true;
    return PixelDistance(c, p.h, p.v) < c.viewSkyRadius;
}

bool PointInSkyHV(const CSkyChart &c, int32_t h, int32_t v)
{
    if (c.viewProjection > PROJ_AZIMUTHAL) return true;
    // One pixel stricter than PointInSky: with a radius of 400 a distance of 399 passes there but
    // not here.
    return PixelDistance(c, h, v) + 1 < c.viewSkyRadius;
}

// Copies the settings that define a view, with the latitude, sidereal time and obliquity its
// centres depend on. The rectangle, matrices, pixel factors and cull radii of c are left alone and
// must be recomputed for its own size.
void CopyViewFrom(CSkyChart &c, const CSkyChart &p)
{
    c.viewCoordinates = p.viewCoordinates;
    c.viewProjection = p.viewProjection;
    c.viewLatitude = p.viewLatitude;
    c.LST = p.LST;
    c.obliquity = p.obliquity;
    c.viewSkale = p.viewSkale;
    c.skale180 = p.skale180, c.skale270 = p.skale270, c.skale360 = p.skale360, c.skale450 = p.skale450;
    c.viewSkmin = p.viewSkmin, c.viewSkmax = p.viewSkmax;
    c.visibilityHalfChord = p.visibilityHalfChord;
    c.viewRacen = p.viewRacen, c.viewDecen = p.viewDecen;
    c.viewAzmcen = p.viewAzmcen, c.viewAltcen = p.viewAltcen;
    c.viewEloncen = p.viewEloncen, c.viewElatcen = p.viewElatcen;
    c.viewGloncen = p.viewGloncen, c.viewGlatcen = p.viewGlatcen;
    c.viewAcen360 = p.viewAcen360, c.viewBcen360 = p.viewBcen360;
    c.mapCentreLon = p.mapCentreLon, c.mapCentreLat = p.mapCentreLat;
}
