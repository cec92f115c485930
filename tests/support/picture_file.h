// A resource file of pictures, written for a test: the bytes of a resource
// file holding each (id, PICT data) pair as a PICT resource.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "toolbox/pict_format.h"

inline std::vector<uint8_t> PictureFile(const std::vector<std::pair<int16_t, std::vector<uint8_t>>> &pictures)
{
    pict::Writer data;
    std::vector<uint32_t> offsets;
    for (const auto &p : pictures) {
        offsets.push_back(uint32_t(data.bytes.size()));
        data.U32(uint32_t(p.second.size()));
        data.Bytes(p.second.data(), p.second.size());
    }
    pict::Writer map;
    for (int i = 0; i < 24; ++i) map.U8(0);
    map.U16(28);  // type list
    map.U16(0);   // name list, set below
    map.U16(0);   // one type
    map.U32('PICT');
    map.U16(uint16_t(pictures.size() - 1));
    map.U16(10);  // its reference list follows the type list
    for (size_t i = 0; i < pictures.size(); ++i) {
        map.S16(pictures[i].first);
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
