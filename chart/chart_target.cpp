// The chart's target and tracking.
#include "chart/chart_target.h"
#include "chart/telescope_role.h"

#include <cstring>

#include "catalog/hipparcos.h"
#include "catalog/object_names.h"
#include "catalog/object_positions.h"
#include "chart/object_places.h"
#include "chart/chart_bodies.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/projections.h"
#include "engine/orbit_table.h"
#include "engine/solar_system.h"
#include "engine/spacecraft.h"

namespace {

// Keeps the object a chart follows in its target record and turns it into a place and a name.
// ChartSetTarget writes kind, index and id, plus a name for orbit objects; ChartRevalidateTarget
// uses that name to find the id again once the orbit table has changed. ChartGetTargetPosition
// resolves the stored reference through ChartObjectRaDec and writes the place back to the record.
// The front-chart variants do nothing, or return false, when no chart is open.
constexpr int TARGET_NAME_LENGTH = 16;

void StoreName(CChartTarget &t, const char *name)
{
    // Clearing all 16 bytes first removes the tail of a longer earlier name. At most 15 characters
    // are copied, so the last byte stays 0 and ends the string.
    std::memset(t.bytes.data() + TARGET_NAME, 0, TARGET_NAME_LENGTH);
    if (name) std::strncpy(reinterpret_cast<char *>(t.bytes.data() + TARGET_NAME), name, TARGET_NAME_LENGTH - 1);
}

// The orbit types a target kind stands for.
int TypeMaskOfKind(int32_t kind)
{
    switch (kind) {
    case 6: return ORBIT_COMET;
    case 7: return ORBIT_ASTEROID | ORBIT_GROUP;
    case 8: return ORBIT_SATELLITE;
    case 9: return ORBIT_SPACECRAFT;
    default: return 0xFF;
    }
}

}  // namespace

// Places come in different frames, so each class has its own conversion: model positions go from
// the date to the chart's epoch, star records are converted directly, and the remaining classes
// are precessed from J2000. A missing model, record or index in range gives false.
bool ChartObjectRaDec(CSkyChart &c, int32_t objClass, int32_t catalog, int32_t index, int32_t &ra, int32_t &dec)
{
    ra = dec = 0;
    switch (objClass) {
    // The model's places are of date; the chart's are of its epoch.
    case 1:
        if (!c.solarSystem || index < 0 || index > BODY_SHADOW) return false;
        GetBodyRaDecMicro(*c.solarSystem, index, ra, dec);
        ChartRaDecFromDate(c, ra, dec);
        return true;
    case 2: return ChartMoonRaDec(c, index, ra, dec);
    case 4:
    case 6:
    case 7:
    case 8:
        if (!c.solarSystem || index < 0 || index >= int32_t(c.solarSystem->orbitObjects.size())) return false;
        GetOrbitObjectRaDec(*c.solarSystem, index, ra, dec);
        ChartRaDecFromDate(c, ra, dec);
        return true;
    case 9:
        if (!c.solarSystem || !GetSpacecraftPosition(*c.solarSystem, index, ra, dec)) return false;
        ChartRaDecFromDate(c, ra, dec);
        return true;
    case 24: {
        const CHippStarRecord *s = LoadHippStarRecord(index);
        if (!s) return false;
        StarRecordToRaDec(c, s->star, ra, dec);
        return true;
    }
    case 25: {
        const CStarRecord *s = ReadWH4Record(index);
        if (!s) return false;
        // Works on a copy, so the conversion does not depend on the reader's record staying
        // unchanged.
        const CStarRecord star = *s;
        StarRecordToRaDec(c, star, ra, dec);
        return true;
    }
    default:
        // Other catalogue objects: their J2000 place, carried to the chart's equinox.
        if (objClass < 20 || !GetObjectRaDecInView(c.solarSystem, objClass, catalog, index, ra, dec)) return false;
        PrecessRaDec(c, ra, dec);
        return true;
    }
}

