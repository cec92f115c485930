// Pictures and cursors read from a resource file.
#include "qd_test_support.h"
#include "toolbox/cursors.h"
#include "toolbox/pict_format.h"
#include "toolbox/pictures.h"
#include "toolbox/resources.h"

#include <cstdio>
#include <fstream>

using ResourceGraphicsTest = QDWorld;

namespace {

struct OneRes {
    ResType type;
    SInt16 id;
    std::vector<uint8_t> data;
};

// A resource fork with one resource of each type given (types in order).
std::vector<uint8_t> ResourceFork(const std::vector<OneRes> &res)
{
    pict::Writer data;
    std::vector<uint32_t> offsets;
    for (const auto &r : res) {
        offsets.push_back(uint32_t(data.bytes.size()));
        data.U32(uint32_t(r.data.size()));
        data.Bytes(r.data.data(), r.data.size());
    }
    pict::Writer map;
    for (int i = 0; i < 16 + 4 + 2 + 2; ++i)
        map.U8(0);
    map.U16(28);  // type list offset
    map.U16(0);   // name list offset, patched below
    map.U16(uint16_t(res.size() - 1));
    size_t refs = 2 + res.size() * 8;
    for (size_t i = 0; i < res.size(); ++i) {
        map.U32(res[i].type);
        map.U16(0);
        map.U16(uint16_t(refs + i * 12));
    }
    for (size_t i = 0; i < res.size(); ++i) {
        map.S16(res[i].id);
        map.U16(0xFFFF);
        map.U8(0);
        map.U8(uint8_t(offsets[i] >> 16));
        map.U16(uint16_t(offsets[i]));
        map.U32(0);
    }
    uint16_t nameList = uint16_t(map.bytes.size());
    map.bytes[26] = uint8_t(nameList >> 8);
    map.bytes[27] = uint8_t(nameList);
    pict::Writer file;
    file.U32(256);
    file.U32(uint32_t(256 + data.bytes.size()));
    file.U32(uint32_t(data.bytes.size()));
    file.U32(uint32_t(map.bytes.size()));
    std::copy(file.bytes.begin(), file.bytes.end(), map.bytes.begin());
    file.bytes.resize(256, 0);
    file.Bytes(data.bytes.data(), data.bytes.size());
    file.Bytes(map.bytes.data(), map.bytes.size());
    return file.bytes;
}

}  // namespace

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
    for (int i = 0; i < 16; ++i)
        curs.U16(uint16_t(0x8000 >> i));  // a diagonal
    for (int i = 0; i < 16; ++i)
        curs.U16(0xFFFF);
    curs.S16(3);  // hot spot v
    curs.S16(5);  // hot spot h

    std::string path = std::string(NELVORA_BINARY_DIR) + "/resource_graphics_test.rsrc";
    {
        auto bytes = ResourceFork({{'CURS', 400, curs.bytes}, {'PICT', 128, pictData}});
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
