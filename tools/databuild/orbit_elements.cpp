// The comet table NDAT 991 (with its groups NIDX 991) and the asteroid file
// WA60.bin and table NDAT 981, from kstars-data's comets.dat and
// asteroids.dat (JSON exports of JPL's small-body database: a list of field
// names and rows of values, numbers given as strings or numbers).
#include "catalog/orbit_element_records.h"
#include "engine/orbit_record.h"
#include "toolbox/record_bytes.h"
#include "data_product.h"
#include "orbit_elements.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace databuild {

namespace {

const std::string kComets = "usr/share/kstars/comets.dat";
const std::string kAsteroids = "usr/share/kstars/asteroids.dat";

// One table of the export: its rows as field name -> value.
class SbdbTable {
public:
    SbdbTable(const std::string &text, const std::string &name)
    {
        try {
            json_ = nlohmann::json::parse(text);
            const auto &f = json_.at("fields");
            for (size_t i = 0; i < f.size(); ++i) index_[f[i].get<std::string>()] = i;
            rows_ = &json_.at("data");
        } catch (const std::exception &e) {
            throw BuildError("damaged source file " + name + ": " + e.what());
        }
        name_ = name;
    }
    size_t Rows() const { return rows_->size(); }
    bool Number(size_t row, const std::string &field, double *out) const
    {
        auto it = index_.find(field);
        if (it == index_.end()) throw BuildError("source file " + name_ + " has no field " + field);
        const auto &r = (*rows_)[row];
        if (!r.is_array() || it->second >= r.size()) return false;
        const auto &v = r[it->second];
        if (v.is_number()) {
            *out = v.get<double>();
            return true;
        }
        return v.is_string() && ParseDouble(v.get<std::string>(), out);
    }
    std::string Text(size_t row, const std::string &field) const
    {
        auto it = index_.find(field);
        const auto &r = (*rows_)[row];
        if (it == index_.end() || !r.is_array() || it->second >= r.size() || !r[it->second].is_string()) return {};
        return r[it->second].get<std::string>();
    }

private:
    nlohmann::json json_;
    const nlohmann::json *rows_ = nullptr;
    std::map<std::string, size_t> index_;
    std::string name_;
};

SInt32 Scaled(double v, double scale) { return SInt32(std::clamp(std::round(v * scale), -2147483647.0, 2147483647.0)); }

}  // namespace

// Julian date to calendar date (Gregorian from 15 October 1582, Julian
// before), with the day's fraction.
void CalendarFromJd(double jd, int *year, int *month, double *day)
{
    const double z = std::floor(jd + 0.5), f = jd + 0.5 - z;
    double a = z;
    if (z >= 2299161) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - std::floor(alpha / 4);
    }
    const double b = a + 1524, c = std::floor((b - 122.1) / 365.25), d = std::floor(365.25 * c),
                 e = std::floor((b - d) / 30.6001);
    *day = b - d - std::floor(30.6001 * e) + f;
    *month = int(e < 14 ? e - 1 : e - 13);
    *year = int(*month > 2 ? c - 4716 : c - 4715);
}


// "C/1995 O1 (Hale-Bopp)" -> name "Hale-Bopp", designation "C/1995 O1";
// "1P/Halley" -> "Halley", "1P".
void SplitCometName(const std::string &full, std::string *name, std::string *designation)
{
    const std::string s = Trim(full);
    const auto open = s.find('('), close = s.rfind(')');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        *name = Trim(s.substr(open + 1, close - open - 1));
        *designation = Trim(s.substr(0, open));
        return;
    }
    const auto slash = s.find('/');
    if (slash != std::string::npos && slash > 0 && std::isdigit(UInt8(s[0]))) {
        *designation = s.substr(0, slash);
        *name = s.substr(slash + 1);
        return;
    }
    *name = s;
    *designation = s;
}

// "     1 Ceres (A801 AA)" -> 1, "Ceres"; "(2022 AB)" -> 0, "2022 AB".
void SplitAsteroidName(const std::string &full, UInt32 *number, std::string *name)
{
    std::string s = Trim(full);
    *number = 0;
    size_t i = 0;
    while (i < s.size() && std::isdigit(UInt8(s[i]))) ++i;
    if (i > 0) {
        *number = UInt32(std::stoul(s.substr(0, i)));
        s = Trim(s.substr(i));
    }
    const auto open = s.find('(');
    if (open == 0) {
        const auto close = s.find(')');
        *name = s.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
        *name = Trim(s.substr(0, open));
    }
}

