// Overlay pictures: loading from the resource file, and the scaled, turned,
// maximum-merged drawing into a chart's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "chart/overlay_pictures.h"
#include "toolbox/pict_format.h"
#include "toolbox/pictures.h"
#include "toolbox/resources.h"
#include "toolkit/offscreen.h"
#include "tests/support/resource_file.h"

namespace {

constexpr uint32_t kSky = 0x404040, kMerged = 0xFF4040;
constexpr int kTargetW = 100, kTargetH = 80, kRowPixels = 116;  // rows padded past the extent
constexpr uint32_t kPadding = 0x00ABCDEF;

class OverlayPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitGraf(&qd.thePort);
        // A 40 by 30 picture: black, with a red 10 by 10 block in its top left corner.
        Rect frame{0, 0, 30, 40};
        PicHandle pic = OpenPicture(&frame);
        RGBColor black{0, 0, 0}, red{0xFFFF, 0, 0};
        RGBForeColor(&black);
        PaintRect(&frame);
        RGBForeColor(&red);
        Rect block{0, 0, 10, 10};
        PaintRect(&block);
        ClosePicture();
        const std::vector<uint8_t> bytes = PictureToPICTData(pic);
        KillPicture(pic);
        // Every test runs in a process of its own, several at once: each
        // process writes its own file so that none reads another's half-written one.
        const std::string path =
            std::string(NELVORA_BINARY_DIR) + "/overlay_pictures_test." + std::to_string(getpid()) + ".rsrc";
        path_ = path;
        // 201: the same few bytes claiming a 12288 by 12288 frame.
        std::vector<uint8_t> huge = bytes;
        const uint8_t frame12288[8] = {0, 0, 0, 0, 0x30, 0, 0x30, 0};
        std::copy(frame12288, frame12288 + 8, huge.begin() + 2);
        const auto file = PictureFile({{200, bytes}, {201, huge}});
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char *>(file.data()), std::streamsize(file.size()));
        resFile_ = OpenResFilePath(path.c_str());
    }
    static void TearDownTestSuite()
    {
        CloseResFile(resFile_);
        std::remove(path_.c_str());
    }

    void SetUp() override
    {
        ASSERT_GT(resFile_, 0);
        OverlayPictureLoad(picture_, 200);
        ASSERT_TRUE(OverlayPictureIsLoaded(picture_));
        ClearTarget();
        SetOverlayClipExtent(kTargetW, kTargetH);
    }
    void ClearTarget()
    {
        target_.assign(size_t(kRowPixels) * kTargetH, kPadding);
        for (int v = 0; v < kTargetH; ++v)
            for (int h = 0; h < kTargetW; ++h) At(h, v) = kSky;
    }
    void TearDown() override { OverlayPictureDispose(picture_); }

    uint32_t &At(int h, int v) { return target_[size_t(v) * kRowPixels + size_t(h)]; }
    void Draw(int32_t h, int32_t v, int16_t angle, double diagonal)
    {
        DrawOverlayPicture(picture_, h, v, angle, diagonal, target_.data(), kRowPixels * 4);
    }
    int Count(uint32_t value)
    {
        int n = 0;
        for (int v = 0; v < kTargetH; ++v)
            for (int h = 0; h < kTargetW; ++h) n += At(h, v) == value;
        return n;
    }

    static inline SInt16 resFile_ = -1;
    static inline std::string path_;
    COverlayPicture picture_;
    std::vector<uint32_t> target_;
};

}  // namespace

