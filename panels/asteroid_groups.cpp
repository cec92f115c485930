// The asteroid and comet groups of the comets and asteroids dialog.
#include "panels/asteroid_groups.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "catalog/catalog_reads.h"
#include "engine/orbit_table.h"
#include "toolbox/mactypes.h"
#include "toolbox/record_bytes.h"

namespace {

constexpr double kRadiansToDegrees = 57.29577951308232;

// The comet table's groups when the table comes without its row index:
// the rows the original table had.
constexpr int kDefaultCometFirsts[5] = {0, 348, 795, 1147, 1636};

std::string Trimmed(const char *s, size_t size)
{
    size_t n = strnlen(s, size);
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s, n);
}

std::string Format(const char *format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Degrees(const char *label, double degrees) { return label + Format("%.3f \xA1", degrees); }

void FillAngles(CObjectInfoLines &lines, double e, double inclination, double node)
{
    lines.right[1] = "Eccentricity:   " + Format("%.4f", e);
    lines.left[2] = Degrees("Inclination:   ", inclination);
    lines.right[2] = Degrees("Ascending Node: ", node);
}

std::string NumberText(int number)
{
    return number >= 1 ? "Asteroid Number: " + std::to_string(number) : std::string("Asteroid Number: none");
}

}  // namespace

double AsteroidMeanLongitude(const CAsteroidElementRecord &r)
{
    const double L = std::fmod((double(r.node) + double(r.peri) + double(r.meanAnomaly)) * 1e-6, 360.0);
    return L < 0 ? L + 360.0 : L;
}

bool ClassifyAsteroidGroup(int group, const CAsteroidElementRecord &r)
{
    const double a = r.a * 1e-7, e = r.e * 1e-8, i = r.incl * 1e-6;
    const double q = a * (1.0 - e), Q = a * (1.0 + e), D = r.diameter * 0.1;
    const int N = uint16_t(r.number);
    // The Trojan band: Jupiter's semi-major axis 5.203 AU within 0.1 AU.
    const bool trojanBand = a >= 5.203 - 0.1 && a <= 5.203 + 0.1 && i <= 16.0;
    switch (group) {
    case 1: return N >= 1 && N <= 500;
    case 2: return D >= 100.0;
    case 4: return e > 0.75;
    case 5: return i >= 45.0;
    case 7: return q < 0.467;
    case 8: return q < 0.728;
    case 9: return a < 1.0 && Q > 0.983;
    case 10: return a >= 1.0 && q < 1.017;
    case 11: return q > 1.017 && q < 1.3;
    case 12: return Q >= 1.3 && q <= 1.6667 && N >= 1 && N <= 14788;
    case 14: return a >= 3.87 && a <= 4.07;
    // L4 leads Jupiter by about 60 degrees and L5 trails it: the band is cut
    // at 50 and 170 degrees, each boundary belonging to the eastern side only,
    // so that no asteroid is both an East and a West Trojan.
    case 15: {
        const double L = AsteroidMeanLongitude(r);
        return trojanBand && L >= 50.0 && L < 170.0;
    }
    case 16: {
        const double L = AsteroidMeanLongitude(r);
        return trojanBand && (L < 50.0 || L >= 170.0);
    }
    case 17: return q > 5.455;
    case 19: return q > 10.069;
    case 20: return q > 20.089;
    case 21: return q > 30.317;
    default: return q > 2.0 && q < 4.0;
    }
}

bool ClassifyAsteroidTableEntry(int group, int tableIndex)
{
    CAsteroidElementRecord r;
    return GetAsteroidElementRecord(tableIndex, r) && ClassifyAsteroidGroup(group, r);
}

void CometGroupRange(int group, int &first, int &count)
{
    first = count = 0;
    if (group < kFirstCometGroup || group > kLastCatalogueGroup) return;
    const int k = group - kFirstCometGroup;
    int firsts[5];
    const bool indexed = ResourceTableCount(FOUR_CHAR_CODE("NIDX"), 991, 2) >= 5;
    for (int j = 0; j < 5; ++j) {
        const UInt8 *p = indexed ? ResourceTableRecord(FOUR_CHAR_CODE("NIDX"), 991, 2, j) : nullptr;
        firsts[j] = p ? GetLES16(p) : kDefaultCometFirsts[j];
    }
    const int rows = CometTableCount();
    auto pin = [rows](int v) { return v < 0 ? 0 : v > rows ? rows : v; };
    first = pin(firsts[k]);
    const int end = pin(firsts[k + 1]);
    count = end > first ? end - first : 0;
}