namespace {

void BuildComets(BuildContext &ctx)
{
    const SbdbTable t(ctx.Sources().ReadText(kComets), kComets);
    struct Row {
        CCometElementRecord r;
        double tp;
    };
    std::vector<Row> rows;
    for (size_t i = 0; i < t.Rows(); ++i) {
        double q, e, inc, w, om, tp, m1 = 0, m2 = 0;
        if (!t.Number(i, "q", &q) || !t.Number(i, "e", &e) || !t.Number(i, "i", &inc) || !t.Number(i, "w", &w) ||
            !t.Number(i, "om", &om) || !t.Number(i, "tp", &tp))
            continue;  // a comet without complete elements
        Row row;
        row.tp = tp;
        CCometElementRecord &r = row.r;
        std::memset(&r, 0, sizeof r);
        std::string name, designation;
        SplitCometName(t.Text(i, "full_name"), &name, &designation);
        // The name blank-padded to 27 characters (at most 23 of them used).
        std::memset(r.name, ' ', 27);
        std::memcpy(r.name, name.data(), std::min<size_t>(23, name.size()));
        std::strncpy(r.designation, designation.c_str(), 13);
        r.periodic = (e < 0.985 || designation.find('P') != std::string::npos) ? 1 : 0;
        int year, month;
        double day;
        CalendarFromJd(tp, &year, &month, &day);
        r.perihelionDay = SInt32(std::floor(day)) * 10000 + SInt32(std::floor((day - std::floor(day)) * 10000));
        r.month = SInt16(month);
        r.year = SInt16(year);
        if (t.Number(i, "M1", &m1)) r.magnitude1 = SInt16(std::lround(m1 * 100));
        if (t.Number(i, "M2", &m2)) r.magnitude2 = SInt16(std::lround(m2 * 100));
        r.q = Scaled(q, 1e7);
        r.e = Scaled(e, 1e8);
        r.peri = Scaled(w, 1e6);
        r.node = Scaled(om, 1e6);
        r.incl = Scaled(inc, 1e6);
        rows.push_back(row);
    }
    if (rows.empty()) throw BuildError("no comets in " + kComets);
    // Groups by perihelion year, each the latest perihelion first.
    auto group = [](const Row &r) {
        const int y = r.r.year;
        return y >= 1990 ? 0 : y >= 1960 ? 1 : y >= 1900 ? 2 : 3;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
        return group(a) != group(b) ? group(a) < group(b) : a.tp > b.tp;
    });
    std::vector<SInt16> firsts(5, 0);
    for (int g = 0; g < 4; ++g) {
        size_t k = 0;
        while (k < rows.size() && group(rows[k]) < g) ++k;
        firsts[size_t(g)] = SInt16(k);
    }
    firsts[4] = SInt16(rows.size());
    std::vector<CCometElementRecord> records;
    for (auto &r : rows) records.push_back(r.r);
    ctx.WriteTable("NDAT", 991,
                   EncodeAll(records, COMET_ELEMENT_RECORD_SIZE,
                             [](const CCometElementRecord &c, UInt8 *p) { EncodeCometElementRecord(c, p); }));
    ctx.WriteTable("NIDX", 991, EncodeAll(firsts, 2, [](SInt16 v, UInt8 *p) { PutLE16(p, UInt16(v)); }));
    ctx.Note("comets: " + std::to_string(records.size()) + " in NDAT 991");
}

void BuildAsteroids(BuildContext &ctx)
{
    const SbdbTable t(ctx.Sources().ReadText(kAsteroids), kAsteroids);
    std::vector<CAsteroidRecord> records;
    for (size_t i = 0; i < t.Rows(); ++i) {
        double e, a, inc, om, w, ma, epoch, v;
        if (!t.Number(i, "e", &e) || !t.Number(i, "a", &a) || !t.Number(i, "i", &inc) || !t.Number(i, "om", &om) ||
            !t.Number(i, "w", &w) || !t.Number(i, "ma", &ma) || !t.Number(i, "epoch_mjd", &epoch) || a <= 0 || e >= 1)
            continue;  // elliptic orbits only: the record has no other form
        CAsteroidRecord r;
        UInt32 number;
        std::string name;
        SplitAsteroidName(t.Text(i, "full_name"), &number, &name);
        if (number > 65535) continue;
        std::memcpy(r.name, name.data(), std::min<size_t>(16, name.size()));
        r.number = UInt16(number);
        if (t.Number(i, "diameter", &v)) r.diameter = SInt16(std::clamp<long>(std::lround(v * 10), 0, 32767));
        r.magnitudeH = t.Number(i, "H", &v) ? SInt16(std::lround(v * 100)) : 1500;
        r.slopeG = t.Number(i, "G", &v) ? SInt16(std::lround(v * 100)) : 15;
        if (t.Number(i, "albedo", &v)) r.albedo = SInt16(std::lround(v * 1000));
        r.epochMJD = SInt32(std::lround(epoch));
        r.meanAnomaly = Scaled(ma, 1e6);
        r.argumentOfPerihelion = Scaled(w, 1e6);
        r.ascendingNode = Scaled(om, 1e6);
        r.inclination = Scaled(inc, 1e6);
        r.eccentricity = Scaled(e, 1e8);
        r.semiMajorAxis = Scaled(a, 1e7);
        records.push_back(r);
    }
    if (records.empty()) throw BuildError("no asteroids in " + kAsteroids);
    // Numbered asteroids in number order, then the unnumbered ones.
    std::stable_sort(records.begin(), records.end(),
                     [](auto &x, auto &y) { return (x.number ? x.number : 70000u) < (y.number ? y.number : 70000u); });
    std::vector<CAsteroidRecord> table(records.begin(), records.begin() + long(std::min<size_t>(3400, records.size())));
    ctx.WriteCatalogue("WA60.bin", EncodeAll(records, ASTEROID_RECORD_SIZE, EncodeAsteroidRecord));
    ctx.WriteTable("NDAT", 981, EncodeAll(table, ASTEROID_RECORD_SIZE, EncodeAsteroidRecord));
    ctx.Note("asteroids: " + std::to_string(records.size()) + " in WA60.bin, " + std::to_string(table.size()) +
             " in NDAT 981");
}

}  // namespace

DataProduct CometProduct()
{
    DataProduct p;
    p.name = "comets";
    p.version = 2;
    p.sources = {{"kstars-data 3.6.2", "GPL-2+ (elements from JPL's small-body database)", {kComets}}};
    p.outputs = {"tables/NDAT_991.bin", "tables/NIDX_991.bin"};
    p.build = BuildComets;
    return p;
}

DataProduct AsteroidProduct()
{
    DataProduct p;
    p.name = "asteroids";
    p.version = 1;
    p.sources = {{"kstars-data 3.6.2", "GPL-2+ (elements from JPL's small-body database)", {kAsteroids}}};
    p.outputs = {"DizIvud/WA60.bin", "tables/NDAT_981.bin"};
    p.build = BuildAsteroids;
    return p;
}

}  // namespace databuild
