// The resource compiler and the Resource Manager together: every kind of
// definition is compiled, read back, and compared byte for byte with the
// classic layout of its type.
#include "toolbox/resources.h"

#include "toolbox/memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kRescomp = std::string(NELVORA_BINARY_DIR) + "/tools/rescomp/rescomp";
const std::string kFixtures = std::string(NELVORA_TEST_FIXTURES) + "/rescomp";

// The status is the exit code, or -1 when the command could not be started or did not exit
// normally.
struct RunResult {
    int status;
    std::string output;
};

// Runs the real compiler through the shell and gathers its output until the pipe closes. Errors
// are merged into the same text so that tests can search the messages. The arguments go to the
// shell unquoted, so a path with a space would split in two.
RunResult RunRescomp(const std::string &args)
{
    std::string cmd = kRescomp + " " + args + " 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    RunResult r{-1, {}};
    if (!p) return r;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Takes ints so that values such as 0xFF or 'O' can be listed without casts; each keeps only its
// low 8 bits.
std::vector<UInt8> Bytes(std::initializer_list<int> v)
{
    std::vector<UInt8> out;
    for (int b : v) out.push_back(UInt8(b));
    return out;
}

// Gives the characters alone, with neither length byte nor terminator. Expected layouts spell out
// a Pascal string's length before it, as 14 for the 13 letters and spaces of "Open Settings" plus
// the ellipsis byte.
std::vector<UInt8> Text(const char *s) { return std::vector<UInt8>(s, s + std::strlen(s)); }

std::vector<UInt8> Cat(std::initializer_list<std::vector<UInt8>> parts)
{
    std::vector<UInt8> out;
    for (const auto &p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Copies the bytes out, so the result does not depend on the handle afterwards. A missing resource
// gives an empty vector, just as a zero-length one does; where that difference matters, test the
// handle itself.
std::vector<UInt8> Contents(ResType type, SInt16 id)
{
    Handle h = Get1Resource(type, id);
    if (!h) return {};
    return std::vector<UInt8>(reinterpret_cast<UInt8 *>(*h), reinterpret_cast<UInt8 *>(*h) + GetHandleSize(h));
}

std::string PString(const unsigned char *s) { return std::string(reinterpret_cast<const char *>(s + 1), s[0]); }

// Each test gets its own temporary folder. A test that opens a resource file stores its number in
// ref, and TearDown closes that file before deleting the folder.
class Rescomp : public ::testing::Test {
protected:
    std::string folder;
    SInt16 ref = -1;
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char tmpl[] = "/tmp/nelvora_rescomp_XXXXXX";
        folder = mkdtemp(tmpl);
    }
    void TearDown() override
    {
        if (ref > 0) CloseResFile(ref);
        std::system(("rm -rf " + folder).c_str());
    }
    // Creates the folders on the way, so a name may hold a subfolder such as "defs/a.rdef". The
    // stream is a temporary that closes at the end of its statement, so the text is on disk before
    // the compiler starts. Binary mode keeps deliberately bad bytes as given.
    std::string Write(const std::string &name, const std::string &text)
    {
        std::string path = folder + "/" + name;
        std::system(("mkdir -p \"$(dirname " + path + ")\"").c_str());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

}  // namespace

TEST_F(Rescomp, EveryTypeRoundTripsThroughCompilerAndReader)
{
    std::string out = folder + "/Nelvora.RSR";
    RunResult r = RunRescomp("-o " + out + " " + kFixtures + "/defs " + kFixtures + "/tables");
    ASSERT_EQ(r.status, 0) << r.output;
    ref = OpenResFilePath(out.c_str());
    ASSERT_GT(ref, 0) << ResError();

    // Strings: UTF-8 becomes Mac Roman, escapes give raw bytes, spaces stay.
    Str255 s;
    GetIndString(s, 400, 1);
    EXPECT_EQ(PString(s), "Unable to save file.");
    // An empty string between two filled ones must keep its place, or the later indexes would
    // shift.
    GetIndString(s, 400, 2);
    EXPECT_EQ(s[0], 0);
    GetIndString(s, 400, 3);
    // The literal is split after \xD2 because the C of "Curly" is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_EQ(PString(s), "\xD2"
                          "Curly\xD3 45\xA1 \xA1 end  ");
    GetIndString(s, 400, 4);
    EXPECT_EQ(PString(s), "tab\tquote\" backslash\\");
    GetIndString(s, 400, 5);
    EXPECT_EQ(s[0], 0);
    Str255 name;
    SInt16 id;
    ResType type;
    GetResInfo(GetResource('STR#', 400), &id, &type, name);
    EXPECT_EQ(PString(name), "Alert texts");
    EXPECT_EQ(PString(*GetString(128)), "Hello");
    EXPECT_EQ(PString(*GetString(129)), "Plain");
    EXPECT_EQ(GetResAttrs(GetResource('STR ', 129)), resPurgeable);

    // The enable flags 0x1B are binary 11011: bit 0 is the menu, bits 1, 3 and 4 its items, and
    // the clear bit 2 the dividing line. After each title come icon, key, mark and style. Key 0x1B
    // makes the mark byte a submenu's ID, here 200, the menu checked next. The last item's style 3
    // is bold and italic together.
    EXPECT_EQ(Contents('MENU', 128),
              Cat({Bytes({0x00, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x1B, 4}), Text("File"), Bytes({14}),
                   Text("Open Settings\xC9"), Bytes({0, 'O', 0, 0}), Bytes({1, '-', 0, 0, 0, 0}), Bytes({15}),
                   Text("Recent Settings"), Bytes({0, 0x1B, 200, 0}), Bytes({9}), Text("Bold Item"),
                   Bytes({3, 0, 0x12, 3}), Bytes({0})}));
    EXPECT_EQ(Contents('MENU', 200),
              Cat({Bytes({0x00, 0xC8, 0, 0, 0, 0, 0x01, 0x2C, 0, 0, 0, 0, 0, 0, 6}), Text("Recent"), Bytes({0})}));
    EXPECT_EQ(Contents('MBAR', 128), Bytes({0, 3, 0, 0x80, 0, 0x81, 0, 0x82}));

    // The bounds are 40, 50, 240, 350, the reference value 0xFFFFFFFE is -2, and 0x012C names item
    // list 300. The position word follows the title; dialog 301 has it as zero.
    EXPECT_EQ(
        Contents('DLOG', 300),
        Cat({Bytes({0, 0x28, 0, 0x32, 0, 0xF0, 0x01, 0x5E, 0, 5, 1, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFE, 0x01, 0x2C, 11}),
             Text("Find Object"), Bytes({0xB0, 0x0A})}));
    EXPECT_EQ(Contents('DLOG', 301),
              Cat({Bytes({0, 0, 0, 0, 0, 100, 0, 100, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x2D, 3}), Text("Odd"),
                   Bytes({0, 0})}));
    // The leading word is the item count less one, so 8 stands for nine items. Each has a
    // four-byte placeholder, its rectangle, a type, a length and data. Odd data gets a zero byte,
    // as after "Name:" and "Xyz", to keep the next item on an even offset; the length doesn't
    // count it. The 0x80 bit in a type marks the item disabled, so 0x88 is disabled static text.
    EXPECT_EQ(Contents('DITL', 300),
              Cat({Bytes({0, 8}), Bytes({0, 0, 0, 0, 0, 0xA0, 0, 0xE6, 0, 0xB4, 0x01, 0x22, 0x04, 2}), Text("OK"),
                   Bytes({0, 0, 0, 0, 0, 10, 0, 10, 0, 30, 0x01, 0x22, 0x88, 5}), Text("Name:"), Bytes({0}),
                   Bytes({0, 0, 0, 0, 0, 40, 0, 10, 0, 56, 0x01, 0x22, 0x10, 0}),
                   Bytes({0, 0, 0, 0, 0, 70, 0, 10, 0, 90, 0, 120, 0x07, 2, 0x01, 0x2C}),
                   Bytes({0, 0, 0, 0, 0, 10, 0x01, 0x2C, 0, 42, 0x01, 0x4C, 0x20, 2, 0, 1}),
                   Bytes({0, 0, 0, 0, 0, 100, 0, 10, 0, 150, 0, 60, 0xC0, 2, 0, 0x80}),
                   Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0x00, 0}),
                   Bytes({0, 0, 0, 0, 0, 120, 0, 10, 0, 140, 0, 200, 0x05, 2}), Text("Xy"),
                   Bytes({0, 0, 0, 0, 0, 140, 0, 10, 0, 160, 0, 200, 0x06, 3}), Text("Xyz"), Bytes({0})}));
    EXPECT_EQ(Contents('ALRT', 130), Bytes({0, 40, 0, 40, 0, 150, 0x01, 0x90, 0, 130, 0x55, 0x55, 0x30, 0x0A}));
    // The maximum, 10, is stored before the minimum, 0, with the visible flag and its filler byte
    // between them and the value.
    EXPECT_EQ(
        Contents('CNTL', 300),
        Cat({Bytes({0, 70, 0, 10, 0, 90, 0, 120, 0, 1, 1, 0, 0, 10, 0, 0, 0x03, 0xF0, 0, 0, 0, 7, 4}), Text("Zoom")}));

    // 32 bytes of data, 32 of mask and 4 of hot spot make 68. Row n starts at byte 2n in the data
    // and 32 + 2n in the mask, each row a big-endian word with the leftmost pixel in the top bit.
    std::vector<UInt8> cursor(68, 0);
    auto put = [&](size_t at, int v) {
        cursor[at] = UInt8(v >> 8);
        cursor[at + 1] = UInt8(v);
    };
    put(0, 0xFFFF);  // data row 0
    put(2, 0x8001);  // black edge, inverting corner
    put(4, 0x8000);
    put(30, 0x0001);
    put(32, 0xFFFF);  // mask row 0
    put(34, 0xFFFE);  // black and white, not the inverting pixel
    // In row 2 the mask has pixels 0 and 14 but the data only pixel 0: that one is black, 14 is
    // white and the rest are transparent.
    put(36, 0x8002);
    put(62, 0x0001);
    put(64, 1);  // hot spot v
    put(66, 2);  // hot spot h
    EXPECT_EQ(Contents('CURS', 460), cursor);

    EXPECT_EQ(Contents('PICT', 400),
              Bytes({0x00, 0x0A, 0, 0, 0, 0, 0, 0x10, 0, 0x10, 0, 0x11, 0x02, 0xFF, 0x0C, 0, 0, 0xFF}));
    EXPECT_EQ(Contents('ICN#', 128), Bytes({0, 1, 2, 3, 4, 0xFF, 5, 6, 0xFF, 0xFE, 7, 8, 9, 0x0A, 0xA1, 2, 'a', 'b'}));

    // Tables come in whole from the tables folder.
    EXPECT_EQ(Contents('NDAT', 603), Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Contents('NNTX', 501), Text("little-endian table"));
    // Contents can't tell an empty resource from a missing one, so the handle is checked before
    // its size.
    ASSERT_NE(Get1Resource('NDAT', -5), nullptr);
    EXPECT_EQ(GetHandleSize(Get1Resource('NDAT', -5)), 0);
    EXPECT_EQ(Count1Resources('NDAT'), 2);
}

