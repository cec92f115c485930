// The user data file parser: the header, a table of good and bad object lines,
// and a ten-object file with one bad line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalog/user_data_file.h"

namespace {

// Name in 1-16, right ascension in 17-22, declination in 25-30, description from 33.
std::string Line(const std::string &name, const std::string &ra, const std::string &dec, const std::string &text = "")
{
    std::string s(16, ' ');
    s.replace(0, std::min<size_t>(16, name.size()), name.substr(0, 16));
    std::string r = ra + std::string(6 - std::min<size_t>(6, ra.size()), ' ');
    s += r.substr(0, 6) + "  ";
    std::string d = dec + std::string(6 - std::min<size_t>(6, dec.size()), ' ');
    s += d.substr(0, 6) + "  " + text;
    return s;
}

}  // namespace

TEST(UserDataFile, Header)
{
    CDataFileHeader h;
    EXPECT_TRUE(ParseDataFileHeader("       10        24      6270     32280      6144 1950", h));
    EXPECT_EQ(h.count, 10);
    EXPECT_EQ(h.symbol[1], 6270);
    EXPECT_EQ(h.epoch, 1950);
    EXPECT_TRUE(ParseDataFileHeader("3", h));
    EXPECT_EQ(h.epoch, 2000);
    EXPECT_EQ(h.symbol[0], -1);
    EXPECT_FALSE(ParseDataFileHeader("0", h));
    EXPECT_FALSE(ParseDataFileHeader("10001", h));
    EXPECT_FALSE(ParseDataFileHeader("abc", h));
}

TEST(UserDataFile, ObjectLines)
{
    struct Case {
        std::string line;
        bool good;
        SInt32 ra, dec;
        SInt16 kind;
    } cases[] = {
        {Line("M31", "0042.7", "+4116", "Andromeda"), true, 10675000, 41266667, 0},
        {Line("*Outline", "1200.0", "-0723"), true, 180000000, -7383333, 1},
        {Line(" next", "2359.9", "+9000"), true, 359975000, 90000000, 2},
        {Line("bad minutes", "0060.0", "+1000"), false, 0, 0, 0},
        {Line("bad hours", "2400.0", "+1000"), false, 0, 0, 0},
        {Line("bad dec", "0100.0", "+9100"), false, 0, 0, 0},
        {Line("dec minutes", "0100.0", "+4560"), false, 0, 0, 0},
        {Line("past pole", "0100.0", "-9001"), false, 0, 0, 0},
        {Line("letters", "01x0.0", "+1000"), false, 0, 0, 0},
        {"short line only name", false, 0, 0, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.line);
        CDataFileObject o;
        SInt32 ra = 0, dec = 0;
        ASSERT_EQ(ParseDataFileObjectLine(k.line, o, ra, dec), k.good);
        if (!k.good) continue;
        EXPECT_EQ(ra, k.ra);
        EXPECT_EQ(dec, k.dec);
        EXPECT_EQ(o.kind, k.kind);
    }
}

TEST(UserDataFile, TenObjectsWithOneBadLineKeepNine)
{
    std::string text = "12\r";
    for (int i = 0; i < 10; ++i) {
        const std::string ra = "0" + std::to_string(100 + i) + ".0";
        text += Line("Obj" + std::to_string(i), ra, i == 4 ? "+9500" : "+1000", "test object") + "\r";
    }
    // A line longer than 80 bytes is read as pieces of 80: here a second object,
    // then a bad piece, reported by the file's line number.
    std::string tail = Line("Tail", "0400.0", "+3000", "second piece");
    tail.resize(80, ' ');
    text += Line("Long", "0300.0", "+2000", std::string(48, 'x')) + tail + "xxxxxxxxxxxxxxxxxx0500.0" + "\r";
    text += "X\r";  // shorter than 4 characters: skipped without counting
    text += Line("Last", "0600.0", "+1000") + "\r";
    const CDataFileLoad load = ParseDataFileText(text);
    EXPECT_TRUE(load.error.empty());
    ASSERT_EQ(load.objects.size(), 12u);  // nine good lines, the long one, its tail and the last
    EXPECT_STREQ(load.objects[10].name, "Tail");
    EXPECT_STREQ(load.objects[10].description, "second piece");
    EXPECT_STREQ(load.objects[11].name, "Last");
    ASSERT_EQ(load.badLines.size(), 2u);
    EXPECT_EQ(load.badLines[0], 6);   // line 6 of the file
    EXPECT_EQ(load.badLines[1], 12);  // the third piece of line 12
    EXPECT_STREQ(load.objects[0].name, "Obj0");
    EXPECT_STREQ(load.objects[0].description, "test object");
    EXPECT_EQ(ParseDataFileText("nonsense\r").error, "Unable to read datafile.");
}

// The epoch's 1 January comes from the calendar: 1950 January 1, 0 h is
// JD 2433282.5, and the positions are precessed from there to J2000.
TEST(UserDataFile, EpochFromTheCalendar)
{
    EXPECT_EQ(DataFileEpochTenths(2000), 24515445);
    EXPECT_EQ(DataFileEpochTenths(1950), 24332825);
    EXPECT_EQ(DataFileEpochTenths(1900), 24150205);  // 1900 is no leap year
    // The ends of the epoch's range: -8000 January 1 (Julian calendar) and 10000.
    EXPECT_EQ(DataFileEpochTenths(-8000), -12009425);
    EXPECT_EQ(DataFileEpochTenths(10000), 53734845);
    // Vega's B1950 place, 18h35m.2 +38 44' as the file gives it, is 18h36m54s +38 46' 51" of J2000.
    const std::string text =
        "1                                                 1950\r" + Line("Vega", "1835.2", "+3844") + "\r";
    const CDataFileLoad load = ParseDataFileText(text);
    ASSERT_EQ(load.objects.size(), 1u);
    const Vec16 &d = load.objects[0].direction;
    const double ra = std::atan2(double(d[1]), double(d[0])) * 180 / M_PI, dec = std::asin(d[2] / 32000.0) * 180 / M_PI;
    EXPECT_NEAR(ra + 360, 279.224, 0.01);
    EXPECT_NEAR(dec, 38.781, 0.01);
}
