#include "toolbox/standard_file.h"

#include "ui_fixture.h"

#include <filesystem>
#include <fstream>

using namespace uitest;
namespace fs = std::filesystem;

namespace {

class StandardFileTest : public UITest {
protected:
    std::string dir;
    void SetUp() override
    {
        UITest::SetUp();
        dir = (fs::temp_directory_path() / ("nelvora-sf-" + std::to_string(::getpid()))).string();
        fs::create_directories(dir + "/Charts");
        std::ofstream(dir + "/Charts/Orion.nlr") << "x";
        std::ofstream(dir + "/Charts/notes.txt") << "x";
        std::ofstream(dir + "/zz.nlr") << "x";
        ASI_SetInitialDir(dir.c_str());
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        UITest::TearDown();
    }
    // The dialogs are centred; their list starts 36 (get) or 56 (put) pixels below the top.
    Point RowPoint(int listTop, int row)
    {
        Rect b = toolbox::AlertPosition(Rect{0, 0, 306, 460});
        return Point{SInt16(b.top + listTop + 1 + row * 15 + 7), SInt16(b.left + 60)};
    }
};

} // namespace

TEST_F(StandardFileTest, GetFileOpensAFolderAndChoosesAFile)
{
    // Rows: "Charts/" then "zz.nlr"; in Charts only "Orion.nlr" passes the filter.
    Point folder = RowPoint(36, 0);
    Click(folder.h, folder.v);
    Click(folder.h, folder.v);
    Point file = RowPoint(36, 0);
    Click(file.h, file.v);
    Key(13);
    SFTypeList types = {'NSET'};
    StandardFileReply reply;
    StandardGetFile(nullptr, 1, types, &reply);
    ASSERT_TRUE(reply.sfGood);
    EXPECT_EQ(S(reply.sfFile.name), "Orion.nlr");
    char path[256];
    ASSERT_EQ(ASI_HFSpec(&reply.sfFile, path), noErr);
    EXPECT_EQ(std::string(path), dir + "/Charts/Orion.nlr");
    // Cancel gives no file.
    Key(27);
    StandardGetFile(nullptr, -1, nullptr, &reply);
    EXPECT_FALSE(reply.sfGood);
}

TEST_F(StandardFileTest, AHeldArrowKeyKeepsMovingTheSelection)
{
    // Rows: "Charts/" then "zz.nlr". Down selects the first row; held, its
    // repeat moves on to the second, which Return opens.
    host::InputEvent e;
    e.kind = host::InputEvent::KeyDown;
    e.key = host::kKeyDown;
    Screen().Inject(e);
    e.repeat = true;
    Screen().Inject(e);
    e.kind = host::InputEvent::KeyUp;
    e.repeat = false;
    Screen().Inject(e);
    Key(13);
    Key(27);  // ends the dialog should Return have opened the folder instead
    SFTypeList types = {'NSET'};
    StandardFileReply reply;
    StandardGetFile(nullptr, 1, types, &reply);
    FlushEvents(everyEvent, 0);
    ASSERT_TRUE(reply.sfGood);
    EXPECT_EQ(S(reply.sfFile.name), "zz.nlr");
}

TEST_F(StandardFileTest, PutFileAddsTheTypeAndAsksBeforeReplacing)
{
    ASI_SetInitialDir(dir.c_str());
    ASI_SF_String(1, 1, 'NSET');
    Str255 prompt, name;
    P(prompt, "Save Settings As:");
    P(name, "Tonight");
    Key(13);
    StandardFileReply reply;
    StandardPutFile(prompt, name, &reply);
    ASSERT_TRUE(reply.sfGood);
    EXPECT_FALSE(reply.sfReplacing);
    EXPECT_EQ(S(reply.sfFile.name), "Tonight.nlr");
    // An existing name: the replace question, answered Cancel, then Replace.
    P(name, "zz.nlr");
    Key(13); // Save
    Key(27); // do not replace
    Key(13); // Save again
    Key(13); // replace
    StandardPutFile(prompt, name, &reply);
    ASSERT_TRUE(reply.sfGood);
    EXPECT_TRUE(reply.sfReplacing);
    EXPECT_EQ(S(reply.sfFile.name), "zz.nlr");
    char app[256];
    ASI_MakeAppPathName(app, "Help:Guide.pdf");
    EXPECT_NE(std::string(app).find("Help/Guide.pdf"), std::string::npos);
}
