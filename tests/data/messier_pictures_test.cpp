// The Messier pictures from builder to chart: a texture with a marked point
// of the sky is resampled for M42's row of the picture table, encoded as a
// picture resource, and drawn by the chart's picture layer; the mark lands
// on the chart where the chart projects that point, whatever the view's
// rotation. And the layer's rules: only direct pixels on a screen render,
// the size window, and the cache released when the object leaves the sky.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "chart/chart_options.h"
#include "chart/messier_picture_table.h"
#include "chart/messier_pictures.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"
#include "engine/vectors.h"
#include "messier_pictures.h"
#include "tests/support/resource_file.h"
#include "tests/support/white_world.h"
#include "toolbox/pictures.h"
#include "toolbox/resources.h"

namespace {

constexpr int kM42 = 10;                             // its row of the table
constexpr double kMarkNorth = 0.3, kMarkEast = 0.2;  // degrees from the row's centre

// A 1.6-degree texture around M42 laid north up and east left, with corners
// in the order of the sky placements (south-east, south-west, north-west,
// north-east), black but for a red mark.
struct Texture {
    databuild::RgbImage image;
    std::array<std::array<double, 2>, 4> corners;
    Texture()
    {
        const CMessierPictureRow &row = kMessierPictures[kM42];
        const double half = 0.8, cosDec = std::cos(row.dec * M_PI / 180);
        const double east = row.ra + half / cosDec, west = row.ra - half / cosDec;
        corners = {{{east, row.dec - half}, {west, row.dec - half}, {west, row.dec + half}, {east, row.dec + half}}};
        image.width = image.height = 400;
        image.pixels.assign(size_t(400 * 400 * 3), 0);
        // Texture u runs west from the east edge, v north from the south edge.
        const double markRa = row.ra + kMarkEast / cosDec;
        const double u = (east - markRa) / (east - west), v = 0.5 + kMarkNorth / (2 * half);
        const int x = int(u * 400), y = int((1 - v) * 400);
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) image.pixels[(size_t(y + dy) * 400 + size_t(x + dx)) * 3] = 255;
    }
    Vec3 Mark() const
    {
        const CMessierPictureRow &row = kMessierPictures[kM42];
        const double cosDec = std::cos(row.dec * M_PI / 180);
        return VectorFromRadians((row.ra + kMarkEast / cosDec) * M_PI / 180, (row.dec + kMarkNorth) * M_PI / 180);
    }
};

class MessierPictures : public WhiteWorldTest<640, 480> {
protected:
    static void SetUpTestSuite()
    {
        Texture t;
        int side = 0;
        const auto rgb = databuild::ResampleMessierPicture(t.image, t.corners, kMessierPictures[kM42], side);
        path_ = std::string(NELVORA_BINARY_DIR) + "/messier_pictures_test." + std::to_string(getpid()) + ".rsrc";
        const auto file =
            PictureFile({{kMessierPictures[kM42].pictureId, databuild::EncodeDirectPicture(side, side, rgb)}});
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char *>(file.data()), std::streamsize(file.size()));
        resFile_ = OpenResFilePath(path_.c_str());
    }
    static void TearDownTestSuite()
    {
        ClearPictureCache();
        CloseResFile(resFile_);
        std::remove(path_.c_str());
    }
    void SetUp() override
    {
        WhiteWorldTest::SetUp();
        ASSERT_GT(resFile_, 0);
        ClearPictureCache();
        InitChartSettings(options_);
        InitChartSettings2(target_);
        chart_.options = &options_;
        chart_.target = &target_;
        InitChartView(chart_, Rect{0, 0, kHeight, kWidth});
        chart_.viewLatitude = 37780000;
        chart_.LST = 90000000;
        PixMapHandle pm = GetGWorldPixMap(world_);
        chart_.pixels = {reinterpret_cast<uint32_t *>(GetPixBaseAddr(pm)), int32_t(GetPixRowBytes(pm)), kWidth,
                         kHeight};
        chart_.outputKind = 1;
        chart_.drawingDepth = chart_.offscreenDepth = 32;
        RGBColor black{0, 0, 0};
        RGBForeColor(&black);
        Rect all{0, 0, kHeight, kWidth};
        PaintRect(&all);
    }
    // A view of the given field on M42, in the given coordinate system.
    void View(int16_t system, double field)
    {
        SetCoordSystem(chart_, system);
        const CMessierPictureRow &row = kMessierPictures[kM42];
        PrepareChartView(chart_);
        SetChartCenterRADec(chart_, int32_t(row.ra * 1e6), int32_t(row.dec * 1e6));
        ZoomToField(chart_, field);
        PrepareChartView(chart_);
        chart_.fieldSize = int32_t(GetChartFieldWidth(chart_, chart_.viewDiagonal) * 1e6);
    }
    // The centre of the red mark's pixels, false when none.
    bool RedCentre(double &h, double &v) const
    {
        double sh = 0, sv = 0;
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t p = Pixel(x, y);
                if (((p >> 16) & 0xFF) > 128 && (p & 0xFF) < 64) sh += x, sv += y, ++n;
            }
        if (!n) return false;
        h = sh / n;
        v = sv / n;
        return true;
    }

    static inline SInt16 resFile_ = -1;
    static inline std::string path_;
    CChartOptions options_;
    CChartTarget target_;
    CSkyChart chart_;
};

}  // namespace

