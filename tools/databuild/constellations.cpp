/*
 * Turns sky positions into constellation numbers. Load reads the names first, sorts them so that a
 * name's index + 1 is its number, and then resolves each band's abbreviation against that list. A
 * J2000 direction is rotated to the B1875.0 equator, converted to hours and degrees, and tested
 * against the bands in order. Set fills the same two lists without Load's checks, so its caller
 * supplies names already in number order and bands in search order.
 */
#include "constellations.h"

#include "source_files.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace databuild {

namespace {

constexpr const char *kNames = "usr/share/stellarium/skycultures/western/constellation_names.eng.fab";
constexpr const char *kSpans = "usr/share/stellarium/data/constellations_spans.dat";

std::string Lower(std::string s)
{
    for (auto &c : s) c = char(std::tolower(UInt8(c)));
    return s;
}

// "Boötes" sorts as "Bootes".
std::string SortKey(const std::string &utf8)
{
    std::string k;
    for (size_t i = 0; i < utf8.size(); ++i) {
        UInt8 c = UInt8(utf8[i]);
        // In UTF-8, 0xC3 opens the two-byte form of U+00C0 to U+00FF, and the byte after it picks
        // the letter: C3 B6 becomes 'o'. A second byte not listed here becomes 'e'.
        if (c == 0xC3 && i + 1 < utf8.size()) {
            UInt8 d = UInt8(utf8[++i]);
            k += (d == 0xB6 || d == 0x96) ? 'o' : (d == 0xA4 ? 'a' : (d == 0xBC ? 'u' : 'e'));
        } else {
            k += char(std::tolower(c));
        }
    }
    return k;
}

// Each field weighs a sixtieth of the one before: "-01:30:00" gives v = 1 + 30/60 + 0 = 1.5 and
// then -1.5. When a field is not a number, *out keeps its old value.
bool ParseSexagesimal(const std::string &s, double *out)
{
    auto f = Split(Trim(s), ':');
    double sign = 1, v = 0, scale = 1;
    for (size_t i = 0; i < f.size(); ++i) {
        double x;
        std::string t = f[i];
        // The sign is kept apart from the value because "-0:30" would otherwise lose it: -0 +
        // 30/60 is +0.5, while sign * v gives -0.5.
        if (i == 0 && !t.empty() && t[0] == '-') {
            sign = -1;
            t = t.substr(1);
        } else if (i == 0 && !t.empty() && t[0] == '+') {
            t = t.substr(1);
        }
        if (!ParseDouble(t, &x)) return false;
        v += x / scale;
        scale *= 60;
    }
    *out = sign * v;
    return true;
}

struct Matrix {
    double m[3][3];
};

Matrix PrecessionJ2000To(double jd)
{
    // t is in Julian centuries from J2000.0, negative for earlier dates and about -1.25 for
    // B1875.0. The polynomials give arcseconds, which as turns into radians.
    const double t = (jd - 2451545.0) / 36525.0, as = M_PI / 180.0 / 3600.0;
    const double zeta = (2306.2181 * t + 0.30188 * t * t + 0.017998 * t * t * t) * as;
    const double z = (2306.2181 * t + 1.09468 * t * t + 0.018203 * t * t * t) * as;
    const double theta = (2004.3109 * t - 0.42665 * t * t - 0.041833 * t * t * t) * as;
    const double cz = std::cos(zeta), sz = std::sin(zeta), cZ = std::cos(z), sZ = std::sin(z), ct = std::cos(theta),
                 st = std::sin(theta);
    return {{{cz * ct * cZ - sz * sZ, -sz * ct * cZ - cz * sZ, -st * cZ},
             {cz * ct * sZ + sz * cZ, -sz * ct * sZ + cz * cZ, -st * sZ},
             {cz * st, -sz * st, ct}}};
}

const Matrix &ToB1875()
{
    static const Matrix m = PrecessionJ2000To(2405889.258550475);
    return m;
}

}  // namespace

