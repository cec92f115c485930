// Writes the seed corpora of the fuzz harnesses from the build's own files:
// resources of Nelvora.RSR (alone, behind their parser's selector byte, and
// gathered into a small resource file), pictures the recorder makes,
// settings documents the writer makes (and their big-endian form), orbit
// records, catalogue slices and telescope replies.
//
//   make_seeds <seed folder> <data folder>
#include "shell/preferences.h"
#include "app/main_program.h"
#include "app/settings_document.h"
#include "chart/chart_object.h"
#include "host/headless_display.h"
#include "toolbox/devices.h"
#include "toolbox/osutils.h"
#include "fuzz/fuzz_support.h"
#include "catalog/zone_cells.h"
#include "chart/chart_options.h"
#include "chart/horizon_profile.h"
#include "chart/sky_chart.h"
#include "chart/view_geometry.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "engine/orbit_record.h"
#include "engine/orbit_table.h"
#include "telescope/telescope_records.h"
#include "toolbox/gworld.h"
#include "toolbox/image_file.h"
#include "toolbox/memory.h"
#include "toolbox/pictures.h"
#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <sanitizer/lsan_interface.h>  // the fuzz build is always sanitised

namespace {

using Bytes = std::vector<uint8_t>;
std::string gSeeds;

void Put(const std::string &harness, const std::string &name, const Bytes &bytes)
{
    std::string dir = gSeeds + "/" + harness;
    mkdir(gSeeds.c_str(), 0755);
    mkdir(dir.c_str(), 0755);
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}
void Put(const std::string &harness, const std::string &name, const std::string &text)
{
    Put(harness, name, Bytes(text.begin(), text.end()));
}
Bytes Prefixed(uint8_t selector, const Bytes &b)
{
    Bytes out{selector};
    out.insert(out.end(), b.begin(), b.end());
    return out;
}
Bytes FileSlice(const std::string &path, size_t from, size_t count)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    in.seekg(std::streamoff(from));
    Bytes b(count);
    in.read(reinterpret_cast<char *>(b.data()), std::streamsize(count));
    b.resize(size_t(in.gcount()));
    return b;
}
std::string Code(ResType t)
{
    std::string s;
    for (int i = 3; i >= 0; --i) {
        char c = char(t >> (8 * i));
        s += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '_';
    }
    return s;
}

// ---- resources ----

struct Resource {
    ResType type;
    SInt16 id;
    Bytes bytes;
};

// A resource fork: header, data, map (type list, reference lists, no names).
Bytes ResourceFork(const std::vector<Resource> &rs)
{
    auto be16 = [](Bytes &b, uint32_t v) { b.push_back(uint8_t(v >> 8)), b.push_back(uint8_t(v)); };
    auto be32 = [&](Bytes &b, uint32_t v) { be16(b, v >> 16), be16(b, v & 0xFFFF); };
    std::map<ResType, std::vector<size_t>> byType;
    Bytes data;
    std::vector<uint32_t> offsets;
    for (size_t i = 0; i < rs.size(); ++i) {
        offsets.push_back(uint32_t(data.size()));
        be32(data, uint32_t(rs[i].bytes.size()));
        data.insert(data.end(), rs[i].bytes.begin(), rs[i].bytes.end());
        byType[rs[i].type].push_back(i);
    }
    Bytes map(16 + 4 + 2 + 2, 0);
    be16(map, 28);  // type list offset
    const size_t nameAt = map.size();
    be16(map, 0);  // name list offset, filled below
    Bytes types;
    be16(types, uint32_t(byType.size() - 1));
    size_t refAt = 2 + 8 * byType.size();
    Bytes refs;
    for (auto &[type, list] : byType) {
        be32(types, type);
        be16(types, uint32_t(list.size() - 1));
        be16(types, uint32_t(refAt + refs.size()));
        for (size_t i : list) {
            be16(refs, uint16_t(rs[i].id));
            be16(refs, 0xFFFF);
            be32(refs, offsets[i] & 0xFFFFFF);
            be32(refs, 0);
        }
    }
    map.insert(map.end(), types.begin(), types.end());
    map.insert(map.end(), refs.begin(), refs.end());
    const uint32_t nameList = uint32_t(map.size());
    map[nameAt] = uint8_t(nameList >> 8);
    map[nameAt + 1] = uint8_t(nameList);
    Bytes out;
    const uint32_t dataAt = 256, mapAt = uint32_t(dataAt + data.size());
    be32(out, dataAt);
    be32(out, mapAt);
    be32(out, uint32_t(data.size()));
    be32(out, uint32_t(map.size()));
    out.resize(dataAt, 0);
    out.insert(out.end(), data.begin(), data.end());
    std::copy(out.begin(), out.begin() + 16, map.begin());
    out.insert(out.end(), map.begin(), map.end());
    return out;
}