TEST_F(MessierPictures, TheMarkLandsWhereTheChartProjectsItsPoint)
{
    int views = 0;
    // Every coordinate system, upright and flipped by the Invert menu (left
    // to right, upside down, both).
    for (int view = 0; view < 12; ++view) {
        const uint32_t invert = uint32_t(view / 3 * 2);
        const int16_t system = int16_t(view % 3 == 0   ? COORD_EQUATORIAL
                                       : view % 3 == 1 ? COORD_ALTAZIMUTH
                                                       : COORD_GALACTIC);
        SetOptionWord(options_, OPT_INVERT, invert);
        View(system, 2.5);
        Rect all{0, 0, kHeight, kWidth};
        PaintRect(&all);
        DrawMessierImages(chart_);
        int32_t h, v;
        ASSERT_TRUE(ProjectDirection(chart_, Texture().Mark(), h, v));
        double mh, mv;
        ASSERT_TRUE(RedCentre(mh, mv)) << system;
        // The picture's pixels are a quarter of a screen pixel here.
        EXPECT_NEAR(mh, h, 3.0) << system << " invert " << invert << " rotation " << ViewRotationAngle(chart_);
        EXPECT_NEAR(mv, v, 3.0) << system << " invert " << invert << " rotation " << ViewRotationAngle(chart_);
        views += ViewRotationAngle(chart_) != 0;
    }
    EXPECT_GE(views, 1);  // at least one view was turned
}

TEST_F(MessierPictures, DrawnOnlyOnScreenAndWithinItsSizeWindow)
{
    View(COORD_EQUATORIAL, 2.5);
    double h, v;
    // A printed or exported chart gets no picture, and the cache stays as it was.
    chart_.outputKind = 2;
    DrawMessierImages(chart_);
    EXPECT_FALSE(RedCentre(h, v));
    EXPECT_EQ(CachedMessierPicture(kM42), nullptr);
    chart_.outputKind = 1;
    // M42 spans 1.78 degrees: drawn while the field is between 0.89 and 89 degrees.
    for (double field : {0.5, 120.0}) {
        View(COORD_EQUATORIAL, field);
        DrawMessierImages(chart_);
        EXPECT_FALSE(RedCentre(h, v)) << field;
    }
    View(COORD_EQUATORIAL, 2.5);
    DrawMessierImages(chart_);
    EXPECT_TRUE(RedCentre(h, v));
    EXPECT_NE(CachedMessierPicture(kM42), nullptr);
    // Turned away to the opposite sky, the picture is released; back again, loaded.
    SetChartCenterRADec(chart_, int32_t((kMessierPictures[kM42].ra + 180) * 1e6), 5000000);
    PrepareChartView(chart_);
    DrawMessierImages(chart_);
    EXPECT_EQ(CachedMessierPicture(kM42), nullptr);
    View(COORD_EQUATORIAL, 2.5);
    DrawMessierImages(chart_);
    EXPECT_NE(CachedMessierPicture(kM42), nullptr);
    // Rows whose picture is missing from the resource file are simply left out.
    for (int i = 0; i < MESSIER_PICTURE_ROWS; ++i)
        if (i != kM42) EXPECT_EQ(CachedMessierPicture(i), nullptr) << i;
}

TEST(MessierPictureData, EncodedPictureDrawsItsPixels)
{
    InitGraf(&qd.thePort);
    const int w = 37, h = 21;
    std::vector<UInt8> rgb(size_t(w * h * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            UInt8 *p = rgb.data() + (size_t(y) * w + size_t(x)) * 3;
            p[0] = UInt8(x * 7), p[1] = UInt8(y * 12), p[2] = UInt8((x + y) & 1 ? 200 : 0);
        }
    const auto bytes = databuild::EncodeDirectPicture(w, h, rgb);
    PicHandle pic = PictureFromPICTData(bytes.data(), bytes.size());
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ((**pic).picFrame.right, w);
    EXPECT_EQ((**pic).picFrame.bottom, h);
    GWorldPtr world = nullptr, saved = nullptr;
    GDHandle device = nullptr;
    Rect r{0, 0, SInt16(h), SInt16(w)};
    ASSERT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
    GetGWorld(&saved, &device);
    SetGWorld(world, nullptr);
    DrawPicture(pic, &r);
    SetGWorld(saved, device);
    PixMapHandle pm = GetGWorldPixMap(world);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = reinterpret_cast<const uint32_t *>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm))[x];
            const UInt8 *e = rgb.data() + (size_t(y) * w + size_t(x)) * 3;
            ASSERT_EQ(p & 0xFFFFFF, uint32_t(e[0]) << 16 | uint32_t(e[1]) << 8 | e[2]) << x << "," << y;
        }
    DisposeGWorld(world);
    KillPicture(pic);
}
