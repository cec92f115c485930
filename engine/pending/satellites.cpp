// Satellites of the orbit table: loading a record's elements, the position
// at a date within the 60-day window, and the solar-system passes.

#include "engine/satellites.h"

#include <cmath>

#include "engine/angles.h"
#include "engine/orbit_record.h"
#include "engine/orbit_table.h"
#include "engine/sgp4.h"
#include "engine/solar_system.h"

double SatellitePositionAt(const COrbitRecord& record, double jd, CSphericalVector& entry)
{
    gSgp4Elements.meanMotion = record.n * SGP4_MINUTES_PER_REV_FACTOR;
    gSgp4Elements.eccentricity = record.e;
    gSgp4Elements.bstar = record.factor;
    gSgp4Elements.inclination = record.i;
    gSgp4Elements.node = record.node;
    gSgp4Elements.argPerigee = record.peri;
    gSgp4Elements.meanAnomaly = record.meanAnomaly;
    double tsince = PinDouble(jd - record.epoch, 0.0, 60.0) * 1440.0;
    double p[3], v[3];
    double r = Sgp4Propagate(tsince, p, v);
    entry.x = p[0];
    entry.y = p[1];
    entry.z = p[2];
    entry.radius = r;
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) * 382688.1;
}

int32_t LoadSatelliteElements(const COrbitRecord& record, double jd)
{
    gSgp4Elements.meanMotion = record.n * SGP4_MINUTES_PER_REV_FACTOR;
    gSgp4Elements.eccentricity = record.e;
    gSgp4Elements.bstar = record.factor;
    double days = jd - record.epoch;
    if (days < 0.0)
        return -1;
    if (days > 60.0)
        return 0;
    return RoundToLong(days) + 1;
}
