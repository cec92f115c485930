// Two-line element sets: reader, shared limits and import into the orbit table.

#include "engine/two_line_elements.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/julian_time.h"
#include "engine/orbit_record.h"
#include "engine/orbit_table.h"

namespace {

constexpr double DEG = M_PI / 180.0;

// Columns from..to (1-based, inclusive), blanks trimmed at both ends.
std::string Columns(const std::string &line, int from, int to)
{
    // Column 3 is offset 2, so columns 3 to 7 are five characters from there. substr throws when
    // the start lies past the end of the line, so callers check the length first.
    std::string f = line.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
    size_t b = f.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    size_t e = f.find_last_not_of(' ');
    return f.substr(b, e - b + 1);
}

// The whole field as a decimal number; false for an empty field or one
// with anything after the number.
bool ReadReal(const std::string &field, double &out)
{
    if (field.empty()) return false;
    char *end = nullptr;
    out = std::strtod(field.c_str(), &end);
    // strtod stops at the first character it can't use, so "12 34" ends short of the field's end
    // and is refused. The finite test turns away "inf", "nan" and overflow.
    return end == field.c_str() + field.size() && std::isfinite(out);
}

bool AllDigits(const std::string &s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// An implied-point field with an exponent (columns 54-61 of line 1): sign,
// five mantissa digits, exponent sign and digit.
bool ReadExponentField(const std::string &line, int from, double &out)
{
    // f[0] is the sign, f[1] to f[5] the mantissa, f[6] and f[7] the exponent, so the line must
    // reach seven characters past `from`.
    const char *f = line.c_str() + from - 1;
    char sign = f[0];
    if (sign != ' ' && sign != '+' && sign != '-') return false;
    std::string mantissa(f + 1, 5);
    for (char &c : mantissa)
        if (c == ' ') c = '0';  // some writers blank-pad a zero mantissa
    if (!AllDigits(mantissa)) return false;
    char expSign = f[6], expDigit = f[7];
    // A blank or a 0 in the exponent's sign column counts as plus.
    if ((expSign != ' ' && expSign != '+' && expSign != '-' && expSign != '0') || expDigit < '0' || expDigit > '9')
        return false;
    int exponent = expDigit - '0';
    if (expSign == '-') exponent = -exponent;
    // The point stands before the five digits: " 12345-3" gives 0.12345 x 10^-3, or 0.00012345.
    out = std::atof(mantissa.c_str()) * 1e-5 * std::pow(10.0, exponent);
    if (sign == '-') out = -out;
    return true;
}

bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }

}  // namespace

// A NaN fails the comparisons in these three tests, so it is refused like any value out of range.
bool SatelliteMeanMotionInRange(double n) { return n >= SATELLITE_MIN_MEAN_MOTION && n <= SATELLITE_MAX_MEAN_MOTION; }
bool SatelliteEccentricityInRange(double e) { return e >= 0.0 && e < SATELLITE_MAX_ECCENTRICITY; }
bool SatelliteDragInRange(double bstar) { return std::fabs(bstar) <= SATELLITE_MAX_DRAG; }

int32_t FullYearOfTwoDigitYear(int32_t yy) { return yy < 57 ? 2000 + yy : 1900 + yy; }

double SatelliteEpochJulianDate(int32_t yy, double dayOfYear)
{
    CJulianTime t;
    TimeSetCalendar(t, FullYearOfTwoDigitYear(yy), 1, 1, 0);
    // Day 1.0 is the start of January 1, hence the minus one. Year 1 with day 264.5 is 263.5 days
    // after 2001 January 1, noon on September 21.
    return TimeGetJulianDate(t) + dayOfYear - 1.0;
}

int TwoLineChecksum(const std::string &line)
{
    if (line.size() < 68) return -1;
    int sum = 0;
    // Only the first 68 columns are summed, as column 69 holds the checksum itself. Letters,
    // blanks, points and plus signs add nothing.
    for (size_t i = 0; i < 68; ++i) {
        char c = line[i];
        if (c >= '0' && c <= '9') sum += c - '0';
        else if (c == '-') sum += 1;
    }
    return sum % 10;
}

void InitSatelliteRecord(COrbitRecord &r)
{
    std::memset(r.name, 0, sizeof r.name);
    std::memset(r.designation, 0, sizeof r.designation);
    std::strcpy(r.name, "New Satellite");
    std::strcpy(r.designation, " ");
    r.n = 15.0;
    r.e = 0.0;
    r.factor = 0.001;
    r.i = r.node = r.peri = r.meanAnomaly = 0.0;
    // Two-line records reuse general fields: equinox holds the revolution number, info64 the
    // two-digit epoch year, T the day of the year and factor the drag term.
    r.equinox = 100;
    r.info64 = 1;
    r.T = 264.0;
}

