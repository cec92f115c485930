// Spacecraft.

#include "engine/spacecraft.h"

#include "engine/angles.h"
#include "engine/orbit_kepler.h"
#include "engine/orbit_table.h"
#include "engine/solar_system.h"

namespace {

// A leg's state at a given moment. Before and After differ because a craft can be shown waiting
// ahead of its leg, while one past its end gets no place from that leg.
enum class CLegPhase { Before, Inside, After };

// The start counts as inside and the end does not, so where one leg ends on the date the next
// begins, that instant belongs to the later leg alone. Stored dates are hundredths of a day:
// 245000050 stands for 2450000.50.
CLegPhase Phase(const COrbitRecord &r, double jd)
{
    if (jd < r.info64 * 0.01) return CLegPhase::Before;
    if (jd < r.info68 * 0.01) return CLegPhase::Inside;
    return CLegPhase::After;
}

}  // namespace

void ComputeSpacecraftPositions(CPlanetEphemeris &eph)
{
    double jd = eph.jday + eph.jtime / 86400.0;
    int count = CountOrbitRecords();
    // The vector buffer is sized apart from the orbit table, so the loop stops at the shorter of
    // the two.
    for (int i = 0; i < count && i < static_cast<int>(eph.orbitObjects.size()); ++i) {
        const COrbitRecord &r = *GetOrbitRecord(i);
        if (r.type != ORBIT_SPACECRAFT) continue;
        CSphericalVector &v = eph.orbitObjects[static_cast<size_t>(i)];
        CLegPhase phase = Phase(r, jd);
        // Outside these two cases the vector keeps its old contents, and ComputeSpacecraftRecords
        // must not read it. The waiting case copies bodies[3], so the Earth's vector has to be
        // computed first.
        if (phase == CLegPhase::Inside) ComputeOrbitPosition(r, jd, v);
        else if (phase == CLegPhase::Before && r.magnitude1 == 3) v = eph.bodies[3];
    }
}

// Needs the observer and the vectors from ComputeSpacecraftPositions for the same time. It repeats
// that function's phase test, so a vector is read only where one was written; other legs just get
// state 0.
void ComputeSpacecraftRecords(CSolarSystem &ss)
{
    double jd = ss.ephemeris.jday + ss.ephemeris.jtime / 86400.0;
    int count = CountOrbitRecords();
    const CSphericalVector &o = ss.observer;
    for (int i = 0; i < count && i < static_cast<int>(ss.orbitObjects.size()); ++i) {
        const COrbitRecord &r = *GetOrbitRecord(i);
        if (r.type != ORBIT_SPACECRAFT) continue;
        CBodyPosition &rec = ss.orbitObjects[static_cast<size_t>(i)];
        const CSphericalVector &v = ss.ephemeris.orbitObjects[static_cast<size_t>(i)];
        CLegPhase phase = Phase(r, jd);
        if (phase == CLegPhase::Inside || (phase == CLegPhase::Before && r.magnitude1 == 3)) {
            rec.bodyIndex = static_cast<int16_t>(i);
            SetApparentRecord(ss, rec, v.x - o.x, v.y - o.y, v.z - o.z);
            rec.state = phase == CLegPhase::Inside ? 1 : -1;
        } else {
            rec.state = 0;
        }
    }
}

bool GetSpacecraftPosition(const CSolarSystem &ss, int i, int32_t &ra, int32_t &dec)
{
    ra = dec = 0;
    if (i < 0 || i >= ORBIT_TABLE_SIZE) return false;
    // Any leg leads to the whole craft, since its legs share one number. The search then runs from
    // the start of the table, not from i.
    int16_t probe = GetOrbitRecord(i)->number;
    int count = CountOrbitRecords();
    for (int k = 0; k < count && k < static_cast<int>(ss.orbitObjects.size()); ++k) {
        const COrbitRecord &r = *GetOrbitRecord(k);
        if (r.type != ORBIT_SPACECRAFT || r.number != probe) continue;
        const CBodyPosition &rec = ss.orbitObjects[static_cast<size_t>(k)];
        if (rec.state == 0) continue;
        double lon, lat;
        VectorToRadians({rec.direction.x, rec.direction.y, rec.direction.z}, lon, lat);
        // Radians to millionths of a degree: a quarter turn, 1.5708, becomes 90000000.
        ra = RoundToLong(lon * 57295779.51308232);
        dec = RoundToLong(lat * 57295779.51308232);
        return true;
    }
    return false;
}