Vec3 PrecessJ2000ToB1875(const Vec3 &v)
{
    const auto &m = ToB1875().m;
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Vec3 PrecessB1875ToJ2000(const Vec3 &v)
{
    // The inverse of a rotation is its transpose, so this reads by columns the matrix that
    // PrecessJ2000ToB1875 reads by rows.
    const auto &m = ToB1875().m;
    return {m[0][0] * v[0] + m[1][0] * v[1] + m[2][0] * v[2], m[0][1] * v[0] + m[1][1] * v[1] + m[2][1] * v[2],
            m[0][2] * v[0] + m[1][2] * v[1] + m[2][2] * v[2]};
}

void ConstellationTable::Load(const SourceTree &src)
{
    std::vector<ConstellationName> names;
    for (auto &line : src.ReadLines(kNames)) {
        if (line.empty() || line[0] == '#') continue;
        // Without any quote, q1 + 1 wraps round to 0, so the second search is still valid and the
        // test below drops the line.
        auto q1 = line.find('"'), q2 = line.find('"', q1 + 1);
        auto f = Split(line, '\t');
        if (q1 == std::string::npos || q2 == std::string::npos || f.empty()) continue;
        names.push_back({Trim(f[0]), line.substr(q1 + 1, q2 - q1 - 1)});
    }
    // A missing or extra name would shift the number of the constellations sorted after it.
    if (names.size() != 88)
        throw BuildError(std::string("damaged source file ") + kNames + ": " + std::to_string(names.size()) +
                         " constellations instead of 88");
    std::sort(names.begin(), names.end(), [](auto &a, auto &b) { return SortKey(a.latin) < SortKey(b.latin); });
    // NumberOf searches names_, so the sorted list must be in place before the bands are parsed.
    names_ = names;
    std::vector<BoundaryBand> bands;
    int row = 0;
    for (auto &line : src.ReadLines(kSpans)) {
        ++row;
        if (Trim(line).empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        for (auto &w : Split(line, ' '))
            if (!w.empty()) f.push_back(w);
        BoundaryBand b;
        if (f.size() != 4 || !ParseSexagesimal(f[0], &b.raLowHours) || !ParseSexagesimal(f[1], &b.raHighHours) ||
            !ParseSexagesimal(f[2], &b.decLow) || (b.constellation = NumberOf(f[3])) == 0)
            throw BuildError(std::string("damaged source file ") + kSpans + " at line " + std::to_string(row));
        // File order is kept, because the lookup takes the first band that fits.
        bands.push_back(b);
    }
    if (bands.empty()) throw BuildError(std::string("damaged source file ") + kSpans + ": no bands");
    bands_ = bands;
}

void ConstellationTable::Set(std::vector<ConstellationName> names, std::vector<BoundaryBand> bands)
{
    names_ = std::move(names);
    bands_ = std::move(bands);
}

int ConstellationTable::NumberOf(const std::string &abbreviation) const
{
    const std::string a = Lower(Trim(abbreviation));
    for (size_t i = 0; i < names_.size(); ++i)
        if (Lower(names_[i].abbreviation) == a) return int(i) + 1;
    return 0;
}

int ConstellationTable::ConstellationOfB1875(double raHours, double decDegrees) const
{
    // A band has no upper declination, so it must come after the bands further north at the same
    // right ascension. The right ascension range is half open: with bands from 1 to 2 h and from 2
    // to 3 h, 2.0 h belongs to the second.
    for (auto &b : bands_)
        if (decDegrees >= b.decLow && raHours >= b.raLowHours && raHours < b.raHighHours) return b.constellation;
    return 0;
}

int ConstellationTable::ConstellationOf(const Vec3 &j2000) const
{
    const Vec3 b = PrecessJ2000ToB1875(j2000);
    return ConstellationOfB1875(RaDegrees(b) / 15.0, DecDegrees(b));
}

}  // namespace databuild
