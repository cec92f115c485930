// Helpers of the comet and asteroid tables, shared with the tests.
#pragma once

#include "toolbox/mactypes.h"

#include <string>

namespace databuild {

// "C/1995 O1 (Hale-Bopp)" -> "Hale-Bopp", "C/1995 O1"; "1P/Halley" -> "Halley", "1P".
void SplitCometName(const std::string &full, std::string *name, std::string *designation);
// "     1 Ceres (A801 AA)" -> 1, "Ceres"; "(2022 AB)" -> 0, "2022 AB".
void SplitAsteroidName(const std::string &full, UInt32 *number, std::string *name);
// Julian date to calendar date (Gregorian from 15 October 1582, Julian
// before), the day with its fraction.
void CalendarFromJd(double jd, int *year, int *month, double *day);

}  // namespace databuild