TEST_F(OverlayPictures, LoadTakesTheFrameAndFailsCleanly)
{
    EXPECT_EQ(picture_.pictureId, 200);
    EXPECT_EQ(picture_.width, 40);
    EXPECT_EQ(picture_.height, 30);
    EXPECT_EQ(picture_.depth, 32);
    EXPECT_GE(picture_.rowBytes, 160);
    // Loading again replaces the world it held.
    OverlayPictureLoad(picture_, 200);
    EXPECT_TRUE(OverlayPictureIsLoaded(picture_));
    COverlayPicture missing;
    OverlayPictureLoad(missing, 999);
    EXPECT_EQ(missing.pictureId, 0);
    EXPECT_FALSE(OverlayPictureIsLoaded(missing));
    OverlayPictureDispose(missing);  // nothing to dispose of
    DrawOverlayPicture(missing, 50, 40, 0, 50, target_.data(), kRowPixels * 4);
    EXPECT_EQ(Count(kSky), kTargetW * kTargetH);
    // A small picture claiming a frame far beyond any overlay is refused by
    // its frame: no 600 MB world is made for it, and it draws nothing.
    COverlayPicture huge;
    OverlayPictureLoad(huge, 201);
    EXPECT_FALSE(OverlayPictureIsLoaded(huge));
    EXPECT_EQ(huge.world, nullptr);
    DrawOverlayPicture(huge, 50, 40, 0, 50, target_.data(), kRowPixels * 4);
    EXPECT_EQ(Count(kSky), kTargetW * kTargetH);
}

TEST_F(OverlayPictures, UnturnedPictureLaysItsLightOverTheSky)
{
    // Diagonal 50 is the picture's own size, centred on (50, 40) from (30, 25).
    // The index tables read source column k - 1 for target column k (and row
    // likewise), so the block's first column and row show twice.
    Draw(50, 40, 0, 50);
    for (int v = 24; v <= 36; ++v)
        for (int h = 29; h <= 41; ++h) {
            const bool inBlock = h >= 30 && h <= 40 && v >= 25 && v <= 35;
            EXPECT_EQ(At(h, v), inBlock ? kMerged : kSky) << h << "," << v;
        }
    EXPECT_EQ(Count(kMerged), 121);
    // Half beyond the extent: only pixels inside it are written, never the
    // rows' padding past the extent.
    Draw(kTargetW - 5, 5, 0, 50);
    for (int v = 0; v < kTargetH; ++v)
        for (int h = kTargetW; h < kRowPixels; ++h) ASSERT_EQ(At(h, v), kPadding) << h << "," << v;
}

TEST_F(OverlayPictures, SidesBelowTwelvePixelsAreNotDrawn)
{
    // The short side is 30 x diagonal / 50 pixels.
    const struct {
        double diagonal;
        bool drawn;
    } cases[] = {{18.4, false}, {19.9, false}, {20.0, true}, {100.0, true}};
    for (const auto &k : cases) {
        ClearTarget();
        Draw(50, 40, 0, k.diagonal);
        EXPECT_EQ(Count(kSky) < kTargetW * kTargetH, k.drawn) << k.diagonal;
    }
}

TEST_F(OverlayPictures, TurnsWithoutHolesAndAgreesAcrossTheFold)
{
    // The block's centre sits at (-15, -10) from the picture's centre; a
    // turn by a maps (x, y) to (x cos a + y sin a, y cos a - x sin a).
    const int16_t angles[] = {0, 300, 900, 901, -900, -901, 1800, -1350};
    for (int16_t angle : angles) {
        ClearTarget();
        Draw(50, 40, angle, 50);
        double sh = 0, sv = 0;
        int n = 0;
        for (int v = 0; v < kTargetH; ++v)
            for (int h = 0; h < kTargetW; ++h)
                if (At(h, v) == kMerged) sh += h, sv += v, ++n;
        EXPECT_EQ(n, 121) << "every target pixel on a pixel of its own at " << angle;
        const double a = angle * 3.14159265358979323846 / 1800.0;
        const double x = -15 * std::cos(a) - 10 * std::sin(a), y = -10 * std::cos(a) + 15 * std::sin(a);
        EXPECT_NEAR(sh / n - 50, x, 1.5) << angle;
        EXPECT_NEAR(sv / n - 40, y, 1.5) << angle;
    }
}