void SetSatelliteDisplayDefaults(COrbitRecord &r)
{
    r.type = ORBIT_SATELLITE;
    r.form = FORM_TWO_LINE;
    r.kind = ORBIT_ELLIPTIC;
    SetOrbitDisplayDefaults(r);
}

int ParseTwoLineElements(const char *name, const std::string &line1, const std::string &line2, COrbitRecord &out)
{
    if (line1.size() < 69 || line1[0] != '1' || line1[1] != ' ') return TLE_LINE1_FORMAT;
    if (TwoLineChecksum(line1) != line1[68] - '0') return TLE_LINE1_CHECKSUM;
    if (line2.size() < 69 || line2[0] != '2' || line2[1] != ' ') return TLE_LINE2_FORMAT;
    if (TwoLineChecksum(line2) != line2[68] - '0') return TLE_LINE2_CHECKSUM;
    // Compared as trimmed text, not as numbers, so "00005" and "5" do not match.
    if (Columns(line1, 3, 7) != Columns(line2, 3, 7)) return TLE_CATALOGUE_MISMATCH;

    // Work goes into a copy, so an early return leaves the caller's record untouched and fields
    // not set here keep the values it came with.
    COrbitRecord r = out;
    std::string yy = Columns(line1, 19, 20);
    double day;
    // Trimming shortens a blank-padded year such as " 5" to one character, which is refused. The
    // day may run up to but not including 367, leaving room for the fraction of day 366 in a leap
    // year.
    if (yy.size() != 2 || !AllDigits(yy) || !ReadReal(Columns(line1, 21, 32), day) || !(day >= 1.0 && day < 367.0))
        return TLE_BAD_EPOCH;
    double bstar;
    if (!ReadExponentField(line1, 54, bstar) || !SatelliteDragInRange(bstar)) return TLE_BAD_DRAG;

    double incl, node, peri, anomaly, n;
    if (!ReadReal(Columns(line2, 9, 16), incl) || !InRange(incl, 0.0, 180.0)) return TLE_BAD_INCLINATION;
    if (!ReadReal(Columns(line2, 18, 25), node) || !InRange(node, 0.0, 360.0)) return TLE_BAD_NODE;
    // The decimal point is implied: "0006703" means 0.0006703. The field is taken untrimmed so
    // that a blank in any of its seven places fails the digit test.
    std::string ecc = line2.substr(26, 7);
    if (!AllDigits(ecc)) return TLE_BAD_ECCENTRICITY;
    double e = std::atof(("0." + ecc).c_str());
    if (!SatelliteEccentricityInRange(e)) return TLE_BAD_ECCENTRICITY;
    if (!ReadReal(Columns(line2, 35, 42), peri) || !InRange(peri, 0.0, 360.0)) return TLE_BAD_PERIGEE;
    if (!ReadReal(Columns(line2, 44, 51), anomaly) || !InRange(anomaly, 0.0, 360.0)) return TLE_BAD_MEAN_ANOMALY;
    if (!ReadReal(Columns(line2, 53, 63), n) || !SatelliteMeanMotionInRange(n)) return TLE_BAD_MEAN_MOTION;

    std::memset(r.name, 0, sizeof r.name);
    std::string title = name ? name : "";
    if (title.compare(0, 2, "0 ") == 0) title.erase(0, 2);  // the three-line form some sources write
    size_t end = title.find_last_not_of(" \t");
    title = end == std::string::npos ? Columns(line1, 3, 7) : title.substr(0, end + 1);
    // Longer names are cut; the cleared buffer and the size less one keep a terminating zero.
    std::strncpy(r.name, title.c_str(), sizeof r.name - 1);
    std::memset(r.designation, 0, sizeof r.designation);
    // One column more than the catalogue number, so the classification letter comes along, as in
    // "25544U".
    std::string designation = line1.substr(2, 6);
    std::strncpy(r.designation, designation.c_str(), sizeof r.designation - 1);
    std::string revolution = Columns(line2, 64, 68);
    // A blank or malformed revolution number becomes 0 and does not refuse the set.
    r.equinox = AllDigits(revolution) ? std::atoi(revolution.c_str()) : 0;
    r.info64 = std::atoi(yy.c_str());
    r.T = day;
    r.epoch = SatelliteEpochJulianDate(r.info64, day);
    r.n = n;
    r.e = e;
    r.factor = bstar;
    r.i = incl * DEG;
    r.node = node * DEG;
    r.peri = peri * DEG;
    // Exactly 360 passes the range test and is stored as 0.
    r.meanAnomaly = (anomaly == 360.0 ? 0.0 : anomaly) * DEG;
    out = r;
    return TLE_OK;
}