void ResourceSeeds(const std::string &dataFolder)
{
    SInt16 ref = OpenResFilePath((dataFolder + "/Nelvora.RSR").c_str());
    if (ref == -1) {
        std::fprintf(stderr, "make_seeds: no Nelvora.RSR in %s; resource seeds left out\n", dataFolder.c_str());
        return;
    }
    UseResFile(ref);
    const std::map<ResType, uint8_t> parsers = {{FOUR_CHAR_CODE("MENU"), 0},
                                                {FOUR_CHAR_CODE("DITL"), 1},
                                                {FOUR_CHAR_CODE("DLOG"), 2},
                                                {FOUR_CHAR_CODE("ALRT"), 3},
                                                {FOUR_CHAR_CODE("CNTL"), 4}};
    std::vector<Resource> small;
    std::map<ResType, int> taken;
    fuzz::ForEachResource([&](ResType type, SInt16 id, Handle h) {
        Bytes b(reinterpret_cast<uint8_t *>(*h), reinterpret_cast<uint8_t *>(*h) + GetHandleSize(h));
        std::string file = Code(type) + "_" + std::to_string(id);
        auto p = parsers.find(type);
        if (p != parsers.end()) Put("fuzz_resource_parsers", file, Prefixed(p->second, b));
        if (type == FOUR_CHAR_CODE("PICT")) Put("fuzz_pict", file, b);
        if (type == FOUR_CHAR_CODE("NDAT") && id == 625) Put("fuzz_catalog_records", file, Prefixed(1, b));
        // A few small resources of each kind make the small resource files.
        if (b.size() <= 4096 && taken[type]++ < 3) small.push_back({type, id, b});
    });
    CloseResFile(ref);
    Put("fuzz_resource_file", "small.rsrc", ResourceFork(small));
    std::vector<Resource> one(small.begin(), small.begin() + std::min<size_t>(small.size(), 4));
    Put("fuzz_resource_file", "four.rsrc", ResourceFork(one));
}

// ---- pictures ----

void PictureSeeds()
{
    InitGraf(&qd.thePort);
    Rect r{0, 0, 64, 64};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &r, nullptr, nullptr, 0) != noErr) return;
    SetGWorld(world, nullptr);
    auto record = [&](const char *name, auto draw) {
        PicHandle pic = OpenPicture(&r);
        draw();
        ClosePicture();
        Put("fuzz_pict", name, PictureToPICTData(pic));
        Put("fuzz_overlay_pictures", name, PictureToPICTData(pic));
        KillPicture(pic);
    };
    record("shapes", [] {
        Rect a{4, 4, 40, 50};
        FrameRect(&a);
        PaintOval(&a);
        FrameArc(&a, 30, 120);
        PaintArc(&a, 200, -90);
        FrameRoundRect(&a, 8, 8);
        MoveTo(1, 1);
        LineTo(60, 50);
        Line(-5, 3);
    });
    record("polygon_region", [] {
        PolyHandle p = OpenPoly();
        MoveTo(5, 5);
        LineTo(50, 10);
        LineTo(30, 60);
        LineTo(5, 5);
        ClosePoly();
        PaintPoly(p);
        FramePoly(p);
        KillPoly(p);
        RgnHandle rgn = NewRgn();
        Rect a{10, 10, 30, 30}, b{20, 20, 50, 40};
        RectRgn(rgn, &a);
        RgnHandle other = NewRgn();
        RectRgn(other, &b);
        UnionRgn(rgn, other, rgn);
        PaintRgn(rgn);
        ClipRect(&b);
        FrameRgn(rgn);
        DisposeRgn(rgn);
        DisposeRgn(other);
    });
    record("text", [] {
        TextSize(12);
        MoveTo(4, 20);
        DrawString(reinterpret_cast<const unsigned char *>("\x05Vega!"));
        TextFace(bold | outline | shadow);
        MoveTo(4, 40);
        DrawString(reinterpret_cast<const unsigned char *>("\x03M31"));
    });
    // Pixels in every depth the recorder writes.
    for (SInt16 depth : {1, 8, 32}) {
        GWorldPtr src = nullptr;
        Rect s{0, 0, 12, 20};
        if (NewGWorld(&src, depth, &s, nullptr, nullptr, 0) != noErr) continue;
        SetGWorld(src, nullptr);
        PaintOval(&s);
        SetGWorld(world, nullptr);
        std::string name = "bits_" + std::to_string(depth);
        record(name.c_str(), [&] {
            Rect d{5, 5, 17, 25};
            GrafPtr port = nullptr;
            GetPort(&port);
            CopyBits(reinterpret_cast<const BitMap *>(*GetGWorldPixMap(src)), GetPortBitMapForCopyBits(port), &s, &d,
                     srcCopy, nullptr);
        });
        DisposeGWorld(src);
    }
    // PNG images as a picture folder holds them: opaque, and with alpha.
    SetGWorld(world, nullptr);
    RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    Rect oval{2, 2, 14, 22};
    PaintOval(&oval);
    for (auto [name, box] : {std::pair<const char *, Rect>{"small.png", Rect{0, 0, 16, 24}},
                             std::pair<const char *, Rect>{"square.png", Rect{0, 0, 64, 64}}}) {
        const std::string path = std::string(std::getenv("NELVORA_USER_DIR")) + "/seed.png";
        if (toolbox::WriteWorldImage(world, box, path, toolbox::ImageFileKind::png) != noErr) continue;
        std::ifstream f(path, std::ios::binary);
        Put("fuzz_png_pictures", name, Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()));
        std::remove(path.c_str());
    }
    DisposeGWorld(world);
}