TEST_F(Rescomp, OutputIsRewrittenOnlyWhenItChanges)
{
    Write("defs/a.rdef", "STR 1\n \"one\"\nend\n");
    std::string out = folder + "/out.rsr";
    // The tables folder named here is never created; the compile must succeed without it.
    ASSERT_EQ(RunRescomp("-o " + out + " " + folder + "/defs " + folder + "/no-tables").status, 0);
    std::ifstream first(out, std::ios::binary);
    std::string before((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
    // Mark the file; an unchanged compile must not replace it.
    std::system(("touch -d '2001-01-01' " + out).c_str());
    ASSERT_EQ(RunRescomp("-o " + out + " " + folder + "/defs").status, 0);
    std::string stamp;
    {
        FILE *p = popen(("stat -c %Y " + out).c_str(), "r");
        char buf[32] = {};
        fgets(buf, sizeof buf, p);
        pclose(p);
        stamp = buf;
    }
    // 2001-01-01 00:00 UTC in Unix seconds. A rewritten file would carry the current time instead.
    EXPECT_EQ(std::stol(stamp), 978307200L);
    // The new string is as long as the old, so a comparison of sizes alone would miss the change.
    Write("defs/a.rdef", "STR 1\n \"two\"\nend\n");
    ASSERT_EQ(RunRescomp("-o " + out + " " + folder + "/defs").status, 0);
    ref = OpenResFilePath(out.c_str());
    ASSERT_GT(ref, 0);
    EXPECT_EQ(PString(*GetString(1)), "two");
}

TEST_F(Rescomp, MistakesAreReportedWithFileAndLineAndNoOutput)
{
    // Each text holds a mistake, and the message is only a part of what the compiler should print,
    // so the wording around it is free to change.
    struct Case {
        const char *text;
        const char *message;
    } cases[] = {
        {"STR# 1\n \"a\"\n", "has no \"end\""},
        {"STR 1\n \"\xE2\x9C\x93\"\nend\n", "U+2713 has no Mac Roman code"},
        {"STR 1\n \"\xFF\"\nend\n", "not UTF-8"},
        {"STR 1\n \"a\\q\"\nend\n", "unknown escape"},
        {"STR 1\n \"open\nend\n", "not closed"},
        {"STR 1\n \"\\x4\"\nend\n", "two hexadecimal digits"},
        {"STR# 40000\nend\n", "out of range"},
        {"STR 1\n \"a\"\nend\n'STR ' 1\n \"b\"\nend\n", "already defined"},
        {"STR 1\n \"a\"\n \"b\"\nend\n", "exactly one string"},
        {"CURS 1\n hotspot 0 0\n row ................\nend\n", "16 rows"},
        {"CURS 1\n row ......x.........\nend\n", "cursor rows use"},
        {"MENU 1\n title \"A\"\n colour red\nend\n", "unknown MENU statement"},
        {"MENU 1\n item \"x\"\nend\n", "needs a title"},
        {"MENU 1\n title \"A\"\n item \"x\" style heavy\nend\n", "unknown style"},
        {"DITL 1\n slider 0 0 1 1\nend\n", "unknown item kind"},
        {"DITL 1\n button 0 0 1\nend\n", "missing right"},
        {"DLOG 1\n bounds 0 0 1 1\nend\n", "missing \"items\""},
        {"DLOG 1\n bounds 0 0 1 1\n items 1\n items 2\nend\n", "given twice"},
        {"DLOG 1\n bounds 0 0 1 1\n items 1\n position sideways\nend\n", "unknown position"},
        {"PICT 1\n file \"nowhere.pict\"\nend\n", "cannot read file"},
        {"NDAT 1\n hex 0\nend\n", "even number of digits"},
        {"TOOLONG 1\nend\n", "one to four characters"},
        {"STR 1 heavy\n \"a\"\nend\n", "unknown attribute"},
    };
    std::string out = folder + "/out.rsr";
    for (const Case &c : cases) {
        // Any earlier output is removed first, so a file found after the run can only come from
        // the failed compile.
        std::system(("rm -rf " + folder + "/defs " + out).c_str());
        Write("defs/bad.rdef", c.text);
        RunResult r = RunRescomp("-o " + out + " " + folder + "/defs");
        EXPECT_NE(r.status, 0) << c.text;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.text << "\n" << r.output;
        EXPECT_NE(r.output.find("bad.rdef:"), std::string::npos) << r.output;
        EXPECT_NE(access(out.c_str(), F_OK), 0) << c.text;
    }
    // A long string, and a table file named the wrong way.
    std::system(("rm -rf " + folder + "/defs").c_str());
    // One character more than a Pascal string's length byte can count.
    Write("defs/long.rdef", "STR 1\n \"" + std::string(256, 'a') + "\"\nend\n");
    RunResult r = RunRescomp("-o " + out + " " + folder + "/defs");
    EXPECT_NE(r.output.find("longer than 255"), std::string::npos) << r.output;
    std::system(("rm -rf " + folder + "/defs").c_str());
    // The definitions are empty so that the complaint looked for below is about the table's name.
    Write("defs/ok.rdef", "");
    Write("tables/stars.bin", "x");
    r = RunRescomp("-o " + out + " " + folder + "/defs " + folder + "/tables");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("<TYPE>_<id>.bin"), std::string::npos) << r.output;
    EXPECT_NE(RunRescomp("").status, 0);
}

TEST(ProgramResources, TheBuildMakesAReadableResourceFile)
{
    // The build's own Nelvora.RSR, whatever it holds so far, opens cleanly.
    std::string path =
        std::string(std::getenv("NELVORA_DATA_DIR") ? std::getenv("NELVORA_DATA_DIR") : "") + "/Nelvora.RSR";
    // With the variable unset the path becomes "/Nelvora.RSR", which normally doesn't exist, so
    // the test is skipped rather than failed.
    if (access(path.c_str(), F_OK) != 0) GTEST_SKIP() << "no data folder in this environment";
    SInt16 ref = OpenResFilePath(path.c_str());
    ASSERT_GT(ref, 0) << ResError();
    CloseResFile(ref);
}
