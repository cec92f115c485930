// Oppositions and greatest elongations refined from the solar-system model.
#include "reports/planet_event_refine.h"

#include <cmath>

#include "chart/chart_object.h"
#include "chart/sky_chart.h"
#include "chart/chart_visibility.h"
#include "engine/delta_t.h"
#include "engine/julian_time.h"
#include "engine/solar_system.h"

namespace {

constexpr double kDegrees = 57.29577951308232;

// The Sun's and the planet's geocentric vectors of date at a moment; the
// chart's own time and sky are put back by the caller's guard.
struct CPlaces {
    double sun[3], planet[3];
    double obliquity;
};

class CTimeGuard {
public:
    CTimeGuard(CSkyChart &c, int planet) : c_(c), own_(c.time), planet_(planet) {}
    ~CTimeGuard()
    {
        c_.time = own_;
        if (own_) ChartSetSiteAndRecompute(c_, planet_, 0);
    }
    CPlaces At(int planet, double jd)
    {
        scratch_ = *own_;
        TimeSetJulianDate(scratch_, jd);
        c_.time = &scratch_;
        CPlaces p;
        ChartSetSiteAndRecompute(c_, planet, 0);
        GeocentricPlaceOfDate(c_, 0, p.sun);
        GeocentricPlaceOfDate(c_, planet, p.planet);
        p.obliquity = c_.solarSystem->obliquity / kDegrees;
        return p;
    }

private:
    CSkyChart &c_;
    CJulianTime *own_;
    int planet_;
    CJulianTime scratch_{};
};

double EclipticLongitude(const double v[3], double obliquity)
{
    const double y = v[1] * std::cos(obliquity) + v[2] * std::sin(obliquity);
    return std::atan2(y, v[0]);
}

double Wrap180(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

double Angle(const double a[3], const double b[3])
{
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    const double cx = a[1] * b[2] - a[2] * b[1], cy = a[2] * b[0] - a[0] * b[2], cz = a[0] * b[1] - a[1] * b[0];
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot) * kDegrees;
}

}  // namespace

double EphemerisToUT(double jde) { return jde - DeltaT(int32_t(std::floor(jde))) / 86400.0; }

double RefineOpposition(CSkyChart &c, int planet, double guessUT)
{
    if (!c.time || !c.solarSystem) return guessUT;
    CTimeGuard guard(c, planet);
    auto offset = [&](double jd) {
        const CPlaces p = guard.At(planet, jd);
        return Wrap180((EclipticLongitude(p.planet, p.obliquity) - EclipticLongitude(p.sun, p.obliquity)) * kDegrees -
                       180.0);
    };
    // Secant steps on the longitude difference, which changes smoothly by
    // about a degree a day there; to a few seconds.
    double t0 = guessUT, t1 = guessUT + 0.25;
    double f0 = offset(t0), f1 = offset(t1);
    for (int i = 0; i < 20 && f1 != f0; ++i) {
        const double t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
        if (std::fabs(t2 - guessUT) > 10) break;  // no opposition near the guess
        t0 = t1;
        f0 = f1;
        t1 = t2;
        f1 = offset(t1);
        if (std::fabs(t1 - t0) < 2.0 / 86400) break;
    }
    return t1;
}

double RefineGreatestElongation(CSkyChart &c, int planet, double guessUT, double *angle)
{
    if (!c.time || !c.solarSystem) return guessUT;
    CTimeGuard guard(c, planet);
    auto elongation = [&](double jd) {
        const CPlaces p = guard.At(planet, jd);
        return Angle(p.sun, p.planet);
    };
    // Parabolas through three samples, closing in from days to a minute;
    // at each spacing until the vertex lies well inside it.
    double t = guessUT;
    for (double h : {1.0, 0.25, 0.05, 0.01, 0.002}) {
        for (int i = 0; i < 6; ++i) {
            const double a = elongation(t - h), b = elongation(t), d = elongation(t + h);
            const double curve = a - 2 * b + d;
            if (curve >= 0) break;  // not a maximum at this scale
            double step = 0.5 * h * (a - d) / curve;
            if (step > h) step = h;
            if (step < -h) step = -h;
            t += step;
            if (std::fabs(step) < 0.5 * h) break;
        }
    }
    if (angle) *angle = elongation(t);
    return t;
}
