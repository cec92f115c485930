#include "toolbox/resources.h"

#include "toolbox/memory.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Res {
    ResType type;
    SInt16 id;
    std::string name;  // empty: no name
    UInt8 attrs;
    std::vector<UInt8> data;
};

void Put16(std::vector<UInt8> &v, size_t at, UInt32 x)
{
    v[at] = UInt8(x >> 8);
    v[at + 1] = UInt8(x);
}

void Put32(std::vector<UInt8> &v, size_t at, UInt32 x)
{
    for (int i = 0; i < 4; ++i) v[at + size_t(i)] = UInt8(x >> (24 - 8 * i));
}

// Lays out a resource file the way the classic system does: 256-byte header
// area, the data, then the map. Resources of one type must be adjacent.
std::vector<UInt8> BuildResourceFile(const std::vector<Res> &resources)
{
    std::vector<UInt8> data;
    std::vector<UInt32> dataOffsets;
    for (const Res &r : resources) {
        dataOffsets.push_back(UInt32(data.size()));
        size_t at = data.size();
        data.resize(at + 4 + r.data.size());
        Put32(data, at, UInt32(r.data.size()));
        if (!r.data.empty()) std::memcpy(data.data() + at + 4, r.data.data(), r.data.size());
    }
    std::vector<ResType> types;
    for (const Res &r : resources)
        if (types.empty() || types.back() != r.type) types.push_back(r.type);
    std::vector<UInt8> map(30 + types.size() * 8 + resources.size() * 12);
    std::vector<UInt8> names;
    Put16(map, 24, 28);
    Put16(map, 28, UInt32(types.size() - 1));
    size_t refAt = 30 + types.size() * 8;
    size_t k = 0;
    for (size_t t = 0; t < types.size(); ++t) {
        size_t first = k;
        while (k < resources.size() && resources[k].type == types[t]) ++k;
        size_t te = 30 + t * 8;
        Put32(map, te, types[t]);
        Put16(map, te + 4, UInt32(k - first - 1));
        Put16(map, te + 6, UInt32(refAt + first * 12 - 28));  // from the type list's start
        for (size_t i = first; i < k; ++i) {
            size_t re = refAt + i * 12;
            Put16(map, re, UInt16(resources[i].id));
            if (resources[i].name.empty()) {
                Put16(map, re + 2, 0xFFFF);
            } else {
                Put16(map, re + 2, UInt32(names.size()));
                names.push_back(UInt8(resources[i].name.size()));
                names.insert(names.end(), resources[i].name.begin(), resources[i].name.end());
            }
            map[re + 4] = resources[i].attrs;
            map[re + 5] = UInt8(dataOffsets[i] >> 16);
            map[re + 6] = UInt8(dataOffsets[i] >> 8);
            map[re + 7] = UInt8(dataOffsets[i]);
        }
    }
    Put16(map, 26, UInt32(map.size()));
    map.insert(map.end(), names.begin(), names.end());
    std::vector<UInt8> file(256);
    Put32(file, 0, 256);
    Put32(file, 4, UInt32(256 + data.size()));
    Put32(file, 8, UInt32(data.size()));
    Put32(file, 12, UInt32(map.size()));
    std::memcpy(map.data(), file.data(), 16);
    file.insert(file.end(), data.begin(), data.end());
    file.insert(file.end(), map.begin(), map.end());
    return file;
}

std::vector<UInt8> StringList(const std::vector<std::string> &items)
{
    std::vector<UInt8> v{UInt8(items.size() >> 8), UInt8(items.size())};
    for (const std::string &s : items) {
        v.push_back(UInt8(s.size()));
        v.insert(v.end(), s.begin(), s.end());
    }
    return v;
}

std::string PString(const unsigned char *s) { return std::string(reinterpret_cast<const char *>(s + 1), s[0]); }

class ResourceManager : public ::testing::Test {
protected:
    std::string folder;
    std::vector<SInt16> opened;
    void SetUp() override
    {
        char tmpl[] = "/tmp/nelvora_res_XXXXXX";
        folder = mkdtemp(tmpl);
    }
    void TearDown() override
    {
        for (SInt16 r : opened) CloseResFile(r);
        std::system(("rm -rf " + folder).c_str());
    }
    std::string Write(const std::string &name, const std::vector<UInt8> &bytes)
    {
        std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), long(bytes.size()));
        return path;
    }
    SInt16 Open(const std::string &path)
    {
        SInt16 r = OpenResFilePath(path.c_str());
        if (r > 0) opened.push_back(r);
        return r;
    }
};