TEST_F(OverlayPictures, ShallowScreensSetPixelsThroughThePort)
{
    Rect r{0, 0, kTargetH, kTargetW};
    GWorldPtr world = nullptr;
    ASSERT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&white);
    EraseRect(&r);
    const SInt16 depth = GetCurrentScreenDepth();
    SetCurrentScreenDepth(8);
    DrawOverlayPicture(picture_, 50, 40, 0, 50, nullptr, 0);
    SetCurrentScreenDepth(depth);
    PixMapHandle pm = GetGWorldPixMap(world);
    auto pixel = [&](int h, int v) {
        return reinterpret_cast<const uint32_t *>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm))[h] & 0xFFFFFF;
    };
    // No merge: the picture's black replaces the white.
    EXPECT_EQ(pixel(30, 25), 0xFF0000u);
    EXPECT_EQ(pixel(45, 30), 0x000000u);
    EXPECT_EQ(pixel(29, 25), 0xFFFFFFu);
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
}

TEST_F(OverlayPictures, MergeAgreesWithTheForwardTurnPixelForPixel)
{
    // A 40 by 30 picture whose every pixel has a colour of its own, so that a
    // chart pixel tells which picture pixel landed on it.
    COverlayPicture tagged;
    Rect frame{0, 0, 30, 40};
    ASSERT_EQ(NewGWorld(&tagged.world, 32, &frame, nullptr, nullptr, 0), noErr);
    tagged.pixMap = GetGWorldPixMap(tagged.world);
    tagged.pictureId = 1;
    tagged.width = 40;
    tagged.height = 30;
    tagged.depth = 32;
    tagged.rowBytes = GetPixRowBytes(tagged.pixMap);
    for (int v = 0; v < 30; ++v)
        for (int h = 0; h < 40; ++h)
            reinterpret_cast<uint32_t *>(GetPixBaseAddr(tagged.pixMap) + v * tagged.rowBytes)[h] =
                0xFF000000u | uint32_t(h * 6 + 1) << 16 | uint32_t(v * 8 + 1) << 8 | 0x80u;

    // The reference: shallow screens set each picture pixel where the turn
    // puts it, one by one, into a port of the extent's size.
    Rect extent{0, 0, kTargetH, kTargetW};
    GWorldPtr world = nullptr;
    ASSERT_EQ(NewGWorld(&world, 32, &extent, nullptr, nullptr, 0), noErr);
    PixMapHandle pm = GetGWorldPixMap(world);
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    const SInt16 depth = GetCurrentScreenDepth();
    const int16_t angles[] = {0, 1, 300, 450, 899, 900, 901, 1350, 1799, 1800, -1, -450, -900, -901, -1350, -1799};
    const struct {
        int32_t h, v;
        double diagonal;
    } placements[] = {{50, 40, 50}, {50, 40, 23}, {45, 38, 130}, {5, 70, 90}, {96, 3, 60}};
    for (bool mirrored : {false, true})
        for (const auto &at : placements)
            for (int16_t angle : angles) {
                SetGWorld(world, nullptr);
                RGBColor black{0, 0, 0};
                RGBBackColor(&black);
                EraseRect(&extent);
                SetCurrentScreenDepth(8);
                DrawOverlayPicture(tagged, at.h, at.v, angle, at.diagonal, nullptr, 0, mirrored);
                SetCurrentScreenDepth(depth);
                SetGWorld(savedPort, savedDevice);
                target_.assign(size_t(kRowPixels) * kTargetH, kPadding);
                for (int v = 0; v < kTargetH; ++v)
                    for (int h = 0; h < kTargetW; ++h) At(h, v) = 0;
                DrawOverlayPicture(tagged, at.h, at.v, angle, at.diagonal, target_.data(), kRowPixels * 4, mirrored);
                int differ = 0, drawn = 0;
                for (int v = 0; v < kTargetH; ++v) {
                    for (int h = 0; h < kTargetW; ++h) {
                        const uint32_t want =
                            reinterpret_cast<const uint32_t *>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm))[h] &
                            0xFFFFFF;
                        differ += (At(h, v) & 0xFFFFFF) != want;
                        drawn += want != 0;
                    }
                    for (int h = kTargetW; h < kRowPixels; ++h) differ += At(h, v) != kPadding;
                }
                EXPECT_EQ(differ, 0) << "angle " << angle << " at " << at.h << "," << at.v << " diagonal "
                                     << at.diagonal << (mirrored ? " mirrored" : "");
                EXPECT_GT(drawn, 0);
            }
    DisposeGWorld(world);
    OverlayPictureDispose(tagged);
}
