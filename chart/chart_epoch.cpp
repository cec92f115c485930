// The chart's epoch, precession and coordinate-set selection.
#include "chart/chart_epoch.h"

#include "chart/coordinate_systems.h"


// Keeps the chart's obliquity and its precession from J2000, and turns directions between J2000,
// the chart's epoch and the equator of its date. Epochs are Julian dates in tenths of a day, so
// J2000.0 is 24515450. UpdateChartPrecession picks the epoch and fills the matrices;
// UpdateChartDateMatrix reads them and so has to run afterwards, and the conversions to and from
// the date use its result.
void SetChartPrecessionFromJ2000(CSkyChart &c, int32_t epoch)
{
    PrecessionMatrix(J2000_EPOCH_TENTHS, epoch, c.precessMatrix, c.precessMatrixD);
}

Vec16 PrecessVectorInt(const CSkyChart &c, const Vec16 &v) { return IntMatrixApply(c.precessMatrix, v); }
Vec3 PrecessVector(const CSkyChart &c, const Vec3 &v) { return MatrixApply(c.precessMatrixD, v); }
Vec16 UnprecessVectorInt(const CSkyChart &c, const Vec16 &v) { return IntMatrixTransposeApply(c.precessMatrix, v); }

void PrecessRaDec(const CSkyChart &c, int32_t &ra, int32_t &dec)
{
    Vec3 v = PrecessVector(c, VectorFromMicro(ra, dec));
    VectorToMicro(v, ra, dec);
}

void UpdateChartObliquity(CSkyChart &c)
{
    c.obliquity = ObliquityOfDate(ChartJulianDate(c));
    UpdateObliquitySinCos(c);
}

void UpdateChartPrecession(CSkyChart &c)
{
    UpdateChartObliquity(c);
    if (!c.options) {
        SetChartPrecessionFromJ2000(c, J2000_EPOCH_TENTHS);
        return;
    }
    if (!(OptionWord(*c.options, OPT_PRECESSION) & 0x1)) {
        SetChartPrecessionFromJ2000(c, OptionInt(*c.options, OPT_EPOCH));
    } else {
        int32_t epoch = RoundToLong(ChartJulianDate(c) * 10.0);
        SetChartPrecessionFromJ2000(c, epoch);
        // Written back so that ChartEpochYear and SelectChartCoordinateSet see the epoch the
        // matrices were made for.
        SetOptionWord(*c.options, OPT_EPOCH, uint32_t(epoch));
    }
}

double ChartEpochYear(const CSkyChart &c)
{
    const int32_t epoch = c.options ? OptionInt(*c.options, OPT_EPOCH) : J2000_EPOCH_TENTHS;
    // An epoch of 24698075 is 18262.5 days after J2000.0, which gives 2050.0.
    return 2000.0 + (epoch / 10.0 - 2451545.0) / 365.25;
}

void SelectChartCoordinateSet(CSkyChart &c, bool useJ2000)
{
    // With the epoch at J2000 the first set already serves, so j2000Active stays 0 even when J2000
    // is asked for.
    bool j2000Epoch = !c.options || OptionInt(*c.options, OPT_EPOCH) == J2000_EPOCH_TENTHS;
    if (useJ2000 && !j2000Epoch) {
        c.activeMatrix = &c.viewMatrix2;
        c.activeMatrixD = &c.viewMatrix2D;
        c.activeCentre = &c.viewCen2;
        c.j2000Active = 1;
    } else {
        c.activeMatrix = &c.viewMatrix1;
        c.activeMatrixD = &c.viewMatrix1D;
        c.activeCentre = &c.viewCen1;
        c.j2000Active = 0;
    }
}

void UpdateChartDateMatrix(CSkyChart &c)
{
    // J2000 to the date, after the chart epoch back to J2000: a star's place
    // of date is then the same whatever the chart epoch.
    Mat3 toDate, back;
    PrecessionMatrixJD(2451545.0, ChartJulianDate(c), toDate);
    // The transpose of a rotation is its inverse, so this leads from the chart epoch back to
    // J2000.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) back[i][j] = c.precessMatrixD[j][i];
    MatrixMultiply(toDate, back, c.epochToDate);
}

Vec3 ChartFromDate(const CSkyChart &c, const Vec3 &ofDate) { return MatrixTransposeApply(c.epochToDate, ofDate); }
Vec3 DateFromChart(const CSkyChart &c, const Vec3 &atEpoch) { return MatrixApply(c.epochToDate, atEpoch); }

void ChartRaDecFromDate(const CSkyChart &c, int32_t &ra, int32_t &dec)
{
    VectorToMicro(ChartFromDate(c, VectorFromMicro(ra, dec)), ra, dec);
}

void DateRaDecFromChart(const CSkyChart &c, int32_t &ra, int32_t &dec)
{
    VectorToMicro(DateFromChart(c, VectorFromMicro(ra, dec)), ra, dec);
}
