// The picture collection: the picture table NNTX 501 with its notes NNTX 502,
// and the picture files Pictures/<folder>/<file>.png (at most 512 pixels a
// side) with their previews Previews/<folder>/<file>.png (fitted into
// 120 x 90). The pictures are stellarium-data's nebula images, each tied to
// the bright deep-sky record nearest its centre, and its maps of the Sun,
// planets, moons and minor bodies. Needs the deep-sky tables built first.
#include "catalog/deep_sky_record.h"
#include "catalog/picture_table.h"
#include "toolbox/record_bytes.h"
#include "data_product.h"
#include "engine/body_tables.h"
#include "engine/vectors.h"
#include "image_file.h"

#include <nlohmann/json.hpp>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

namespace databuild {

namespace {

const std::string kNebulae = "usr/share/stellarium/nebulae/default/";
const std::string kTextures = "usr/share/stellarium/textures/";
constexpr int kFullSide = 512;
// Reduce takes these as upper limits, not targets: a 1024 x 512 map gives a 120 x 60 preview, and
// a picture already inside the limits keeps its size.
constexpr int kPreviewWidth = 120, kPreviewHeight = 90;

// The label does several jobs: it fills the record's label, name and title, and for a moon it is
// also the key MoonNumber looks up, so it must match the moon table's spelling exactly.
struct SolarPicture {
    const char *texture;
    const char *label;
    // This also decides what the record's number means: a planet number for 1, an index into
    // moonInfoTable for 2, and 0 otherwise. The Sun and the minor bodies share body 0 and number
    // 0, so only this class tells them apart.
    SInt16 objClass;  // 1 a body, 2 a moon, 0 a minor body (no place of its own here)
    SInt16 body;      // planet number (the moon's planet)
    UInt8 type;       // 1 body, 2 moon, 7 asteroid
};

// The order sets the file names, because Builder::Add numbers pictures as they arrive: with all
// textures present the Sun is S001 and the Moon, fifth here, S005. Inserting a row or lacking a
// texture shifts every later name.
const SolarPicture kSolar[] = {
    {"sun.png", "Sun", 1, 0, 1},
    {"mercury.png", "Mercury", 1, 1, 1},
    {"venus.png", "Venus", 1, 2, 1},
    {"earthmap.png", "Earth", 1, 3, 1},
    {"moon.png", "Moon", 2, 3, 2},
    {"mars.png", "Mars", 1, 4, 1},
    {"phobos.png", "Phobos", 2, 4, 2},
    {"deimos.png", "Deimos", 2, 4, 2},
    {"jupiter.png", "Jupiter", 1, 5, 1},
    {"io.png", "Io", 2, 5, 2},
    {"europa.png", "Europa", 2, 5, 2},
    {"ganymede.png", "Ganymede", 2, 5, 2},
    {"callisto.png", "Callisto", 2, 5, 2},
    {"amalthea.png", "Amalthea", 2, 5, 2},
    {"saturn.png", "Saturn", 1, 6, 1},
    {"mimas.png", "Mimas", 2, 6, 2},
    {"enceladus.png", "Enceladus", 2, 6, 2},
    {"tethys.png", "Tethys", 2, 6, 2},
    {"dione.png", "Dione", 2, 6, 2},
    {"rhea.png", "Rhea", 2, 6, 2},
    {"titan.png", "Titan", 2, 6, 2},
    {"hyperion.png", "Hyperion", 2, 6, 2},
    {"iapetus.png", "Iapetus", 2, 6, 2},
    {"phoebe.png", "Phoebe", 2, 6, 2},
    {"uranus.png", "Uranus", 1, 7, 1},
    {"miranda.png", "Miranda", 2, 7, 2},
    {"ariel.png", "Ariel", 2, 7, 2},
    {"umbriel.png", "Umbriel", 2, 7, 2},
    {"titania.png", "Titania", 2, 7, 2},
    {"oberon.png", "Oberon", 2, 7, 2},
    {"neptune.png", "Neptune", 1, 8, 1},
    {"triton.png", "Triton", 2, 8, 2},
    {"nereid.png", "Nereid", 2, 8, 2},
    {"proteus.png", "Proteus", 2, 8, 2},
    {"pluto.png", "Pluto", 1, 9, 1},
    {"ceres.png", "Ceres", 0, 0, 7},
    {"vesta.png", "Vesta", 0, 0, 7},
    {"eros.png", "Eros", 0, 0, 7},
    {"ida.png", "Ida", 0, 0, 7},
    {"gaspra.png", "Gaspra", 0, 0, 7},
};

// The kinds of the Nebulae and Galaxies folders for a deep-sky type.
void FolderAndKind(int t, UInt8 &folder, UInt8 &kind)
{
    // Types 1 to 7 are galaxies and keep their number as the kind; everything else falls into
    // folder 2, where several types share one kind.
    if (t >= 1 && t <= 7) {
        folder = 3;
        kind = UInt8(t);
        return;
    }
    folder = 2;
    switch (t) {
    case 8:
    case 21:
    case 24: kind = 1; break;  // globular cluster
    case 9:
    case 19:
    case 22: kind = 2; break;  // open cluster
    case 11:
    case 20:
    case 23: kind = 3; break;  // bright nebula
    case 10: kind = 4; break;  // cluster in nebula
    case 12: kind = 5; break;  // planetary nebula
    case 13: kind = 7; break;  // dark nebula
    case 14: kind = 8; break;  // supernova remnant
    case 15:
    case 16:
    case 17:
    case 18: kind = 9; break;  // stars
    // Also takes any type outside 1 to 24, such as 0, so kind is set on every path.
    default: kind = 6; break;  // extended region
    }
}

// Box-filtered reduction into at most w x h, keeping the shape.
RgbImage Reduce(const RgbImage &src, int maxW, int maxH)
{
    // The smaller ratio makes both sides fit, and the 1.0 keeps small pictures from being
    // enlarged. For 1024 x 512 into 120 x 90 the ratios are 0.117 and 0.176; 0.117 wins and gives
    // 120 x 60.
    const double k = std::min({1.0, double(maxW) / src.width, double(maxH) / src.height});
    RgbImage out;
    // A very long, thin picture could round to zero on its short side, hence the minimum of one
    // pixel.
    out.width = std::max(1, int(std::lround(src.width * k)));
    out.height = std::max(1, int(std::lround(src.height * k)));
    out.pixels.resize(size_t(out.width) * size_t(out.height) * 3);
    for (int y = 0; y < out.height; ++y) {
        // Each box ends where the next begins, so every source row is used exactly once: 5 rows
        // reduced to 2 give rows 0 to 1 and rows 2 to 4. The y0 + 1 keeps a box from being empty,
        // which would make n zero below.
        const int y0 = y * src.height / out.height, y1 = std::max(y0 + 1, (y + 1) * src.height / out.height);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = x * src.width / out.width, x1 = std::max(x0 + 1, (x + 1) * src.width / out.width);
            double sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += src.pixels[(size_t(sy) * size_t(src.width) + size_t(sx)) * 3 + size_t(c)];
            const double n = double(y1 - y0) * double(x1 - x0);
            for (int c = 0; c < 3; ++c)
                out.pixels[(size_t(y) * size_t(out.width) + size_t(x)) * 3 + size_t(c)] =
                    UInt8(std::lround(sum[c] / n));
        }
    }
    return out;
}

std::vector<UInt8> EncodePng(const RgbImage &img)
{
    // The simplified libpng interface needs the structure zeroed and its version set before any
    // call.
    png_image p;
    std::memset(&p, 0, sizeof p);
    p.version = PNG_IMAGE_VERSION;
    p.width = png_uint_32(img.width);
    p.height = png_uint_32(img.height);
    p.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer this call only reports the size needed; the second call does the writing. A
    // row stride of 0 means tightly packed rows, which is how Reduce lays out its pixels.
    if (!png_image_write_to_memory(&p, nullptr, &size, 0, img.pixels.data(), 0, nullptr))
        throw BuildError("picture: PNG encoding failed");
    std::vector<UInt8> bytes(size);
    if (!png_image_write_to_memory(&p, bytes.data(), &size, 0, img.pixels.data(), 0, nullptr))
        throw BuildError("picture: PNG encoding failed");
    // The second call sets size to the bytes really written, so anything beyond them is cut off.
    bytes.resize(size);
    return bytes;
}

void PutText(char *field, size_t width, const std::string &s)
{
    // Clearing the whole field first, then copying at most width - 1 bytes, guarantees a
    // terminating zero and no stray bytes in the record. Longer text is cut silently: a 12-byte
    // label holds 11 characters.
    std::memset(field, 0, width);
    std::memcpy(field, s.data(), std::min(s.size(), width - 1));
}

// The x axis points to right ascension 0, declination 0, and the z axis to declination +90.
Vec3 UnitOf(double raDeg, double decDeg)
{
    const double a = raDeg * M_PI / 180, d = decDeg * M_PI / 180;
    return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

double Angle(const Vec3 &a, const Vec3 &b)
{
    // The dot product is the cosine only for unit vectors. Rounding can push it just past 1, where
    // acos would return NaN, so it is clamped.
    const double c = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return std::acos(std::clamp(c, -1.0, 1.0));
}

// Collects the picture table and its notes in step: each record holds the offset and length of its
// text within notes, so the two must be written from the same run.
struct Builder {
    BuildContext &ctx;
    std::vector<UInt8> table, notes;
    int counts[4] = {0, 0, 0, 0};

    void Add(CPictureRecord r, const RgbImage &img, const std::string &note)
    {
        static const char kLetters[4] = {'X', 'S', 'N', 'G'};
        // Counted per folder from 1, so the folder must be 0 to 3. The file name has room for
        // three digits, and a picture past 999 returns before any record, note or file is made.
        const int n = ++counts[r.folder];
        if (n > 999) return;
        char file[8];
        // A letter, three digits and the terminating zero, as in G007, make up the five bytes
        // copied into the record.
        std::snprintf(file, sizeof file, "%c%03d", kLetters[r.folder], n % 1000);
        std::memcpy(r.file, file, 5);
        // Must be taken before the note is appended, as it is the position where the note will
        // start.
        r.noteOffset = SInt32(notes.size());
        r.noteLength = SInt32(note.size());
        // Note bytes are stored shifted by 128, modulo 256: 'A' (65) becomes 193. A reader has to
        // undo the shift.
        for (char ch : note) notes.push_back(UInt8(UInt8(ch) - 128));
        std::vector<UInt8> bytes(PICTURE_RECORD_SIZE);
        EncodePictureRecord(r, bytes.data());
        table.insert(table.end(), bytes.begin(), bytes.end());
        const std::string folder = PictureFolderName(r.folder);
        WriteFileAtomic(ctx.OutDir() / "Pictures" / folder / (std::string(file) + ".png"),
                        EncodePng(Reduce(img, kFullSide, kFullSide)));
        WriteFileAtomic(ctx.OutDir() / "Previews" / folder / (std::string(file) + ".png"),
                        EncodePng(Reduce(img, kPreviewWidth, kPreviewHeight)));
    }
};

// Index 0 is never searched, which leaves 0 free to mean that no moon has this name.
SInt32 MoonNumber(const char *name)
{
    for (size_t i = 1; i < moonInfoTable.size(); ++i)
        if (std::strcmp(moonInfoTable[i].name, name) == 0) return SInt32(i);
    return 0;
}

// Reads from the output directory, not from the sources: these are tables another product has
// already written.
std::vector<UInt8> ReadOutput(const BuildContext &ctx, const std::string &rel)
{
    std::ifstream f(ctx.OutDir() / rel, std::ios::binary);
    if (!f) throw BuildError("pictures need " + rel + " (the deep-sky tables) built first");
    return std::vector<UInt8>(std::istreambuf_iterator<char>(f), {});
}

void Build(BuildContext &ctx)
{
    // Offset 0 means "no note": the notes begin with one byte of padding.
    Builder b{ctx, {}, {0}, {}};
    const std::string source = "stellarium-data (GPL-2+)";
    for (const SolarPicture &s : kSolar) {
        const std::string name = kTextures + s.texture;
        if (!ctx.Sources().Exists(name)) continue;
        CPictureRecord r;
        r.folder = 1;
        r.type = s.type;
        r.objClass = s.objClass;
        r.body = s.body;
        r.number = s.objClass == 2 ? MoonNumber(s.label) : s.objClass == 1 ? s.body : 0;
        // A moon missing from the moon table has no number to point to, so it drops to class 0
        // like the minor bodies, while its type stays 2.
        if (s.objClass == 2 && r.number == 0) r.objClass = 0;
        PutText(r.label, 12, s.label);
        PutText(r.name, 24, s.label);
        PutText(r.title, 36, std::string("Map of ") + s.label);
        b.Add(r, DecodeImage(ctx.Sources().ReadBytes(name), name),
              std::string("A map of the whole surface of ") + s.label +
                  ", longitude 180 west at the left edge.\r\rFrom the planet textures of " + source +
                  "; the package's copyright file names the source of each map.");
    }

    // The bright deep-sky records and their Messier numbers.
    const std::vector<UInt8> bright = ReadOutput(ctx, "tables/NDAT_701.bin");
    const std::vector<UInt8> messier = ReadOutput(ctx, "tables/NIDX_701.bin");
    const size_t count = bright.size() / DEEP_SKY_RECORD_SIZE;
    std::vector<CDeepSkyRecord> records(count);
    std::vector<Vec3> dirs(count);
    for (size_t i = 0; i < count; ++i) {
        records[i] = DecodeDeepSkyRecord(bright.data() + i * DEEP_SKY_RECORD_SIZE, false);
        Vec3 v{records[i].vector[0] / 32000.0, records[i].vector[1] / 32000.0, records[i].vector[2] / 32000.0};
        const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // Angle needs unit vectors, and normalising also makes the exact scale divisor
        // unimportant. A zero vector is left alone to avoid dividing by zero; Angle then puts it
        // 90 degrees from everything.
        if (n > 0)
            for (double &x : v) x /= n;
        dirs[i] = v;
    }
    std::map<size_t, int> messierOf;
    // The index holds little-endian 16-bit record numbers, with Messier number m at byte 2m: M31
    // is at bytes 62 and 63. Entries not above 0 or beyond the table are passed over, and a record
    // listed twice keeps its lowest number.
    for (size_t m = 1; m * 2 + 1 < messier.size(); ++m) {
        const SInt16 k = GetLES16(messier.data() + m * 2);
        if (k > 0 && size_t(k) < count && !messierOf.count(size_t(k))) messierOf[size_t(k)] = int(m);
    }

    const std::string text = PlainJsonNumbers(ctx.Sources().ReadText(kNebulae + "textures.json"));
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value and is
    // reported as a BuildError below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("subTiles")) throw BuildError("damaged " + kNebulae + "textures.json");
    int skipped = 0;
    for (const auto &tile : doc["subTiles"]) {
        if (!tile.contains("imageUrl") || !tile.contains("worldCoords")) continue;
        const std::string url = tile["imageUrl"].get<std::string>();
        const auto &corners = tile["worldCoords"][0];
        if (!corners.is_array() || corners.size() != 4) continue;
        // The centre is the normalised sum of the corner directions. Averaging right ascensions
        // instead would fail across 0 hours, where 359 and 1 degrees would average to 180.
        Vec3 c{0, 0, 0};
        std::vector<Vec3> cs;
        for (const auto &p : corners) {
            cs.push_back(UnitOf(p[0].get<double>(), p[1].get<double>()));
            for (int k = 0; k < 3; ++k) c[size_t(k)] += cs.back()[size_t(k)];
        }
        const double n = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        for (double &x : c) x /= n;
        double radius = 0;
        // The radius reaches the farthest corner, so it is about half the picture's diagonal.
        for (const Vec3 &v : cs) radius = std::max(radius, Angle(c, v));
        // The object is the Messier object nearest the centre within half the
        // picture's radius, else the nearest record within it.
        long best = -1;
        double bestD = radius * 0.5;
        for (size_t i = 0; i < count; ++i) {
            // A Messier object gets a head start of a quarter radius. With a radius of 0.4 degrees
            // the limit is 0.2: a Messier object 0.25 away scores 0.15, beating an ordinary record
            // at 0.16 but losing to one at 0.14. On equal scores the earlier record stays.
            const double d = Angle(c, dirs[i]) - (messierOf.count(i) ? radius * 0.25 : 0);
            if (d < bestD) {
                bestD = d;
                best = long(i);
            }
        }
        const std::string file = kNebulae + url;
        if (best < 0 || !ctx.Sources().Exists(file)) {
            ++skipped;
            continue;
        }
        const CDeepSkyRecord &o = records[size_t(best)];
        CPictureRecord r;
        FolderAndKind(o.type, r.folder, r.type);
        r.objClass = 80;
        // This is the record's position in NDAT 701, so the picture table holds only for the order
        // of the table it was built from.
        r.number = SInt32(best);
        const std::string name = RestoreDeepSkyName(o);
        const std::string label = messierOf.count(size_t(best)) ? "M" + std::to_string(messierOf[size_t(best)]) : name;
        PutText(r.label, 12, label);
        PutText(r.name, 24, name);
        // Without a Messier number label and name are equal, and the test avoids a title that
        // repeats the name in brackets.
        PutText(r.title, 36, label == name ? name : label + " (" + name + ")");
        std::string credit;
        if (tile.contains("imageCredits")) {
            const auto &ic = tile["imageCredits"];
            // Both spellings of the key are tried; if both are present, "Short" wins because it
            // comes last.
            for (const char *key : {"short", "Short"})
                if (ic.contains(key) && ic[key].is_string()) credit = ic[key].get<std::string>();
            if (ic.contains("infoUrl") && ic["infoUrl"].is_string())
                credit += (credit.empty() ? "" : "\r") + ic["infoUrl"].get<std::string>();
        }
        b.Add(r, DecodeImage(ctx.Sources().ReadBytes(file), file),
              Utf8ToMacRoman("Picture: " + (credit.empty() ? std::string("not named") : credit) +
                             "\r\rFrom the nebula images of " + source + "."));
    }
    // Written only after the last Add, when the offsets and both buffers are final; the PNG files
    // are already on disk by then.
    ctx.WriteTable("NNTX", PICTURE_TABLE_ID, b.table);
    ctx.WriteTable("NNTX", PICTURE_NOTES_ID, b.notes);
    ctx.Note("pictures: " + std::to_string(b.table.size() / PICTURE_RECORD_SIZE) + " (" + std::to_string(b.counts[1]) +
             " solar system, " + std::to_string(b.counts[2]) + " nebulae and clusters, " + std::to_string(b.counts[3]) +
             " galaxies); " + std::to_string(skipped) + " images with no catalogued object left out");
}

}  // namespace

DataProduct PictureProduct()
{
    DataProduct p;
    p.name = "pictures";
    p.version = 2;
    std::vector<std::string> files = {kNebulae + "textures.json"};
    // Lists every texture, even though Build passes over absent ones. The nebula images are known
    // by name only once textures.json has been parsed.
    for (const SolarPicture &s : kSolar) files.push_back(kTextures + s.texture);
    p.sources = {{"stellarium-data 0.22.2",
                  "GPL-2+ (nebula images and planet textures; see the package's copyright file for each image)",
                  files}};
    p.outputs = {"tables/NNTX_501.bin", "tables/NNTX_502.bin"};
    // The two tables Build fetches through ReadOutput.
    p.inputs = {"tables/NDAT_701.bin", "tables/NIDX_701.bin"};
    p.build = Build;
    return p;
}

}  // namespace databuild