std::vector<int> CatalogueGroupRecords(int group)
{
    std::vector<int> records;
    if (group >= kFirstCometGroup) {
        int first = 0, count = 0;
        CometGroupRange(group, first, count);
        for (int n = 0; n < count; ++n) records.push_back(first + n);
        return records;
    }
    CAsteroidElementRecord r;
    for (int i = 0; GetAsteroidElementRecord(i, r); ++i)
        if (ClassifyAsteroidGroup(group, r)) records.push_back(i);
    return records;
}

std::string CatalogueRowText(int group, int record)
{
    char text[96];
    if (group >= kFirstCometGroup) {
        CCometElementRecord c;
        if (!GetCometElementRecord(record, c)) return {};
        std::snprintf(text, sizeof text, "%-27s %14s", Trimmed(c.name, sizeof c.name).c_str(),
                      Trimmed(c.designation, sizeof c.designation).c_str());
        return text;
    }
    CAsteroidElementRecord a;
    if (!GetAsteroidElementRecord(record, a)) return {};
    std::snprintf(text, sizeof text, "%-16s a=%-5.2f au  e=%-5.3f", Trimmed(a.name, sizeof a.name).c_str(), a.a * 1e-7,
                  a.e * 1e-8);
    return text;
}

std::string CurrentObjectRowText(const COrbitRecord &r)
{
    const std::string name = Trimmed(r.name, sizeof r.name);
    switch (r.type) {
    case ORBIT_COMET: return "Comet: " + name + "   " + Trimmed(r.designation, sizeof r.designation);
    case ORBIT_ASTEROID: return "Asteroid: " + name;
    case ORBIT_GROUP: return "Asteroid Group:  " + name;
    default: return {};
    }
}

CObjectInfoLines CatalogueObjectInfo(int group, int record)
{
    CObjectInfoLines lines;
    if (group >= kFirstCometGroup) {
        CCometElementRecord c;
        if (!GetCometElementRecord(record, c)) return lines;
        lines.left[0] =
            "Comet:  " + Trimmed(c.name, sizeof c.name) + "    " + Trimmed(c.designation, sizeof c.designation);
        lines.left[1] = "Perihelion distance: " + Format("%.4f", c.q * 1e-7) + " au";
        FillAngles(lines, c.e * 1e-8, c.incl * 1e-6, c.node * 1e-6);
        return lines;
    }
    CAsteroidElementRecord a;
    if (!GetAsteroidElementRecord(record, a)) return lines;
    lines.left[0] = "Asteroid:  " + Trimmed(a.name, sizeof a.name);
    lines.right[0] = NumberText(uint16_t(a.number));
    lines.left[1] = "Semi-major axis: " + Format("%.3f", a.a * 1e-7) + " au";
    FillAngles(lines, a.e * 1e-8, a.incl * 1e-6, a.node * 1e-6);
    return lines;
}

CObjectInfoLines CurrentObjectInfo(const COrbitRecord &r, const std::string &description)
{
    CObjectInfoLines lines;
    const std::string name = Trimmed(r.name, sizeof r.name);
    if (r.type == ORBIT_GROUP) {
        lines.left[0] = description;
        if (r.info68 > 0) lines.left[1] = std::to_string(r.info68) + " asteroids in this group";
        return lines;
    }
    if (r.type == ORBIT_COMET) {
        lines.left[0] = "Comet:  " + name + "     " + Trimmed(r.designation, sizeof r.designation);
        lines.left[1] = "Perihelion distance: " + Format("%.4f", r.q) + " au";
    } else if (r.type == ORBIT_ASTEROID) {
        lines.left[0] = "Asteroid:  " + name;
        lines.right[0] = NumberText(r.number);
        lines.left[1] = "Semi-major axis: " + Format("%.3f", r.a) + " au";
    } else {
        return lines;
    }
    FillAngles(lines, r.e, r.i * kRadiansToDegrees, r.node * kRadiansToDegrees);
    return lines;
}
