#include "bright_star_sources.h"

#include "source_files.h"

#include <cmath>
#include <set>

namespace databuild {

std::string BscFile() { return "usr/share/xplanet/stars/BSC"; }
std::string EtoilesFile() { return "usr/share/Astropedia/PreviSat/data/stars/etoiles.dat"; }
std::string StarNamesFile() { return "usr/share/stellarium/skycultures/western/star_names.fab"; }

void ParseBscName(const std::string &f, BrightStar *s)
{
    static const char *kGreek[24] = {"Alp", "Bet", "Gam", "Del", "Eps", "Zet", "Eta", "The",
                                     "Iot", "Kap", "Lam", "Mu",  "Nu",  "Xi",  "Omi", "Pi",
                                     "Rho", "Sig", "Tau", "Ups", "Phi", "Chi", "Psi", "Ome"};
    if (f.size() < 10) return;
    long n;
    if (ParseInt(f.substr(0, 3), &n)) s->flamsteed = int(n);
    const std::string g = Trim(f.substr(3, 3));
    for (int i = 0; i < 24; ++i)
        if (g == kGreek[i]) s->bayer = i + 1;
    if (s->bayer && f[6] >= '1' && f[6] <= '9') s->bayerSuperscript = f[6] - '0';
    s->constellation = Trim(f.substr(7, 3));
}

BrightStarCatalogue LoadBrightStarCatalogue(const SourceTree &src)
{
    BrightStarCatalogue cat;
    size_t n = 0;
    for (auto &line : src.ReadLines(BscFile())) {
        ++n;
        const auto q1 = line.find('"'), q2 = line.find('"', q1 + 1);
        if (line.empty() || line[0] == '#' || q1 == std::string::npos) continue;
        if (q2 == std::string::npos)
            throw BuildError("damaged source file " + BscFile() + " at line " + std::to_string(n));
        std::vector<std::string> head, tail;
        for (auto &w : Split(line.substr(0, q1), ' '))
            if (!w.empty()) head.push_back(w);
        for (auto &w : Split(line.substr(q2 + 1), ' '))
            if (!w.empty()) tail.push_back(w);
        BrightStar s;
        long hr = 0, v;
        double mag;
        if (head.size() != 3 || tail.empty() || !ParseInt(tail[0], &hr) || hr <= 0 || hr > 20000 ||
            !ParseDouble(head[2], &mag))
            throw BuildError("damaged source file " + BscFile() + " at line " + std::to_string(n));
        s.hr = int(hr);
        s.magnitude = mag;
        s.hasMagnitude = true;
        if (tail.size() > 1 && ParseInt(tail[1], &v)) s.hd = SInt32(v);
        if (tail.size() > 2 && ParseInt(tail[2], &v)) s.sao = SInt32(v);
        double de, ra;
        if (ParseDouble(head[0], &de) && ParseDouble(head[1], &ra)) {
            s.direction = FromRaDec(ra * 15, de);
            s.hasPosition = true;
        }
        ParseBscName(line.substr(q1 + 1, q2 - q1 - 1), &s);
        if (cat.stars.size() < size_t(hr)) cat.stars.resize(size_t(hr));
        cat.stars[size_t(hr - 1)] = s;
    }
    // Sharper positions and magnitudes: "hhmmss.s +ddmmss pmRA pmDec V name".
    n = 0;
    for (auto &line : src.ReadLines(EtoilesFile())) {
        ++n;
        if (line.size() < 16) continue;
        long h, m, dd, dm, ds;
        double s, mag;
        if (!ParseInt(line.substr(0, 2), &h) || !ParseInt(line.substr(2, 2), &m) ||
            !ParseDouble(line.substr(4, 4), &s) || !ParseInt(line.substr(10, 2), &dd) ||
            !ParseInt(line.substr(12, 2), &dm) || !ParseInt(line.substr(14, 2), &ds))
            continue;
        if (cat.stars.size() < n) cat.stars.resize(n);
        BrightStar &b = cat.stars[n - 1];
        if (b.hr == 0) b.hr = int(n);
        const double sign = line[9] == '-' ? -1 : 1;
        b.direction = FromRaDec((h + m / 60.0 + s / 3600) * 15, sign * (dd + dm / 60.0 + ds / 3600.0));
        b.hasPosition = true;
        if (line.size() >= 36 && ParseDouble(line.substr(31, 5), &mag)) {
            b.magnitude = mag;
            b.hasMagnitude = true;
        }
    }
    if (cat.stars.empty()) throw BuildError("no stars in " + BscFile());
    return cat;
}

std::vector<StarName> LoadStarNames(const SourceTree &src)
{
    std::vector<StarName> out;
    std::set<UInt32> seen;
    for (auto &line : src.ReadLines(StarNamesFile())) {
        if (line.empty() || line[0] == '#') continue;
        const auto bar = line.find('|'), q1 = line.find('"'), q2 = line.find('"', q1 + 1);
        long hip;
        if (bar == std::string::npos || q1 == std::string::npos || q2 == std::string::npos ||
            !ParseInt(line.substr(0, bar), &hip) || hip <= 0)
            continue;
        if (!seen.insert(UInt32(hip)).second) continue;
        out.push_back({UInt32(hip), line.substr(q1 + 1, q2 - q1 - 1)});
    }
    return out;
}

}  // namespace databuild