// The Messier pictures of the resource file, as the overlay layer loads them.
void OverlaySeeds(const std::string &dataFolder)
{
    const SInt16 ref = OpenResFilePath((dataFolder + "/Nelvora.RSR").c_str());
    if (ref < 0) return;
    for (SInt16 id : {701, 713, 731, 757}) {
        Handle h = Get1Resource(FOUR_CHAR_CODE("PICT"), id);
        if (!h) continue;
        PicHandle pic = reinterpret_cast<PicHandle>(h);
        Put("fuzz_overlay_pictures", "messier_" + std::to_string(id), PictureToPICTData(pic));
    }
    CloseResFile(ref);
}

// ---- settings documents ----

// The same document in the byte order of the Macintosh versions: every
// field the reader swaps, swapped back.
Bytes BigEndianDocument(Bytes doc)
{
    if (doc.size() < kSettingsHeaderSize) return {};
    std::memcpy(doc.data(), "MN32", 4);
    UInt8 *h = doc.data();
    auto le = [&](size_t at) {
        return SInt32(UInt32(h[at]) | UInt32(h[at + 1]) << 8 | UInt32(h[at + 2]) << 16 | UInt32(h[at + 3]) << 24);
    };
    const SInt32 windows = le(kHdrWindowCount), orbits = le(kHdrOrbitCount), observing = le(kHdrObservingCount),
                 labels = le(kHdrUserLabelCount), telescope = le(kHdrTelescopeSize);
    SInt32 horizon[kMaxSettingsChartWindows] = {};
    for (SInt32 i = 0; i < windows && i < kMaxSettingsChartWindows; ++i)
        horizon[i] = le(kHdrHorizonCounts + 4 * size_t(i));
    SwapSettingsHeader(kSettingsVersionMN32, h);
    size_t at = kSettingsHeaderSize;
    auto fits = [&](size_t n) { return at + n <= doc.size(); };
    for (SInt32 i = 0; i < orbits && fits(ORBIT_RECORD_SIZE); ++i, at += ORBIT_RECORD_SIZE)
        SwapOrbitRecord(kSettingsVersionMN32, doc.data() + at);
    for (SInt32 i = 0; i < observing && fits(40); ++i, at += 40)
        SwapObservingListEntry(kSettingsVersionMN32, doc.data() + at);
    for (SInt32 i = 0; i < labels && fits(64); ++i, at += 64)
        SwapUserLabelRecord(kSettingsVersionMN32, doc.data() + at);
    if (telescope > 0 && fits(size_t(telescope))) {
        SwapLongs(kSettingsVersionMN32, doc.data() + at, telescope / 4);
        at += size_t(telescope);
    }
    for (SInt32 i = 0; i < windows && i < kMaxSettingsChartWindows; ++i) {
        const size_t size = kChartWindowBlockSize + 4 * size_t(horizon[i]);
        if (!fits(size)) break;
        UInt8 *r = doc.data() + at;
        SwapChartWindowRecord(kSettingsVersionMN32, r);
        SwapLongs(kSettingsVersionMN32, r + kChartWindowRecordSize, 232);
        SwapLongs(kSettingsVersionMN32, r + kChartWindowRecordSize + 1024, 256);
        SwapShorts(kSettingsVersionMN32, r + kChartWindowBlockSize, 2 * horizon[i]);
        at += size;
    }
    return doc;
}

