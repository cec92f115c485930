// Pictures and cursors read from a resource file.
#include "qd_test_support.h"
#include "toolbox/cursors.h"
#include "toolbox/pict_format.h"
#include "toolbox/pictures.h"
#include "toolbox/resources.h"
#include "tests/support/resource_file.h"

#include <cstdio>
#include <fstream>

using ResourceGraphicsTest = QDWorld;

TEST_F(ResourceGraphicsTest, PicturesAndCursorsComeFromResources)
{
    Rect frame{0, 0, 10, 10};
    PicHandle recorded = OpenPicture(&frame);
    Rect r{2, 2, 8, 8};
    PaintOval(&r);
    ClosePicture();
    std::vector<uint8_t> pictData = PictureToPICTData(recorded);
    KillPicture(recorded);

    pict::Writer curs;
    for (int i = 0; i < 16; ++i) curs.U16(uint16_t(0x8000 >> i));  // a diagonal
    for (int i = 0; i < 16; ++i) curs.U16(0xFFFF);
    curs.S16(3);  // hot spot v
    curs.S16(5);  // hot spot h

    std::string path = std::string(NELVORA_BINARY_DIR) + "/resource_graphics_test.rsrc";
    {
        auto bytes = ResourceFileBytes({{'CURS', 400, curs.bytes}, {'PICT', 128, pictData}});
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
    SInt16 ref = OpenResFilePath(path.c_str());
    ASSERT_GT(ref, 0);

    CursHandle c = GetCursor(400);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ((*c)->data[0], 0x8000);
    EXPECT_EQ((*c)->data[15], 0x0001);
    EXPECT_EQ((*c)->hotSpot.v, 3);
    EXPECT_EQ((*c)->hotSpot.h, 5);
    EXPECT_EQ(GetCursor(400), c);
    EXPECT_EQ((*c)->data[0], 0x8000) << "asking twice does not turn the bytes again";
    SetCursor(*c);
    EXPECT_EQ(CurrentCursor().hotSpot.h, 5);
    CursHandle watch = GetCursor(watchCursor);
    ASSERT_NE(watch, nullptr) << "the system's watch when the file has none";
    EXPECT_NE((*watch)->mask[7], 0);
    EXPECT_EQ(GetCursor(999), nullptr);
    HideCursor();
    EXPECT_FALSE(CursorIsVisible());
    ShowCursor();
    ObscureCursor();
    EXPECT_FALSE(CursorIsVisible());
    CursorMouseMoved();
    EXPECT_TRUE(CursorIsVisible());
    InitCursor();

    PicHandle pic = GetPicture(128);
    ASSERT_NE(pic, nullptr);
    EXPECT_TRUE(EqualRect(&(*pic)->picFrame, &frame));
    EXPECT_EQ(GetPicture(128), pic);
    EXPECT_TRUE(EqualRect(&(*pic)->picFrame, &frame));
    Rect big{0, 0, 40, 40};
    DrawPicture(pic, &big);
    EXPECT_NE(Pixel(20, 20), 0xFFFFFFu);
    EXPECT_EQ(Pixel(4, 4), 0xFFFFFFu);
    KillPicture(pic);  // a resource's handle stays the Resource Manager's
    EXPECT_EQ(GetPicture(128), pic);
    EXPECT_EQ(GetPicture(129), nullptr);
    CloseResFile(ref);
    std::remove(path.c_str());
}