const std::vector<Res> kSample = {
    {'STR#', 400, "Alerts", 0, StringList({"Unable to save file.", "", "Third \xA1 item"})},
    {'STR ', 128, "", 0, {5, 'H', 'e', 'l', 'l', 'o'}},
    {'NDAT', 603, "", resPurgeable, {1, 2, 3, 4, 5, 6, 7, 8}},
    {'NDAT', 604, "table", 0, {}},
};

}  // namespace

TEST_F(ResourceManager, ReadsResourcesByTypeIdNameAndIndex)
{
    SInt16 ref = Open(Write("a.rsrc", BuildResourceFile(kSample)));
    ASSERT_GT(ref, 0) << ResError();
    EXPECT_EQ(CurResFile(), ref);

    Handle h = GetResource('NDAT', 603);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 8);
    EXPECT_EQ((*h)[7], 8);
    EXPECT_EQ(GetResource('NDAT', 603), h);  // the same handle while loaded
    SInt16 id = 0;
    ResType type = 0;
    Str255 name;
    GetResInfo(h, &id, &type, name);
    EXPECT_EQ(id, 603);
    EXPECT_EQ(type, ResType('NDAT'));
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(GetResAttrs(h), resPurgeable);
    EXPECT_EQ(GetResourceSizeOnDisk(h), 8);
    EXPECT_EQ(HomeResFile(h), ref);

    Handle named = GetNamedResource('NDAT', reinterpret_cast<const unsigned char *>("\x05table"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(GetHandleSize(named), 0);
    GetResInfo(named, &id, nullptr, name);
    EXPECT_EQ(id, 604);
    EXPECT_EQ(PString(name), "table");

    EXPECT_EQ(CountResources('NDAT'), 2);
    EXPECT_EQ(Count1Resources('STR#'), 1);
    EXPECT_EQ(GetIndResource('NDAT', 2), named);
    EXPECT_EQ(GetIndResource('NDAT', 3), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(GetIndResource('NDAT', 0), nullptr);
    EXPECT_EQ(CountTypes(), 3);
    ResType t3 = 0;
    GetIndType(&t3, 3);
    EXPECT_EQ(t3, ResType('NDAT'));

    EXPECT_EQ(GetResource('NDAT', 1), nullptr);
    EXPECT_EQ(ResError(), resNotFound);

    ResourceBytes table = GetResourceBytes('NDAT', 603);
    EXPECT_EQ(table.data, reinterpret_cast<const UInt8 *>(*h));
    EXPECT_EQ(table.size, 8);
    ResourceBytes none = GetResourceBytes('NNTX', 1);
    EXPECT_EQ(none.data, nullptr);
    EXPECT_EQ(none.size, 0);
}

TEST_F(ResourceManager, StringsAndStringLists)
{
    ASSERT_GT(Open(Write("s.rsrc", BuildResourceFile(kSample))), 0);
    Str255 s;
    GetIndString(s, 400, 1);
    EXPECT_EQ(PString(s), "Unable to save file.");
    GetIndString(s, 400, 3);
    EXPECT_EQ(PString(s), "Third \xA1 item");
    // Missing items, lists and indexes give an empty string.
    for (SInt16 index : {0, 2, 4, -1, 32767}) {
        s[0] = 99;
        GetIndString(s, 400, index);
        EXPECT_EQ(s[0], 0) << index;
    }
    GetIndString(s, 401, 1);
    EXPECT_EQ(s[0], 0);
    StringHandle str = GetString(128);
    ASSERT_NE(str, nullptr);
    EXPECT_EQ(PString(*str), "Hello");
    EXPECT_EQ(GetString(129), nullptr);
}

TEST_F(ResourceManager, ReleaseDetachAndTheSearchChain)
{
    SInt16 first = Open(Write("first.rsrc", BuildResourceFile(kSample)));
    std::vector<Res> second = {{'NDAT', 603, "", 0, {9}}, {'NNTX', 501, "", 0, {7, 7}}};
    SInt16 later = Open(Write("second.rsrc", BuildResourceFile(second)));
    ASSERT_GT(first, 0);
    ASSERT_GT(later, 0);
    EXPECT_NE(first, later);
    // The newest file is searched first, then the older ones.
    Handle h = GetResource('NDAT', 603);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 1);
    EXPECT_NE(GetResource('STR ', 128), nullptr);
    EXPECT_EQ(Get1Resource('STR ', 128), nullptr);
    EXPECT_EQ(CountResources('NDAT'), 3);
    EXPECT_EQ(Count1Resources('NDAT'), 1);
    UseResFile(first);
    EXPECT_EQ(GetHandleSize(GetResource('NDAT', 603)), 8);
    EXPECT_EQ(GetResource('NNTX', 501), nullptr);
    UseResFile(0);  // the first file opened
    EXPECT_EQ(CurResFile(), first);
    UseResFile(12345);
    EXPECT_EQ(ResError(), resFNotFound);
    EXPECT_EQ(CurResFile(), first);
    UseResFile(later);

    // Released: freed, and loaded afresh (unchanged) on the next request.
    (*h)[0] = 42;
    ReleaseResource(h);
    Handle again = GetResource('NDAT', 603);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ((*again)[0], 9);
    ReleaseResource(reinterpret_cast<Handle>(&again));  // not a resource
    EXPECT_EQ(ResError(), resNotFound);

    // Detached: the caller's to keep and dispose; the map forgets it.
    DetachResource(again);
    EXPECT_EQ(HomeResFile(again), -1);
    Handle fresh = GetResource('NDAT', 603);
    EXPECT_NE(fresh, again);
    DisposeHandle(again);
    EXPECT_EQ(MemError(), noErr);

    // Opening a file twice gives the same file.
    EXPECT_EQ(OpenResFilePath((folder + "/first.rsrc").c_str()), first);
    EXPECT_EQ(CurResFile(), first);

    CloseResFile(later);
    opened.pop_back();
    EXPECT_EQ(CurResFile(), first);
    EXPECT_EQ(GetResource('NNTX', 501), nullptr);
    CloseResFile(later);
    EXPECT_EQ(ResError(), resFNotFound);
}

TEST_F(ResourceManager, OpensByNameAndSpecInTheFolders)
{
    std::string data = folder + "/data";
    std::string user = folder + "/user";
    std::system(("mkdir -p " + data + " " + user).c_str());
    const char *oldData = std::getenv("NELVORA_DATA_DIR");
    std::string saved = oldData ? oldData : "";
    setenv("NELVORA_DATA_DIR", data.c_str(), 1);
    setenv("NELVORA_USER_DIR", user.c_str(), 1);
    Write("data/Nelvora.RSR", BuildResourceFile(kSample));
    Write("user/mine.rsrc", BuildResourceFile({{'NNTX', 1, "", 0, {1}}}));

    SInt16 program = OpenProgramResFile();
    ASSERT_GT(program, 0);
    opened.push_back(program);
    SInt16 mine = OpenResFile(reinterpret_cast<const unsigned char *>("\x09mine.rsrc"));
    ASSERT_GT(mine, 0);
    opened.push_back(mine);
    FSSpec spec;
    ASSERT_EQ(FSMakeFSSpec(kDataVRefNum, 0, reinterpret_cast<const unsigned char *>("\x0BNelvora.RSR"), &spec), noErr);
    EXPECT_EQ(FSpOpenResFile(&spec, fsRdPerm), program);
    EXPECT_EQ(OpenResFile(reinterpret_cast<const unsigned char *>("\x07missing")), -1);
    EXPECT_EQ(ResError(), fnfErr);

    if (oldData) setenv("NELVORA_DATA_DIR", saved.c_str(), 1);
    else unsetenv("NELVORA_DATA_DIR");
    unsetenv("NELVORA_USER_DIR");
}

TEST_F(ResourceManager, DamagedFilesAreRefused)
{
    const std::vector<UInt8> good = BuildResourceFile(kSample);
    const UInt32 mapOff =
        256 + ((UInt32(good[8]) << 24) | (UInt32(good[9]) << 16) | (UInt32(good[10]) << 8) | good[11]);
    const size_t typeList = mapOff + 28;
    const size_t firstRef = typeList + 2 + 3 * 8;
    struct Damage {
        const char *what;
        void (*apply)(std::vector<UInt8> &, size_t mapOff, size_t typeList, size_t firstRef);
    };
    const Damage damages[] = {
        {"empty file", [](std::vector<UInt8> &f, size_t, size_t, size_t) { f.clear(); }},
        {"header only", [](std::vector<UInt8> &f, size_t, size_t, size_t) { f.resize(16); }},
        {"truncated map", [](std::vector<UInt8> &f, size_t, size_t, size_t) { f.resize(f.size() - 5); }},
        {"truncated data", [](std::vector<UInt8> &f, size_t m, size_t, size_t) { f.resize(m - 3); }},
        {"data offset past end", [](std::vector<UInt8> &f, size_t, size_t, size_t) { Put32(f, 0, 0xFFFFFF00); }},
        {"data length wraps", [](std::vector<UInt8> &f, size_t, size_t, size_t) { Put32(f, 8, 0xFFFFFFFF); }},
        {"map length past end", [](std::vector<UInt8> &f, size_t, size_t, size_t) { Put32(f, 12, 0x10000); }},
        {"map inside data", [](std::vector<UInt8> &f, size_t, size_t, size_t) { Put32(f, 4, 256); Put32(f, 12, 40); }},
        {"map offset in header", [](std::vector<UInt8> &f, size_t, size_t, size_t) { Put32(f, 4, 4); }},
        {"type list outside map", [](std::vector<UInt8> &f, size_t m, size_t, size_t) { Put16(f, m + 24, 0xFFF0); }},
        {"too many types", [](std::vector<UInt8> &f, size_t, size_t t, size_t) { Put16(f, t, 0x1000); }},
        {"too many references", [](std::vector<UInt8> &f, size_t, size_t t, size_t) { Put16(f, t + 2 + 4, 0x0FFF); }},
        {"reference list outside map", [](std::vector<UInt8> &f, size_t, size_t t, size_t) { Put16(f, t + 2 + 6, 0xFFF0); }},
        {"reference list over type list", [](std::vector<UInt8> &f, size_t, size_t t, size_t) { Put16(f, t + 2 + 6, 2); }},
        {"resource data past data", [](std::vector<UInt8> &f, size_t, size_t, size_t r) { f[r + 5] = 0x7F; }},
        {"resource length past data", [](std::vector<UInt8> &f, size_t, size_t, size_t) { Put32(f, 256, 0x7FFFFFFF); }},
        {"name past map", [](std::vector<UInt8> &f, size_t, size_t, size_t r) { Put16(f, r + 2, 0x7000); }},
        {"name length past map", [](std::vector<UInt8> &f, size_t, size_t, size_t) { f.back() = 0xFF; f[f.size() - 6] = 0xFF; }},
        {"same type twice", [](std::vector<UInt8> &f, size_t, size_t t, size_t) { Put32(f, t + 2 + 8, 'STR#'); }},
    };
    SInt16 before = CurResFile();
    for (const Damage &d : damages) {
        std::vector<UInt8> bad = good;
        d.apply(bad, mapOff, typeList, firstRef);
        std::string path = Write("bad.rsrc", bad);
        EXPECT_EQ(OpenResFilePath(path.c_str()), -1) << d.what;
        EXPECT_EQ(ResError(), mapReadErr) << d.what;
        EXPECT_EQ(CurResFile(), before) << d.what;
    }
    // The undamaged file opens, and an empty but well-formed one too.
    SInt16 ok = Open(Write("good.rsrc", good));
    EXPECT_GT(ok, 0);
    std::vector<UInt8> empty(256 + 30);
    Put32(empty, 0, 256);
    Put32(empty, 4, 256);
    Put32(empty, 12, 30);
    Put16(empty, 256 + 24, 28);
    Put16(empty, 256 + 26, 30);
    Put16(empty, 256 + 28, 0xFFFF);
    SInt16 none = Open(Write("empty.rsrc", empty));
    EXPECT_GT(none, 0) << ResError();
    EXPECT_EQ(Count1Resources('STR#'), 0);
}

TEST_F(ResourceManager, DamagedStringListsGiveEmptyStrings)
{
    // Count says three, bytes hold one and a half.
    std::vector<UInt8> list = {0, 3, 2, 'o', 'k', 9, 'x'};
    ASSERT_GT(Open(Write("str.rsrc", BuildResourceFile({{'STR#', 5, "", 0, list}, {'STR ', 6, "", 0, {200, 'a'}}}))),
              0);
    Str255 s;
    GetIndString(s, 5, 1);
    EXPECT_EQ(PString(s), "ok");
    GetIndString(s, 5, 2);
    EXPECT_EQ(s[0], 0);
    GetIndString(s, 5, 3);
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(GetString(6), nullptr);
}