// The documents of the program itself: started on a headless screen, with
// the chart it opens when there is no start-up document. Its windows and
// records live until the end, as in the program, outside the leak check.
void SettingsSeeds()
{
    __lsan_disable();
    SetHostDisplay(new host::HeadlessDisplay(1024, 768));
    SetPausesSkipped(true);
    const bool started = OpenProgramResFile() >= 0 && RunStartup();
    if (started && CountCharts() == 0) NewChartWindow(nullptr, "Sky Chart", 5, 19, 1, true);
    __lsan_enable();
    if (!started) {
        std::fprintf(stderr, "make_seeds: the program did not start\n");
        return;
    }
    const std::pair<SInt32, const char *> kinds[] = {{kSettingsWithTime, "with_time"},
                                                     {kSettingsWithoutTime, "without_time"},
                                                     {kSettingsTelescope, "telescope"},
                                                     {kSettingsPreferencesOnly, "preferences"},
                                                     {kSettingsOrbitsOnly, "orbits"}};
    for (auto [kind, name] : kinds) {
        Bytes doc;
        if (BuildSettingsDocument(kind, doc) != 0) continue;
        Put("fuzz_settings_document", std::string(name) + ".wn32", doc);
        // The whole program's ways in: Open Settings, Startup.nlr, Preferences.
        for (uint8_t way = 0; way < 3; ++way)
            if (way < 2 || kind == kSettingsPreferencesOnly)
                Put("fuzz_program_documents", std::string(name) + "." + std::to_string(way), Prefixed(way, doc));
        Bytes be = BigEndianDocument(doc);
        if (!be.empty()) Put("fuzz_settings_document", std::string(name) + ".mn32", be);
    }
    // The orbit records alone, in both byte orders.
    Bytes table(size_t(ORBIT_TABLE_SIZE) * ORBIT_RECORD_SIZE);
    int n = WriteAscomTable(table.data(), table.size());
    if (n > 0) {
        table.resize(size_t(n) * ORBIT_RECORD_SIZE);
        Put("fuzz_orbit_records", "default_le", Prefixed(0, table));
        Bytes be = table;
        for (int i = 0; i < n; ++i) SwapOrbitRecord(kSettingsVersionMN32, be.data() + size_t(i) * ORBIT_RECORD_SIZE);
        Put("fuzz_orbit_records", "default_be", Prefixed(1, be));
    }
    COrbitRecord sat{};
    std::strcpy(sat.name, "Test");
    sat.n = 16.05824518;
    sat.e = 0.0086731;
    sat.factor = 0.66816e-4;
    sat.i = 72.8435;
    sat.node = 115.9689;
    sat.peri = 52.6988;
    sat.meanAnomaly = 110.5714;
    sat.info64 = 80;
    sat.T = 275.98708465;
    SetSatelliteEpoch(sat);
    *GetOrbitRecord(0) = sat;
    Bytes one(ORBIT_RECORD_SIZE * 256);
    int m = WriteAscomTable(one.data(), one.size());
    if (m > 0) {
        one.resize(size_t(m) * ORBIT_RECORD_SIZE);
        Put("fuzz_orbit_records", "satellite_le", Prefixed(2, one));
    }
}

// ---- catalogues ----

