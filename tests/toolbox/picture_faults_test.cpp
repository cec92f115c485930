// Pictures from outside that once crashed, read past their buffers or cost
// gigabytes and seconds: each small picture is written here and must be
// refused (or drawn) cleanly, without the cost.
#include "qd_test_support.h"
#include "toolbox/pict_format.h"
#include "toolbox/pictures.h"

#include <sys/resource.h>
#include <zlib.h>

#include <chrono>
#include <functional>

namespace {

using PictureFaults = QDWorld;

// A version-2 picture of a 64 x 64 frame around the opcodes `body` writes.
std::vector<uint8_t> PictData(const std::function<void(pict::Writer &)> &body)
{
    pict::Writer w;
    w.U16(0);
    w.RectV(Rect{0, 0, 64, 64});
    w.U16(pict::opVersion);
    w.U16(0x02FF);
    w.U16(pict::opHeader);
    for (int i = 0; i < 12; ++i) w.U16(0);
    body(w);
    w.Align();
    w.U16(pict::opEndPic);
    return w.bytes;
}

// A direct-pixel opcode (DirectBitsRect) with the given pixel map fields.
void DirectBits(pict::Writer &w, Rect bounds, uint16_t rowBytes, int16_t packType, int16_t pixelSize, int16_t cmpCount,
                const std::vector<uint8_t> &data)
{
    w.U16(pict::opDirectBitsRect);
    w.U32(0xFF);  // base address
    w.U16(uint16_t(0x8000 | rowBytes));
    w.RectV(bounds);
    w.U16(0);  // pmVersion
    w.U16(uint16_t(packType));
    w.U32(0);  // packSize
    w.U32(0x00480000);
    w.U32(0x00480000);
    w.U16(16);  // pixelType: direct
    w.U16(uint16_t(pixelSize));
    w.U16(uint16_t(cmpCount));
    w.U16(8);  // cmpSize
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.RectV(bounds);
    w.RectV(bounds);
    w.U16(srcCopy);
    w.Bytes(data.data(), data.size());
}

long PeakKilobytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

TEST_F(PictureFaults, DirectPixelsWithAnIndexedDepthAreRefused)
{
    // Eight-bit pixels under a direct opcode have no colour table to index.
    for (int16_t depth : {1, 2, 4, 8}) {
        std::vector<uint8_t> data = PictData([&](pict::Writer &w) {
            DirectBits(w, Rect{0, 0, 1, 4}, 4, 1, depth, 1, {1, 2, 3, 4});
        });
        ASSERT_LE(data.size(), 120u);
        PicHandle pic = PictureFromPICTData(data.data(), data.size());
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(PictureCheck(pic), paramErr) << "depth " << depth;
        DrawPicture(pic, nullptr);
        KillPicture(pic);
    }
    EXPECT_EQ(CountInk(), 0);
}

TEST_F(PictureFaults, PlanarPixelsTakeThreeOrFourComponentsOnly)
{
    // One row of 4 pixels in planes (pack type 4, or 0 meaning 4): a PackBits
    // literal of four bytes, all that one component would need.
    const std::vector<uint8_t> row{5, 3, 0x80, 0x80, 0x80, 0x80};
    for (int16_t packType : {0, 4})
        for (int16_t components : {1, 2, -1, -32768, 5, 30000}) {
            std::vector<uint8_t> data = PictData([&](pict::Writer &w) {
                DirectBits(w, Rect{0, 0, 1, 4}, 16, packType, 32, components, row);
            });
            PicHandle pic = PictureFromPICTData(data.data(), data.size());
            EXPECT_EQ(PictureCheck(pic), paramErr) << components << " components";
            DrawPicture(pic, nullptr);
            KillPicture(pic);
        }
    // Three planes (red, green, blue) and four (alpha first) draw.
    for (int16_t components : {3, 4}) {
        Clear();
        std::vector<uint8_t> plane;
        if (components == 4) plane.insert(plane.end(), 4, 0xFF);
        plane.insert(plane.end(), 4, 0xFF);  // red
        plane.insert(plane.end(), 8, 0x00);  // green, blue
        // PackBits of the row: one literal run.
        std::vector<uint8_t> packed{uint8_t(plane.size() + 1), uint8_t(plane.size() - 1)};
        packed.insert(packed.end(), plane.begin(), plane.end());
        std::vector<uint8_t> data = PictData([&](pict::Writer &w) {
            DirectBits(w, Rect{0, 0, 1, 4}, 16, 4, 32, components, packed);
        });
        PicHandle pic = PictureFromPICTData(data.data(), data.size());
        EXPECT_EQ(PictureCheck(pic), noErr) << components << " components";
        DrawPicture(pic, nullptr);
        KillPicture(pic);
        EXPECT_EQ(Pixel(2, 0), 0xFF0000u) << components << " components";
    }
}

TEST_F(PictureFaults, DeclaredBoundsNeedTheirDataBeforeAnythingIsAllocated)
{
    // A 16384 x 16384 bitmap with no rows at all: 46 bytes once cost a gigabyte.
    std::vector<uint8_t> data = PictData([](pict::Writer &w) {
        w.U16(pict::opPackBitsRect);
        w.U16(2048);
        w.RectV(Rect{0, 0, 16384, 16384});
        w.RectV(Rect{0, 0, 16384, 16384});
        w.RectV(Rect{0, 0, 64, 64});
        w.U16(srcCopy);
    });
    const long before = PeakKilobytes();
    PicHandle pic = PictureFromPICTData(data.data(), data.size());
    EXPECT_EQ(PictureCheck(pic), paramErr);
    DrawPicture(pic, nullptr);
    KillPicture(pic);
    EXPECT_LT(PeakKilobytes() - before, 100 * 1024) << "kilobytes more at the peak";
}

TEST_F(PictureFaults, HugeShapesDrawOnlyWhatThePortShows)
{
    // A quarter of a circle 4000 pixels across, centred on the port: the
    // top-right quarter of the port, as the angle says.
    Rect huge{-1968, -1968, 2032, 2032};
    std::vector<uint8_t> data = PictData([&](pict::Writer &w) {
        w.U16(pict::opFrameArc + 1);  // PaintArc
        w.RectV(huge);
        w.S16(0);
        w.S16(90);
    });
    PicHandle pic = PictureFromPICTData(data.data(), data.size());
    DrawPicture(pic, nullptr);
    KillPicture(pic);
    EXPECT_EQ(CountInk(32, 0, 64, 32), 32 * 32);
    EXPECT_EQ(CountInk(0, 0, 32, 64) + CountInk(32, 32, 64, 64), 0);

    // A framed arc of the same circle passes far outside: nothing here.
    Clear();
    FrameArc(&huge, 0, 270);
    EXPECT_EQ(CountInk(), 0);

    // A polygon millions of rows tall covers the port's left half.
    Clear();
    PolyHandle p = OpenPoly();
    MoveTo(-30000, -30000);
    LineTo(32, -30000);
    LineTo(32, 30000);
    LineTo(-30000, 30000);
    LineTo(-30000, -30000);
    ClosePoly();
    PaintPoly(p);
    EXPECT_EQ(CountInk(0, 0, 32, 64), 32 * 64);
    EXPECT_EQ(CountInk(32, 0, 64, 64), 0);
    Clear();
    PenSize(3, 3);
    FramePoly(p);
    EXPECT_EQ(CountInk(), 3 * 64) << "only the right edge passes through";
    KillPoly(p);
}

TEST_F(PictureFaults, OutlinedTextCutByThePortKeepsItsEdges)
{
    // Outline and shadow text running off the port: the pixels inside are
    // those of the same text drawn whole into a wider world.
    auto draw = [] {
        TextFont(0);
        TextSize(24);
        TextFace(outline | shadow);
        MoveTo(-17, 40);
        DrawString(reinterpret_cast<const unsigned char *>("\x0CWWWWWWWWWWWW"));
        TextFace(normal);
    };
    draw();
    std::string cut = Picture(0, 0, 64, 64);
    GWorldPtr wide = nullptr;
    Rect r{0, -200, 64, 600};
    ASSERT_EQ(NewGWorld(&wide, 32, &r, nullptr, nullptr, 0), noErr);
    SetGWorld(wide, nullptr);
    Clear();
    EraseRect(&r);
    draw();
    std::string whole;
    PixMapHandle pm = GetGWorldPixMap(wide);
    for (int v = 0; v < 64; ++v) {
        for (int h = 0; h < 64; ++h) {
            const char *row = GetPixBaseAddr(pm) + v * GetPixRowBytes(pm);
            whole += (reinterpret_cast<const uint32_t *>(row)[h + 200] & 0xFFFFFF) != 0xFFFFFF ? '#' : '.';
        }
        whole += '\n';
    }
    SetGWorld(world_, nullptr);
    DisposeGWorld(wide);
    EXPECT_EQ(cut, whole);
    EXPECT_NE(cut.find('#'), std::string::npos);
}

#include "toolbox/quickdraw_internal.h"

TEST_F(PictureFaults, LinesWalkedOnlyThroughThePortSetTheSamePixels)
{
    // Lines of every slope and pen, near and far, thin and wider than the
    // port: the pixels drawn are those of the whole line's boxes in the port.
    uint32_t seed = 99;
    auto next = [&](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int32_t((seed >> 8) % uint32_t(range)) - range / 2;
    };
    for (int round = 0; round < 400; ++round) {
        const int far = round % 4 == 0 ? 60000 : 300;
        int32_t h0 = next(far) + 32, v0 = next(far) + 32, h1 = next(far) + 32, v1 = next(far) + 32;
        h0 = std::clamp(h0, -32000, 32000), v0 = std::clamp(v0, -32000, 32000);
        h1 = std::clamp(h1, -32000, 32000), v1 = std::clamp(v1, -32000, 32000);
        const int32_t pw = round % 3 == 0 ? 100 + next(200) + 100 : 1 + (round % 5),
                      ph = round % 7 == 0 ? 150 + next(100) + 50 : 1 + (round % 4);
        std::vector<pixman_box32_t> whole;
        LineBoxes(h0, v0, h1, v1, pw, ph, whole);
        ClipBoxes(whole, pixman_box32_t{0, 0, 64, 64});
        std::string expected;
        for (int v = 0; v < 64; ++v) {
            for (int h = 0; h < 64; ++h) {
                bool in = false;
                for (const auto &b : whole) in = in || (h >= b.x1 && h < b.x2 && v >= b.y1 && v < b.y2);
                expected += in ? '#' : '.';
            }
            expected += '\n';
        }
        Clear();
        PenSize(SInt16(pw), SInt16(ph));
        MoveTo(SInt16(h0), SInt16(v0));
        LineTo(SInt16(h1), SInt16(v1));
        ASSERT_EQ(Picture(0, 0, 64, 64), expected)
            << "line " << h0 << "," << v0 << " to " << h1 << "," << v1 << " pen " << pw << "x" << ph;
    }
}

TEST_F(PictureFaults, APolygonFramedWithAPenWiderThanThePortCostsThePortsSize)
{
    // Thousands of long edges with a 20000-pixel pen (a fuzzed picture took
    // 20 seconds): each edge is one box where the pen covers the port.
    PolyHandle p = OpenPoly();
    MoveTo(-30000, -30000);
    for (int i = 0; i < 4000; ++i) LineTo(SInt16(i % 2 ? 30000 : -30000), SInt16(-30000 + 15 * i));
    ClosePoly();
    PenSize(20000, 20000);
    FramePoly(p);
    KillPoly(p);
    EXPECT_EQ(CountInk(), 64 * 64);
}

namespace {

void PutChunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data)
{
    const auto put32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
    };
    put32(uint32_t(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(uint32_t(crc32(0, out.data() + typeAt, uInt(out.size() - typeAt))));
}

// A valid PNG of side x side one-bit grey pixels, all black: a few dozen KB
// that decode to side * side pixels.
std::vector<uint8_t> BlackPng(uint32_t side)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    for (uint32_t v : {side, side})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(uint8_t(v >> shift));
    header.insert(header.end(), {1, 0, 0, 0, 0});  // depth 1, grey, deflate, no filter, not interlaced
    PutChunk(png, "IHDR", header);
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 9), Z_OK);
    std::vector<uint8_t> row(1 + (side + 7) / 8, 0), idat, buffer(1 << 16);
    for (uint32_t y = 0; y < side; ++y) {
        z.next_in = row.data();
        z.avail_in = uInt(row.size());
        const int flush = y + 1 == side ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            deflate(&z, flush);
            idat.insert(idat.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    PutChunk(png, "IDAT", idat);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace

// A PNG is measured by its header before it is decoded: the 48 KB image of
// 20000 x 20000 pixels is refused at once, without its 1.5 GB of pixels.
TEST_F(PictureFaults, PngBombIsRefusedByItsHeader)
{
    const std::vector<uint8_t> bomb = BlackPng(20000);
    EXPECT_LT(bomb.size(), 64u * 1024);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(PNGDataSize(bomb.data(), bomb.size(), &w, &h));
    EXPECT_EQ(w, 20000);
    EXPECT_EQ(h, 20000);
    const long before = PeakKilobytes();
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(PictureFromPNGData(bomb.data(), bomb.size()), nullptr);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(PeakKilobytes() - before, 10 * 1024) << "kilobytes of peak memory grown";
    EXPECT_LT(ms, 50.0);

    // The limit is a side of kMaxImageSide; a small image of the same making
    // is read.
    const std::vector<uint8_t> small = BlackPng(40), over = BlackPng(kMaxImageSide + 1);
    PicHandle pic = PictureFromPNGData(small.data(), small.size());
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ((**pic).picFrame.right, 40);
    KillPicture(pic);
    EXPECT_EQ(PictureFromPNGData(over.data(), over.size()), nullptr);
}
