// Pictures: recording and scaled replay, PICT data with PackBits bitmaps, and
// damaged pictures.
#include "qd_test_support.h"
#include "toolbox/memory.h"
#include "toolbox/pict_format.h"
#include "toolbox/pictures.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

using PicturesTest = QDWorld;

namespace {

void DrawScene()
{
    RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF}, black{0, 0, 0};
    Rect r{4, 4, 12, 14};
    RGBForeColor(&red);
    PaintRect(&r);
    RGBForeColor(&blue);
    Rect o{14, 2, 30, 18};
    PaintOval(&o);
    RGBForeColor(&black);
    PenSize(2, 1);
    MoveTo(20, 4);
    LineTo(30, 14);
    PenNormal();
    Rect a{16, 20, 30, 30};
    FrameArc(&a, 90, 180);
    RgnHandle rgn = NewRgn();
    OpenRgn();
    Rect f1{2, 20, 10, 28}, f2{4, 22, 8, 26};
    FrameRect(&f1);
    FrameRect(&f2);
    CloseRgn(rgn);
    PaintRgn(rgn);
    DisposeRgn(rgn);
    PolyHandle tri = OpenPoly();
    MoveTo(2, 30);
    LineTo(10, 22);
    LineTo(12, 31);
    LineTo(2, 30);
    ClosePoly();
    FillPoly(tri, &qd.gray);
    KillPoly(tri);
}

}  // namespace

