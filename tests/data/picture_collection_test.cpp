// The picture collection built from a small source tree the test makes: a
// nebula image list with the package's loose numbers ("-.5"), two images, a
// planet and a moon map, and bright deep-sky records to tie the images to.
#include "catalog/deep_sky_record.h"
#include "catalog/picture_table.h"
#include "toolbox/record_bytes.h"
#include "data_product.h"
#include "image_file.h"
#include "source_files.h"
#include "toolbox/gworld.h"
#include "toolbox/image_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

void WritePng(const fs::path &path, SInt16 w, SInt16 h)
{
    fs::create_directories(path.parent_path());
    GWorldPtr world = nullptr;
    const Rect r{0, 0, h, w};
    ASSERT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
    ASSERT_EQ(toolbox::WriteWorldImage(world, r, path.string(), toolbox::ImageFileKind::png), noErr);
    DisposeGWorld(world);
}

void WriteText(const fs::path &path, const std::string &text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

CDeepSkyRecord Bright(double raDeg, double decDeg, int type, const char *name)
{
    CDeepSkyRecord r;
    const double a = raDeg * M_PI / 180, d = decDeg * M_PI / 180;
    r.vector[0] = SInt16(std::lround(std::cos(d) * std::cos(a) * 32000));
    r.vector[1] = SInt16(std::lround(std::cos(d) * std::sin(a) * 32000));
    r.vector[2] = SInt16(std::lround(std::sin(d) * 32000));
    r.type = UInt8(type);
    StoreDeepSkyName(r, name);
    return r;
}

TEST(PictureCollection, ImagesAreTiedToTheirObjectsAndWrittenWithTheirPreviews)
{
    char tmpl[] = "/tmp/nelvora_pictures_build_XXXXXX";
    const fs::path root = mkdtemp(tmpl), src = root / "src", out = root / "out";
    const fs::path nebulae = src / "usr/share/stellarium/nebulae/default";
    const fs::path textures = src / "usr/share/stellarium/textures";
    // M42 at 83.82 -5.39; a second image far from every record.
    WriteText(nebulae / "textures.json", R"({ "subTiles" : [
      { "imageCredits": {"short" : "Someone", "infoUrl": "https://example.org/m42"},
        "imageUrl" : "m42.png",
        "worldCoords" : [[[84.1, -5.7], [83.5, -5.7], [83.5, -5.08], [84.1, -5.08]]] },
      { "imageCredits": {"Short" : "Nobody"},
        "imageUrl" : "far.png",
        "worldCoords" : [[[200.5, -.5], [200.0, -.5], [200.0, .5], [200.5, .5]]] } ] })");
    WritePng(nebulae / "m42.png", 600, 400);
    WritePng(nebulae / "far.png", 64, 64);
    WritePng(textures / "jupiter.png", 256, 128);
    WritePng(textures / "io.png", 64, 32);
    // Bright records: 0 a galaxy elsewhere, 1 the nebula (Messier 42 in the index), 2 a cluster.
    std::vector<UInt8> bright(3 * DEEP_SKY_RECORD_SIZE);
    EncodeDeepSkyRecord(Bright(10, 41, 2, "NGC 224"), bright.data(), false);
    EncodeDeepSkyRecord(Bright(83.82, -5.39, 11, "NGC 1976"), bright.data() + DEEP_SKY_RECORD_SIZE, false);
    EncodeDeepSkyRecord(Bright(56.75, 24.1, 9, "Mel 22"), bright.data() + 2 * DEEP_SKY_RECORD_SIZE, false);
    std::vector<UInt8> messier(2 * 111, 0);
    PutLE16(messier.data() + 2 * 42, 1);
    databuild::WriteFileAtomic(out / "tables/NDAT_701.bin", bright);
    databuild::WriteFileAtomic(out / "tables/NIDX_701.bin", messier);

    databuild::BuildContext ctx{databuild::SourceTree(src), out};
    databuild::PictureProduct().build(ctx);

    std::ifstream f(out / "tables/NNTX_501.bin", std::ios::binary);
    const std::vector<UInt8> table((std::istreambuf_iterator<char>(f)), {});
    std::ifstream n(out / "tables/NNTX_502.bin", std::ios::binary);
    const std::vector<UInt8> notes((std::istreambuf_iterator<char>(n)), {});
    ASSERT_EQ(table.size(), 3 * PICTURE_RECORD_SIZE);  // Jupiter, Io, M42; the far image left out
    const CPictureRecord jupiter = DecodePictureRecord(table.data());
    const CPictureRecord io = DecodePictureRecord(table.data() + PICTURE_RECORD_SIZE);
    const CPictureRecord m42 = DecodePictureRecord(table.data() + 2 * PICTURE_RECORD_SIZE);
    EXPECT_EQ(PictureText(jupiter.file, 5), "S001");
    EXPECT_EQ(jupiter.folder, 1);
    EXPECT_EQ(jupiter.objClass, 1);
    EXPECT_EQ(jupiter.number, 5);
    EXPECT_EQ(io.objClass, 2);
    EXPECT_EQ(io.body, 5);
    EXPECT_EQ(io.number, 4);  // the moon table's number
    EXPECT_EQ(PictureText(m42.file, 5), "N001");
    EXPECT_EQ(m42.folder, 2);
    EXPECT_EQ(m42.type, 3);  // bright nebula
    EXPECT_EQ(m42.objClass, 80);
    EXPECT_EQ(m42.number, 1);
    EXPECT_EQ(PictureText(m42.label, 12), "M42");
    EXPECT_EQ(PictureText(m42.name, 24), "NGC 1976");
    // Notes start past offset 0 and are stored with 128 taken from every byte.
    ASSERT_GT(m42.noteOffset, 0);
    ASSERT_LE(size_t(m42.noteOffset + m42.noteLength), notes.size());
    std::string note;
    for (SInt32 i = 0; i < m42.noteLength; ++i) note += char(UInt8(notes[size_t(m42.noteOffset + i)] + 128));
    EXPECT_NE(note.find("Someone"), std::string::npos);
    EXPECT_NE(note.find("https://example.org/m42"), std::string::npos);
    // The picture at its size (within 512) and the preview within 120 x 90.
    auto size = [&](const fs::path &p) {
        std::ifstream in(p, std::ios::binary);
        const std::vector<UInt8> bytes((std::istreambuf_iterator<char>(in)), {});
        const databuild::RgbImage img = databuild::DecodeImage(bytes, p.string());
        return std::make_pair(img.width, img.height);
    };
    EXPECT_EQ(size(out / "Pictures/Nebulae/N001.png"), std::make_pair(512, 341));
    EXPECT_EQ(size(out / "Previews/Nebulae/N001.png"), std::make_pair(120, 80));
    EXPECT_EQ(size(out / "Previews/SolarSystem/S001.png"), std::make_pair(120, 60));
    fs::remove_all(root);
}

TEST(PictureCollection, WithoutTheDeepSkyTablesTheBuildStopsWithAMessage)
{
    char tmpl[] = "/tmp/nelvora_pictures_build_XXXXXX";
    const fs::path root = mkdtemp(tmpl);
    WriteText(root / "src/usr/share/stellarium/nebulae/default/textures.json", R"({ "subTiles" : [] })");
    databuild::BuildContext ctx{databuild::SourceTree(root / "src"), root / "out"};
    try {
        databuild::PictureProduct().build(ctx);
        ADD_FAILURE() << "built without the deep-sky tables";
    } catch (const databuild::BuildError &e) {
        EXPECT_NE(std::string(e.what()).find("NDAT_701"), std::string::npos) << e.what();
    }
    fs::remove_all(root);
}

}  // namespace