void CatalogueSeeds(const std::string &dataFolder)
{
    const std::string dir = dataFolder + "/DizIvud/";
    Bytes zones = FileSlice(dir + "WH4.zones", 0, ZONE_TABLE_FILE_SIZE);
    if (zones.size() == ZONE_TABLE_FILE_SIZE) {
        Put("fuzz_catalog_records", "wh4_zones", Prefixed(0, zones));
        Bytes faint = FileSlice(dir + "WH4.bin", 0, 20 * 40);
        Bytes details = FileSlice(dir + "WH5.bin", 0, 72 * 8);
        Bytes seed{0, uint8_t(faint.size() / 20)};
        seed.insert(seed.end(), zones.begin(), zones.end());
        seed.insert(seed.end(), faint.begin(), faint.end());
        seed.insert(seed.end(), details.begin(), details.end());
        Put("fuzz_catalog_hipparcos", "wh4_start", seed);
    }
    // The first 30 extended deep-sky records and the designations they point into.
    Bytes ext = FileSlice(dir + "WDS64.bin", 0, 30 * 40), aka = FileSlice(dir + "DSAKA.bin", 0, 3000);
    if (!ext.empty()) {
        Bytes seed{uint8_t(ext.size()), uint8_t(ext.size() >> 8)};
        seed.insert(seed.end(), ext.begin(), ext.end());
        seed.insert(seed.end(), aka.begin(), aka.end());
        Put("fuzz_catalog_deep_sky", "wds64_start", seed);
    }
    // Find Asteroid: a text typed ("Ceres", "433", a designation), then the file's start.
    Bytes asteroids = FileSlice(dir + "WA60.bin", 0, 56 * 40);
    if (!asteroids.empty()) {
        for (const std::string typed : {"Ceres", "433", "1995 TU", "ab"}) {
            Bytes seed{uint8_t(typed.size())};
            seed.insert(seed.end(), typed.begin(), typed.end());
            seed.insert(seed.end(), asteroids.begin(), asteroids.end());
            Put("fuzz_asteroid_file", "wa60_" + std::to_string(typed.size()), seed);
        }
    }
    // The Tycho files: the real zone table with the stars it names first
    // (the table checked against the file fails, the walk is the made table's).
    for (const char *name : {"WS6", "WTS2"}) {
        Bytes table = FileSlice(dir + name + ".zones", 0, ZONE_TABLE_FILE_SIZE);
        Bytes stars = FileSlice(dir + name + ".bin", 0, 20 * 200);
        if (table.size() != ZONE_TABLE_FILE_SIZE || stars.empty()) continue;
        const bool tycho2 = name[1] == 'T';
        Bytes raw{uint8_t(tycho2 ? 1 : 0), uint8_t(stars.size() / 20), uint8_t(stars.size() / 20 >> 8)};
        raw.insert(raw.end(), table.begin(), table.end());
        raw.insert(raw.end(), stars.begin(), stars.end());
        raw.insert(raw.end(), 40, 0);
        Put("fuzz_tycho_zones", std::string(name) + "_raw", raw);
        Bytes made{uint8_t(tycho2 ? 3 : 2), uint8_t(stars.size() / 20), uint8_t(stars.size() / 20 >> 8)};
        made.insert(made.end(), stars.begin(), stars.end());
        made.insert(made.end(), 48, 0);
        Put("fuzz_tycho_zones", std::string(name) + "_made", made);
    }
    // The Guide Star Catalog: two regions of three records in each form.
    {
        Bytes gsc{30, 0, 24, 0};
        for (int r = 0; r < 32; ++r) gsc.push_back(r == 0 ? 0 : r == 1 ? 1 : 0);  // region 2 starts at record 3
        for (int r = 0; r < 32; ++r) gsc.push_back(r == 1 ? 1 : r == 2 ? 1 : 0);  // ends 0, 3, 6
        const uint8_t full[10] = {1, 0, 0, 125, 0, 0, 0, 0, 140, 0}, compact[8] = {125, 0, 0, 0, 0, 0, 0, 145};
        for (int i = 0; i < 3; ++i) gsc.insert(gsc.end(), full, full + 10);
        for (int i = 0; i < 3; ++i) gsc.insert(gsc.end(), compact, compact + 8);
        Put("fuzz_gsc", "two_forms", gsc);
    }
    Bytes deep = FileSlice(dir + "WDS64.bin", 4000, 40);
    if (deep.size() == 40) Put("fuzz_catalog_records", "deep_sky", Prefixed(5, deep));
}

// ---- INI and telescope replies ----

// Horizon profiles: the default landscape and a small hill, each behind its
// style byte and point count.
void HorizonSeeds()
{
    auto seed = [](uint8_t style, const CHorizonProfile &p) {
        Bytes b{style};
        for (int k = 0; k < 4; ++k) b.push_back(uint8_t(uint32_t(p.pointCount) >> (8 * k)));
        for (const int16_t *a : {p.azimuths, p.altitudes})
            for (int32_t i = 0; i < p.pointCount; ++i) {
                b.push_back(uint8_t(a[i] & 0xFF));
                b.push_back(uint8_t(uint16_t(a[i]) >> 8));
            }
        return b;
    };
    CHorizonProfile landscape;
    Put("fuzz_horizon_profile", "landscape", seed(0x38, landscape));
    const int16_t az[] = {0, 600, 900, 1200, 1800, 2700}, alt[] = {0, 0, 200, 0, 0, 0};
    CHorizonProfile hill;
    HorizonProfileSetPoints(hill, 6, az, alt);
    Put("fuzz_horizon_profile", "hill", seed(0x60, hill));
}