TEST_F(PicturesTest, ReplayAtTheFrameMatchesDrawingDirectly)
{
    DrawScene();
    std::string direct = Picture(0, 0, 32, 32);
    Clear();
    Rect frame{0, 0, 32, 32};
    PicHandle pic = OpenPicture(&frame);
    ASSERT_NE(pic, nullptr);
    DrawScene();
    ClosePicture();
    EXPECT_EQ(CountInk(), 0) << "recording draws nothing";
    EXPECT_TRUE(EqualRect(&(*pic)->picFrame, &frame));
    EXPECT_EQ(PictureCheck(pic), noErr);
    DrawPicture(pic, &frame);
    EXPECT_EQ(Picture(0, 0, 32, 32), direct);
    EXPECT_EQ(Pixel(5, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(10, 18), 0x0000FFu);
    KillPicture(pic);
}

TEST_F(PicturesTest, ReplayScalesShapesPensAndPlace)
{
    Rect frame{0, 0, 20, 20};
    PicHandle pic = OpenPicture(&frame);
    RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    Rect r{5, 5, 10, 10};
    PaintRect(&r);
    PenSize(1, 1);
    MoveTo(0, 19);
    LineTo(19, 19);
    ClosePicture();
    RGBColor black{0, 0, 0};
    RGBForeColor(&black);
    Rect dst{10, 20, 50, 60};  // twice the size, moved
    DrawPicture(pic, &dst);
    // The rectangle lands on (30..40, 20..30) exactly.
    for (int v = 18; v < 34; ++v)
        for (int h = 28; h < 42; ++h)
            EXPECT_EQ(Pixel(h, v) == 0xFF0000u, h >= 30 && h < 40 && v >= 20 && v < 30) << h << "," << v;
    // The line's pen doubled: two pixels high at the bottom of the destination.
    EXPECT_EQ(Pixel(25, 48), 0xFF0000u);
    EXPECT_EQ(Pixel(25, 49), 0xFF0000u);
    EXPECT_EQ(Pixel(25, 47), 0xFFFFFFu);
    // The port's own state is left as it was.
    RGBColor fg;
    GetForeColor(&fg);
    EXPECT_EQ(fg.red, 0);
    KillPicture(pic);
}

TEST_F(PicturesTest, TextAndCopiedPixelsAreRecorded)
{
    GWorldPtr src = nullptr;
    Rect sr{0, 0, 4, 4};
    ASSERT_EQ(NewGWorld(&src, 32, &sr, nullptr, nullptr, 0), noErr);
    PixMapHandle spm = GetGWorldPixMap(src);
    for (int v = 0; v < 4; ++v)
        for (int h = 0; h < 4; ++h)
            reinterpret_cast<uint32_t *>(GetPixBaseAddr(spm) + v * GetPixRowBytes(spm))[h] =
                uint32_t(h * 0x40) << 16 | uint32_t(v * 0x40);
    Rect frame{0, 0, 64, 64};
    PicHandle pic = OpenPicture(&frame);
    Rect d{40, 40, 48, 48};
    CopyBits(reinterpret_cast<const BitMap *>(*spm), GetPortBitMapForCopyBits(world_), &sr, &d, srcCopy, nullptr);
    TextFont(geneva);
    TextSize(12);
    MoveTo(2, 20);
    unsigned char s[] = "\x04Mars";
    DrawString(s);
    ClosePicture();
    EXPECT_EQ(CountInk(), 0);
    DrawPicture(pic, &frame);
    EXPECT_EQ(Pixel(40, 40), 0x000000u);
    EXPECT_EQ(Pixel(47, 47), 0xC000C0u);
    EXPECT_EQ(Pixel(45, 42), 0x800040u);
    std::string text = Picture(0, 8, 40, 24);
    Clear();
    TextFont(geneva);
    TextSize(12);
    MoveTo(2, 20);
    DrawString(s);
    EXPECT_EQ(Picture(0, 8, 40, 24), text);
    KillPicture(pic);
    DisposeGWorld(src);
}

namespace {

// A PICT file written the way files carry them: a 512-byte header, then a
// version-2 picture with an 8-bit indexed PackBits bitmap, a 1-bit bitmap,
// and reserved opcodes that must be skipped.
std::vector<uint8_t> MakePictFile()
{
    pict::Writer w;
    for (int i = 0; i < 512; ++i) w.U8(0);
    w.U16(0);  // size: unused for big pictures
    w.RectV(Rect{0, 0, 16, 16});
    w.U16(0x0011);
    w.U16(0x02FF);
    w.U16(0x0C00);
    for (int i = 0; i < 12; ++i) w.U16(0);
    w.U16(0x0024);  // reserved with a length word
    w.U16(4);
    w.U32(0xDEADBEEF);
    w.U16(0x0100);  // reserved, two bytes of data
    w.U16(0xABCD);
    w.U16(0x00A1);  // long comment
    w.U16(100);
    w.U16(3);
    w.U8(1);
    w.U8(2);
    w.U8(3);
    w.Align();
    // 8-bit indexed, 16 x 4, rowBytes 16 (packed rows with a byte count).
    w.U16(0x0098);
    w.U16(0x8000 | 16);
    w.RectV(Rect{0, 0, 4, 16});
    w.U16(0);
    w.U16(0);
    w.U32(0);
    w.U32(72 << 16);
    w.U32(72 << 16);
    w.U16(0);
    w.U16(8);
    w.U16(1);
    w.U16(8);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(0);  // ctSeed
    w.U16(0);  // flags
    w.U16(2);  // three entries
    w.U16(0);
    w.Color(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    w.U16(1);
    w.Color(RGBColor{0xFFFF, 0, 0});
    w.U16(7);
    w.Color(RGBColor{0, 0x8080, 0});
    w.RectV(Rect{0, 0, 4, 16});
    w.RectV(Rect{0, 0, 4, 16});
    w.U16(srcCopy);
    for (int y = 0; y < 4; ++y) {
        uint8_t row[16];
        for (int x = 0; x < 16; ++x) row[x] = x < 8 ? 1 : (y % 2 ? 7 : 0);
        pict::Writer packed;
        pict::PackBits(row, 16, packed);
        w.U8(uint8_t(packed.bytes.size()));
        w.Bytes(packed.bytes.data(), packed.bytes.size());
    }
    w.Align();
    // A one-bit bitmap, unpacked (rowBytes below 8), stretched to 8 x 8.
    w.U16(0x0090);
    w.U16(2);
    w.RectV(Rect{0, 0, 2, 16});
    w.RectV(Rect{0, 0, 2, 16});
    w.RectV(Rect{8, 0, 16, 8});
    w.U16(srcCopy);
    w.U8(0xF0);
    w.U8(0x00);
    w.U8(0x0F);
    w.U8(0x00);
    w.U16(0x00FF);
    return w.bytes;
}

}  // namespace

TEST_F(PicturesTest, DecodesAPictFileWithPackBitsBitmaps)
{
    std::vector<uint8_t> file = MakePictFile();
    std::string path = std::string(NELVORA_BINARY_DIR) + "/pictures_test.pct";
    {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char *>(file.data()), std::streamsize(file.size()));
    }
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> back((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_EQ(back.size(), file.size());
    PicHandle pic = PictureFromPICTData(back.data() + 512, back.size() - 512);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ((*pic)->picFrame.right, 16);
    EXPECT_EQ(PictureCheck(pic), noErr);
    Rect frame{0, 0, 16, 16};
    DrawPicture(pic, &frame);
    EXPECT_EQ(Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(7, 3), 0xFF0000u);
    EXPECT_EQ(Pixel(8, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(8, 1), 0x008000u);
    EXPECT_EQ(Pixel(15, 3), 0x008000u);
    // The bitmap's first row (four set bits of sixteen) shrinks into the left of row 8..11.
    EXPECT_EQ(Pixel(0, 8), 0x000000u);
    EXPECT_EQ(Pixel(1, 11), 0x000000u);
    EXPECT_EQ(Pixel(3, 8), 0xFFFFFFu);
    EXPECT_EQ(Pixel(2, 12), 0x000000u);  // the second row's bits 4..7 land on columns 2..3
    EXPECT_EQ(Pixel(3, 15), 0x000000u);
    EXPECT_EQ(Pixel(1, 12), 0xFFFFFFu);
    EXPECT_EQ(Pixel(6, 12), 0xFFFFFFu);
    // And back out as data, the same bytes as went in.
    std::vector<uint8_t> again = PictureToPICTData(pic);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), back.begin() + 512));
    KillPicture(pic);
    std::remove(path.c_str());
}

TEST_F(PicturesTest, DamagedPicturesAreRefusedWithoutHarm)
{
    std::vector<uint8_t> file = MakePictFile();
    std::vector<uint8_t> data(file.begin() + 512, file.end());
    Rect frame{0, 0, 16, 16};
    // Cut short anywhere: refused, and drawing what is there is harmless.
    for (size_t cut = 12; cut < data.size() - 2; cut += 3) {
        PicHandle pic = PictureFromPICTData(data.data(), cut);
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(PictureCheck(pic), paramErr) << "cut at " << cut;
        DrawPicture(pic, &frame);
        KillPicture(pic);
    }
    // Not a picture version we know.
    std::vector<uint8_t> bad = data;
    bad[11] = 0x07;
    PicHandle pic = PictureFromPICTData(bad.data(), bad.size());
    EXPECT_EQ(PictureCheck(pic), paramErr);
    KillPicture(pic);
    // Flipped bytes everywhere never crash or hang (the sanitizer build watches).
    uint32_t seed = 12345;
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> junk = data;
        for (int k = 0; k < 6; ++k) {
            seed = seed * 1103515245u + 12345u;
            size_t at = 14 + (seed >> 8) % (junk.size() - 14);
            junk[at] = uint8_t(seed >> 24);
        }
        PicHandle p = PictureFromPICTData(junk.data(), junk.size());
        PictureCheck(p);
        DrawPicture(p, &frame);
        KillPicture(p);
    }
    EXPECT_EQ(PictureFromPICTData(data.data(), 5), nullptr);
}
