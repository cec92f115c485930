// Resource files written for a test: the bytes of a resource file holding
// the given resources, grouped by type in the order the types first appear.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "toolbox/mactypes.h"
#include "toolbox/pict_format.h"

struct TestResource {
    ResType type;
    SInt16 id;
    std::vector<uint8_t> data;
};

inline std::vector<uint8_t> ResourceFileBytes(const std::vector<TestResource> &res)
{
    pict::Writer data;
    std::vector<uint32_t> offsets;
    for (const auto &r : res) {
        offsets.push_back(uint32_t(data.bytes.size()));
        data.U32(uint32_t(r.data.size()));
        data.Bytes(r.data.data(), r.data.size());
    }
    std::vector<ResType> types;
    for (const auto &r : res) {
        bool seen = false;
        for (ResType t : types) seen = seen || t == r.type;
        if (!seen) types.push_back(r.type);
    }
    pict::Writer map;
    for (int i = 0; i < 24; ++i) map.U8(0);
    map.U16(28);  // type list
    map.U16(0);   // name list, set below
    map.U16(uint16_t(types.size() - 1));
    // Each type's reference list follows the type list, one after another.
    size_t refs = 2 + types.size() * 8;
    for (ResType t : types) {
        uint16_t count = 0;
        for (const auto &r : res) count = uint16_t(count + (r.type == t));
        map.U32(t);
        map.U16(uint16_t(count - 1));
        map.U16(uint16_t(refs));
        refs += size_t(count) * 12;
    }
    for (ResType t : types)
        for (size_t i = 0; i < res.size(); ++i) {
            if (res[i].type != t) continue;
            map.S16(res[i].id);
            map.U16(0xFFFF);
            map.U8(0);
            map.U8(uint8_t(offsets[i] >> 16));
            map.U16(uint16_t(offsets[i]));
            map.U32(0);
        }
    const uint16_t names = uint16_t(map.bytes.size());
    map.bytes[26] = uint8_t(names >> 8);
    map.bytes[27] = uint8_t(names);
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

// A resource file of PICT resources, (id, picture data) each.
inline std::vector<uint8_t> PictureFile(const std::vector<std::pair<int16_t, std::vector<uint8_t>>> &pictures)
{
    std::vector<TestResource> res;
    for (const auto &p : pictures) res.push_back({'PICT', p.first, p.second});
    return ResourceFileBytes(res);
}