void TextSeeds()
{
    Put("fuzz_ini", "frame.ini",
        "[FRAME]\nMaximized=0\nleft=40\ntop=30\nright=1000\nbottom=700\n\n[MDI]\n3D=1\n"
        "[Settings]\nCOM1=/dev/ttyUSB0\n; comment\n");
    Put("fuzz_user_data", "ten.txt",
        "10        24        6270      32280     6144      2000\r"
        "M31       0042.7    +4116     Andromeda\r"
        "C1        0100.0    +3000\r"
        "C1        0110.0    +3100     contour\r"
        "BAD       2500.0    +9100\r"
        "LONG      1200.0    -4500     a description well past the eighty columns of a line of the file\r");
    Put("fuzz_ini", "crlf.ini", "\xEF\xBB\xBF[frame]\r\nLEFT = -12px\r\n=x\r\n[broken\r\nkey=value\r\n");
    // Selector byte: controller (low nibble) and precision (high); step byte.
    auto tel = [](const char *name, uint8_t controller, uint8_t step, const std::string &reply) {
        Bytes b{controller, step};
        b.insert(b.end(), reply.begin(), reply.end());
        Put("fuzz_telescope_replies", name, b);
    };
    tel("lx200_poll", 0, 0, "#12:34.5##+45*30##12:34:56#+45*30:15#");
    tel("lx200_slew", 0, 1, "0");
    tel("lx200_slew_refused", 0x20, 1, "1Object below horizon#");
    tel("lx200_align", 0, 2, "1Coordinates matched.        #");
    tel("lx200_site", 0, 3, "111");
    tel("lx200_time", 0, 4, "11Updating        planetary data#                               #");
    tel("ultima_poll", 3, 0, "34AB,12CE#");
    tel("nexstar_poll", 4, 0, std::string("\x12\x34\x56\x78#", 5));
    tel("nexstar_gps_poll", 5, 0, "1234,5678#");
    tel("encoder_poll", 7, 0, std::string("+01234\t-00567\r", 14));
    tel("encoder_connect", 7, 5, "R");
    tel("encoder_counts", 8, 6, std::string("\x04\xD2\xFD\xC9", 4));
    tel("dsc_poll", 9, 0, "+01234\t-00567\r");
    tel("parsers", 0x10, 7, "12:34:56");
    // Two-line element files: the first byte fills that many records of the
    // table first; three-line sets with CR LF, bare sets with LF, a bad checksum.
    const std::string iss = "ISS (ZARYA)\r\n"
                            "1 25544U 98067A   26351.25000000  .00016717  00000-0  30306-3 0  9991\r\n"
                            "2 25544  51.6400 208.9163 0006703  69.9862  25.2906 15.50377579 49997\r\n";
    const std::string bare = "1 24876U 97035A   26351.10000000 -.00000070  00000-0  00000+0 0  9996\n"
                             "2 24876  55.5000  60.1000 0045000 120.0000 240.0000  2.00560000 20004\n";
    const std::string damaged = "NOAA 19\n"
                                "1 33591U 09005A   26351.20000000  .00000120  00000-0  89000-4 0  9998\n"
                                "2 33591  99.1500 120.3000 0013900 200.1000 160.0000 14.12500000 90009\n";
    Put("fuzz_two_line_elements", "three_line_crlf", std::string(1, '\0') + iss + iss);
    Put("fuzz_two_line_elements", "bare_and_damaged", std::string(1, '\x10') + bare + damaged + iss);
    Put("fuzz_two_line_elements", "nearly_full", std::string(1, '\xFE') + iss + bare + bare);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds <seed folder> <data folder>\n");
        return 2;
    }
    gSeeds = argv[1];
    char tmpl[] = "/tmp/nelvora_seeds_XXXXXX";
    std::string scratch = mkdtemp(tmpl);
    setenv("NELVORA_USER_DIR", scratch.c_str(), 1);
    setenv("NELVORA_DATA_DIR", argv[2], 1);
    ResourceSeeds(argv[2]);
    PictureSeeds();
    OverlaySeeds(argv[2]);
    SettingsSeeds();
    CatalogueSeeds(argv[2]);
    TextSeeds();
    HorizonSeeds();
    std::system(("rm -rf " + scratch).c_str());
    return 0;
}
