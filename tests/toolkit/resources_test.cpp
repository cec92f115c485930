// The toolkit's resources in the built resource file: the alert texts as the
// alerts show them, the alert layouts, the colour names and the cursors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "toolbox/cursors.h"
#include "toolbox/resources.h"
#include "toolkit/cursors.h"

namespace {

class ToolkitResources : public ::testing::Test {
protected:
    // The file is opened once for the whole suite, and each test shares the reference number.
    static void SetUpTestSuite()
    {
        // Without the variable the path becomes /Nelvora.RSR; a failed open is not reported here
        // but by SetUp, for each test.
        const char *dir = std::getenv("NELVORA_DATA_DIR");
        std::string path = std::string(dir != nullptr ? dir : "") + "/Nelvora.RSR";
        refNum_ = OpenResFilePath(path.c_str());
    }
    // Tests that need the file again open it again.
    static void TearDownTestSuite()
    {
        if (refNum_ > 0) CloseResFile(refNum_);
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test reads resources
        // from some other open file.
        ASSERT_GT(refNum_, 0) << "Nelvora.RSR did not open";
        UseResFile(refNum_);
    }
    static std::string Item(SInt16 list, SInt16 n)
    {
        // GetIndString gives a length-prefixed string, and an index past the end gives an empty
        // one. An expected "" therefore can't tell an empty entry from a missing one; the separate
        // count check does that.
        Str255 s;
        GetIndString(s, list, n);
        return std::string(reinterpret_cast<const char *>(s + 1), s[0]);
    }
    static SInt16 Count(SInt16 list)
    {
        // A string list begins with its count as a big-endian word: bytes 0x00 0x7C give 124. A
        // missing or too short resource gives -1, which no expected count equals.
        ResourceBytes r = GetResourceBytes(FOUR_CHAR_CODE("STR#"), list);
        return r.size >= 2 ? SInt16((r.data[0] << 8) | r.data[1]) : -1;
    }
    // Starts at -1 so that SetUp fails unless the open has succeeded.
    static inline SInt16 refNum_ = -1;
};

TEST_F(ToolkitResources, AlertTextsAreExact)
{
    EXPECT_EQ(Count(400), 124);
    EXPECT_EQ(Item(400, 1), "Please enter a numerical value.");
    EXPECT_EQ(Item(400, 19), "The Julian Day is out of range");  // no full stop
    // Curly single quotes of the Macintosh character set.
    EXPECT_EQ(Item(400, 31), "Please enter east \xD4"
                             "E\xD5 or west \xD4W\xD5.");
    // N and S are not hex digits, so the escapes end by themselves. In the text above, E would be
    // read as part of \xD4, which is why that literal is split.
    EXPECT_EQ(Item(400, 32), "Please enter north \xD4N\xD5 or south \xD4S\xD5.");
    // Doubled and trailing spaces stand as they are.
    EXPECT_EQ(Item(400, 35), "The selected object is below the horizon.  Would you like to use a "
                             "transparent horizon  to make the object visible?");
    EXPECT_EQ(Item(400, 58), "Please enter two or more characters. ");
    EXPECT_EQ(Item(400, 103), "Choose a value in the range of .02 degrees  to 2.0 degrees.");
    EXPECT_EQ(Item(400, 91), "There appears to be an error in the satellite data format of line #1.");
    EXPECT_EQ(Item(400, 123), "Error in the Data Sent from NexStar.");
    for (SInt16 n : {7, 9, 23, 29, 39, 57, 59, 69, 73, 83, 109, 124}) EXPECT_EQ(Item(400, n), "") << n;
    // These entries hold one space and must stay distinct from the empty ones above.
    for (SInt16 n : {96, 97, 98, 99, 106, 107}) EXPECT_EQ(Item(400, n), " ") << n;
}

TEST_F(ToolkitResources, AlertLayoutsExist)
{
    for (SInt16 id : {399, 401, 402, 403, 404, 405, 406}) {
        ResourceBytes alrt = GetResourceBytes(FOUR_CHAR_CODE("ALRT"), id);
        // Eight bytes of bounds come before the two words, so 12 bytes are needed before bytes 8
        // to 11 may be read.
        ASSERT_GE(alrt.size, 12) << id;
        // items id, then the stages word 0x5555.
        EXPECT_EQ((alrt.data[8] << 8) | alrt.data[9], id);
        EXPECT_EQ((alrt.data[10] << 8) | alrt.data[11], 0x5555);
        ResourceBytes ditl = GetResourceBytes(FOUR_CHAR_CODE("DITL"), id);
        ASSERT_GE(ditl.size, 2) << id;
    }
    // Item counts (stored less one): one, two or three texts and the buttons.
    const struct {
        SInt16 id;
        int items;
    } counts[] = {{399, 3}, {401, 2}, {402, 3}, {403, 4}, {404, 3}, {405, 3}, {406, 3}};
    for (const auto &c : counts) {
        // Read without a size check, because the loop above has already stopped the test if one of
        // these lists were shorter than its two-byte count. For 399 the stored word is 2, meaning
        // 3 items.
        ResourceBytes ditl = GetResourceBytes(FOUR_CHAR_CODE("DITL"), c.id);
        EXPECT_EQ(((ditl.data[0] << 8) | ditl.data[1]) + 1, c.items) << c.id;
    }
}

TEST_F(ToolkitResources, ColourNamesByTab)
{
    const struct {
        SInt16 list;
        SInt16 count;
        const char *first;
        const char *last;
    } lists[] = {
        {621, 15, "Day Background Sky", "Telescope Image Frame"},
        {622, 21, "Sun Path and Orbit", "Drop Line Fill"},
        {623, 18, "Equatorial Grid", "Precession Path"},
        {624, 18, "Milky Way Outline", "Galaxy Cluster Outline"},
        {625, 24, "Planet Names", "Datafile Objects"},
    };
    for (const auto &l : lists) {
        // The count is checked along with the name at that index, so an entry added or dropped in
        // the middle shows up too.
        EXPECT_EQ(Count(l.list), l.count) << l.list;
        EXPECT_EQ(Item(l.list, 1), l.first);
        EXPECT_EQ(Item(l.list, l.count), l.last);
    }
    // The trailing space is part of the stored name; trimming it in the resource breaks this.
    EXPECT_EQ(Item(621, 10), "Datafile Object ");
    EXPECT_EQ(Item(622, 4), "Earth Path and Orbit");
    EXPECT_EQ(Item(625, 5), "Satellites & Spacecrafts ");
    EXPECT_GT(Item(620, 1).size(), 20u);
    for (SInt16 id = 620; id <= 625; id++) EXPECT_NE(GetResourceBytes(FOUR_CHAR_CODE("DITL"), id).data, nullptr) << id;
    EXPECT_NE(GetResourceBytes(FOUR_CHAR_CODE("DLOG"), 620).data, nullptr);
}

TEST_F(ToolkitResources, CursorsAreWhole)
{
    for (SInt16 id : {400, 401, 402, 403, 404, 405, 406, 407, 420, 450, 460}) {
        ResourceBytes c = GetResourceBytes(FOUR_CHAR_CODE("CURS"), id);
        EXPECT_EQ(c.size, 68) << id;  // 16 rows of data, 16 of mask, the hot spot
    }
}

TEST_F(ToolkitResources, ChartCursorsBySetting)
{
    // The current cursor is known only by its image, so the whole record is compared byte by byte.
    // The null test comes first because a missing cursor has no handle to follow.
    auto shows = [](SInt16 id) {
        CursHandle c = GetCursor(id);
        return c != nullptr && std::memcmp(&CurrentCursor(), *c, sizeof(Cursor)) == 0;
    };
    // Settings 1 to 7 map to 401 to 407, for example 3 to 403; 0, 8 and 9 lie outside and fall
    // back to 400.
    for (SInt16 n = 0; n <= 9; n++) {
        SetChartCursor(n);
        EXPECT_TRUE(shows(n >= 1 && n <= 7 ? SInt16(400 + n) : SInt16(400))) << n;
    }
    EXPECT_TRUE(SetCursor420());
    EXPECT_TRUE(shows(420));
    EXPECT_TRUE(SetCursor450());
    EXPECT_TRUE(shows(450));
    EXPECT_TRUE(SetCursor460());
    EXPECT_TRUE(shows(460));
    // Puts the arrow back, so that later tests don't start with cursor 460.
    InitCursor();
}

}  // namespace
