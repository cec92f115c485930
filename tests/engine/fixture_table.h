// Reads the reference tables of tests/fixtures: tab-separated, '#' comment
// lines, one header line naming the columns.
#pragma once

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// One data line, keyed by column name. A column missing from the row makes at() throw
// std::out_of_range, and a cell that does not start with a number makes num and integer throw
// std::invalid_argument.
struct FixtureRow {
    std::map<std::string, std::string> cells;
    double num(const std::string &column) const { return std::stod(cells.at(column)); }
    long integer(const std::string &column) const { return std::stol(cells.at(column)); }
    const std::string &text(const std::string &column) const { return cells.at(column); }
};

// A file that cannot be opened gives an empty vector and no error, so a caller should check that
// rows came back.
inline std::vector<FixtureRow> LoadFixture(const std::string &name)
{
    std::vector<FixtureRow> rows;
    std::ifstream in(std::string(NELVORA_TEST_FIXTURES) + "/" + name);
    std::string line;
    std::vector<std::string> header;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string f;
        while (std::getline(ss, f, '\t')) fields.push_back(f);
        if (header.empty()) {
            header = fields;
            continue;
        }
        FixtureRow row;
        // The shorter of the two lengths ends the loop: surplus fields are dropped, and a short
        // line leaves its last columns out of the map.
        for (size_t i = 0; i < header.size() && i < fields.size(); ++i) row.cells[header[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

// Angle between two directions given as longitude and latitude in degrees,
// in arcseconds.
inline double SeparationArcsec(double lon1, double lat1, double lon2, double lat2)
{
    const double d = M_PI / 180.0;
    double x1 = std::cos(lat1 * d) * std::cos(lon1 * d), y1 = std::cos(lat1 * d) * std::sin(lon1 * d),
           z1 = std::sin(lat1 * d);
    double x2 = std::cos(lat2 * d) * std::cos(lon2 * d), y2 = std::cos(lat2 * d) * std::sin(lon2 * d),
           z2 = std::sin(lat2 * d);
    // The straight-line distance keeps its precision for tiny angles, where the arccosine of a dot
    // product near 1 would lose it.
    double chord = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2));
    return 2.0 * std::asin(chord / 2.0) / d * 3600.0;
}