void ChartSetTarget(CSkyChart &c, int32_t kind, int32_t index, int32_t id)
{
    if (!c.target) return;
    CChartTarget &t = *c.target;
    SetTargetWord(t, TARGET_KIND, uint32_t(kind));
    SetTargetWord(t, TARGET_INDEX, uint32_t(index));
    SetTargetWord(t, TARGET_ID, uint32_t(id));
    // The id is checked against the table before it is used as a slot number. Choosing an orbit
    // object also marks it as shown.
    if (kind >= 4 && kind <= 9 && id >= 0 && id < ORBIT_TABLE_SIZE) {
        StoreName(t, GetOrbitRecord(id)->name);
        SetOrbitShowFlags(id, true, ORBIT_SHOWN);
    } else {
        StoreName(t, nullptr);
        // Bit 0x1 of the body's display word is set and the other bits are kept: for id 3 the word
        // at offset 12 goes from its default 0x43002 to 0x43003.
        if (kind == 1 && id >= 0 && id <= 10) SetTargetWord(t, 4 * id, TargetWord(t, 4 * id) | 0x1);
    }
}

void SetFrontChartTarget(int32_t kind, int32_t index, int32_t id)
{
    if (CSkyChart *c = GetFrontChart()) ChartSetTarget(*c, kind, index, id);
}

void ChartGetTarget(const CSkyChart &c, int32_t &kind, int32_t &index, int32_t &id)
{
    kind = index = id = 0;
    if (!c.target) return;
    kind = TargetInt(*c.target, TARGET_KIND);
    index = TargetInt(*c.target, TARGET_INDEX);
    id = TargetInt(*c.target, TARGET_ID);
}

bool GetFrontChartTarget(int32_t &kind, int32_t &index, int32_t &id)
{
    CSkyChart *c = GetFrontChart();
    if (!c) return false;
    ChartGetTarget(*c, kind, index, id);
    return true;
}

void ChartSetTracking(CSkyChart &c, bool on)
{
    if (c.target) SetTargetWord(*c.target, TARGET_TRACKING, on ? 1u : uint32_t(-1));
}

bool ChartIsTracking(const CSkyChart &c) { return c.target && TargetInt(*c.target, TARGET_TRACKING) > 0; }

void ChartRevalidateTarget(CSkyChart &c)
{
    if (!c.target) return;
    CChartTarget &t = *c.target;
    const int32_t kind = TargetInt(t, TARGET_KIND);
    // Other kinds keep their target untouched; only kinds 4 to 7 are looked up by name.
    if (kind < 4 || kind > 7) return;
    char name[TARGET_NAME_LENGTH + 1] = {};
    std::memcpy(name, t.bytes.data() + TARGET_NAME, TARGET_NAME_LENGTH);
    name[TARGET_NAME_LENGTH - 1] = 0;
    const int mask = TypeMaskOfKind(kind);
    // An empty name matches nothing and goes straight to the fallback below.
    for (int i = 0; name[0] && i < ORBIT_TABLE_SIZE; ++i) {
        const COrbitRecord *r = GetOrbitRecord(i);
        if (r->excluded || !(r->type & mask)) continue;
        // Compares 15 characters, as many as StoreName keeps, so a longer table name still matches
        // its shortened copy. The first match wins.
        if (std::strncmp(r->name, name, TARGET_NAME_LENGTH - 1) == 0) {
            SetTargetWord(t, TARGET_ID, uint32_t(i));
            return;
        }
    }
    SetTargetWord(t, TARGET_KIND, 1);
    SetTargetWord(t, TARGET_INDEX, 0);
    SetTargetWord(t, TARGET_ID, 0);
    StoreName(t, nullptr);
}

void ValidateFrontChartLock()
{
    if (CSkyChart *c = GetFrontChart()) ChartRevalidateTarget(*c);
}

bool ChartGetTargetPosition(CSkyChart &c, int32_t &ra, int32_t &dec)
{
    if (!c.target) return false;
    bool found;
    // A connected telescope's position stands in for the target.
    if (GetTelescopeRole().position && GetTelescopeRole().position(ra, dec)) {
        found = true;
    } else {
        int32_t kind, index, id;
        ChartGetTarget(c, kind, index, id);
        // The target's index is passed as the catalogue and its id as the index within it; for a
        // body or orbit object the id alone selects it.
        found = ChartObjectRaDec(c, kind, index, id, ra, dec);
    }
    // A failed lookup leaves the last known place in the record. When the telescope supplied the
    // position, that is what gets stored.
    if (found) {
        SetTargetWord(*c.target, TARGET_LAST_RA, uint32_t(ra));
        SetTargetWord(*c.target, TARGET_LAST_DEC, uint32_t(dec));
    }
    return found;
}

void ChartGetTargetName(const CSkyChart &c, char *out)
{
    int32_t kind, index, id;
    ChartGetTarget(c, kind, index, id);
    GetObjectName(kind, index, id, out);
}