namespace {

struct CTextLine {
    std::string text;
    int number;  // 1-based in the file
};

// Lines of the text (LF, CR or CR LF), trailing blanks removed, empty
// lines dropped.
std::vector<CTextLine> SplitLines(const char *text, size_t size)
{
    std::vector<CTextLine> lines;
    size_t start = 0;
    int number = 1;
    // The pass at i == size closes a last line that has no line end.
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && text[i] != '\n' && text[i] != '\r') continue;
        std::string line(text + start, i - start);
        size_t end = line.find_last_not_of(" \t");
        if (end != std::string::npos) lines.push_back({line.substr(0, end + 1), number});
        // CR LF is stepped over as one line end, so the number rises once. Dropped blank lines are
        // counted too, which keeps the numbers equal to those in the file.
        if (i < size && text[i] == '\r' && i + 1 < size && text[i + 1] == '\n') ++i;
        start = i + 1;
        ++number;
    }
    return lines;
}

// False past the end of the list, so the import can probe the next line without its own bounds
// check.
bool IsElementLine(const std::vector<CTextLine> &lines, size_t i, char first)
{
    return i < lines.size() && lines[i].text.size() >= 2 && lines[i].text[0] == first && lines[i].text[1] == ' ';
}

}  // namespace

// Walks the lines with i at the start of the next candidate set. A broken pattern resumes at the
// line that broke it, while a complete pair is consumed whether or not its contents parse.
CTwoLineImport ImportTwoLineElementText(const char *text, size_t size)
{
    CTwoLineImport result;
    std::vector<CTextLine> lines = SplitLines(text, size);
    // Every refusal is counted, but only the first one's code and line are kept for the report.
    auto refuse = [&result](int code, int lineNumber) {
        ++result.refused;
        if (result.firstError == TLE_OK) {
            result.firstError = code;
            result.firstErrorLine = lineNumber;
        }
    };
    size_t i = 0;
    while (i < lines.size()) {
        // A set starts with line 1 (bare form) or with a name line before it.
        const char *name = nullptr;
        size_t l1 = i;
        if (!IsElementLine(lines, i, '1')) {
            name = lines[i].text.c_str();
            l1 = i + 1;
        }
        if (!IsElementLine(lines, l1, '1')) {
            refuse(TLE_LINE1_FORMAT, l1 < lines.size() ? lines[l1].number : lines[i].number);
            // Reached only after a name line was taken, so l1 is i + 1 and the loop moves on. With
            // two stray lines before a "1 " line, the first is refused and the second becomes the
            // name.
            i = l1;  // read on from the line that broke the pattern
            continue;
        }
        size_t l2 = l1 + 1;
        if (!IsElementLine(lines, l2, '2')) {
            refuse(TLE_LINE2_FORMAT, l2 < lines.size() ? lines[l2].number : lines[l1].number);
            i = l2;
            continue;
        }
        i = l2 + 1;
        // Looked up only once a pair of lines is found, so a file that ends just as the table
        // fills is not reported as cut short. The slot is written only after a good parse, so a
        // refused set leaves it free.
        int slot = FindFreeOrbitSlot();
        if (slot < 0) {
            result.tableFull = true;
            break;
        }
        COrbitRecord r{};
        InitSatelliteRecord(r);
        int code = ParseTwoLineElements(name, lines[l1].text, lines[l2].text, r);
        if (code != TLE_OK) {
            bool onLine1 =
                code == TLE_LINE1_FORMAT || code == TLE_LINE1_CHECKSUM || code == TLE_BAD_EPOCH || code == TLE_BAD_DRAG;
            refuse(code, lines[onLine1 ? l1 : l2].number);
            continue;
        }
        SetSatelliteDisplayDefaults(r);
        *GetOrbitRecord(slot) = r;
        ++result.added;
    }
    CountOrbitRecords();
    return result;
}

std::string DescribeTwoLineImport(const CTwoLineImport &result)
{
    char buffer[200];
    if (result.added == 1) std::snprintf(buffer, sizeof buffer, "One satellite has been added");
    else std::snprintf(buffer, sizeof buffer, "%d %s", result.added, "satellites have been added");
    std::string text = buffer;
    if (result.tableFull) text += ". The orbit table is full: the rest of the file was not read";
    if (result.firstError != TLE_OK) {
        std::snprintf(buffer, sizeof buffer, ". There appears to be an error in the satellite data on line #%d.",
                      result.firstErrorLine);
        text += buffer;
        if (result.refused > 1) {
            std::snprintf(buffer, sizeof buffer, " %d sets were skipped.", result.refused);
            text += buffer;
        }
    } else {
        text += ".";
    }
    return text;
}
