// The user data file parser: the header, a table of good and bad object lines,
// and a ten-object file with one bad line.
#include <gtest/gtest.h>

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
    std::string text = "10\r";
    for (int i = 0; i < 10; ++i) {
        const std::string ra = "0" + std::to_string(100 + i) + ".0";
        text += Line("Obj" + std::to_string(i), ra, i == 4 ? "+9500" : "+1000", "test object") + "\r";
    }
    // A line longer than 80 bytes: its tail is dropped, not read as a record.
    text += Line("Long", "0300.0", "+2000", std::string(60, 'x') + "0400.0  +3000") + "\r";
    const CDataFileLoad load = ParseDataFileText(text);
    EXPECT_TRUE(load.error.empty());
    EXPECT_EQ(load.objects.size(), 10u);  // nine good lines and the long one
    ASSERT_EQ(load.badLines.size(), 1u);
    EXPECT_EQ(load.badLines[0], 6);  // line 6 of the file
    EXPECT_STREQ(load.objects[0].name, "Obj0");
    EXPECT_STREQ(load.objects[0].description, "test object");
    EXPECT_EQ(ParseDataFileText("nonsense\r").error, "Unable to read datafile.");
}
