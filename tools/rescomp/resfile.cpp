/*
 * Lays out a whole resource file in memory: a 256-byte header area, the length-prefixed data
 * blocks, then the map with its type list, reference list and names. Sorting comes first, because
 * the type list and the references both rely on resources of one type standing together.
 */
#include "resfile.h"

#include <algorithm>

namespace {

// Stores the high byte first whatever the host order. The vector must already be large enough.
void Put16(std::vector<uint8_t> &v, size_t at, uint32_t x)
{
    v[at] = uint8_t(x >> 8);
    v[at + 1] = uint8_t(x);
}

void Put32(std::vector<uint8_t> &v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i) v[at + size_t(i)] = uint8_t(x >> (24 - 8 * i));
}

}  // namespace

std::string TypeText(uint32_t type)
{
    std::string s;
    for (int i = 0; i < 4; ++i) s += char(type >> (24 - 8 * i));
    return s;
}

// Takes the list by value, so sorting leaves the caller's order alone. *file is written only once
// every check has passed.
bool BuildResourceFile(std::vector<Resource> resources, std::vector<uint8_t> *file, std::string *error)
{
    std::sort(resources.begin(), resources.end(),
              [](const Resource &a, const Resource &b) { return a.type != b.type ? a.type < b.type : a.id < b.id; });
    std::vector<uint32_t> types;
    for (const Resource &r : resources)
        if (types.empty() || types.back() != r.type) types.push_back(r.type);

    // The layout's own limits: 24-bit data offsets, 16-bit map offsets.
    std::vector<uint8_t> data;
    std::vector<uint32_t> dataOffsets;
    for (const Resource &r : resources) {
        // Tests where the block starts, not where it ends, since only the start goes into the
        // 24-bit field.
        if (data.size() > 0xFFFFFF) {
            *error = "resource data exceed the 16 MB a resource file can address";
            return false;
        }
        dataOffsets.push_back(uint32_t(data.size()));
        size_t at = data.size();
        data.resize(at + 4 + r.data.size());
        Put32(data, at, uint32_t(r.data.size()));
        std::copy(r.data.begin(), r.data.end(), data.begin() + long(at + 4));
    }
    const size_t typeListAt = 28;
    // Each type entry takes 8 bytes and each reference 12. With two types and three resources,
    // refsAt is 28 + 2 + 16 = 46 and namesAt is 46 + 36 = 82.
    const size_t refsAt = typeListAt + 2 + types.size() * 8;
    const size_t namesAt = refsAt + resources.size() * 12;
    if (namesAt > 0xFFFF || types.size() > 0x10000) {
        *error = "too many resources for one resource map";
        return false;
    }
    std::vector<uint8_t> map(namesAt);
    std::vector<uint8_t> names;
    Put16(map, 24, uint32_t(typeListAt));
    Put16(map, 26, uint32_t(namesAt));
    // Counts are stored less one, so an empty list gives 0xFFFF.
    Put16(map, typeListAt, uint32_t(types.size() - 1) & 0xFFFF);
    size_t k = 0;
    for (size_t t = 0; t < types.size(); ++t) {
        size_t first = k;
        while (k < resources.size() && resources[k].type == types[t]) ++k;
        size_t te = typeListAt + 2 + t * 8;
        Put32(map, te, types[t]);
        Put16(map, te + 4, uint32_t(k - first - 1));
        // Measured from the type list, not from the map: in the example above the first type gets
        // 46 - 28 = 18.
        Put16(map, te + 6, uint32_t(refsAt + first * 12 - typeListAt));
        for (size_t i = first; i < k; ++i) {
            const Resource &r = resources[i];
            size_t re = refsAt + i * 12;
            Put16(map, re, uint16_t(r.id));
            if (r.hasName) {
                // 0xFFFF marks a resource without a name, so 0xFFFE is the last usable offset. The
                // length has to fit the single byte before the name.
                if (names.size() > 0xFFFE || r.name.size() > 255) {
                    *error = r.where + ": resource name too long or name list full";
                    return false;
                }
                Put16(map, re + 2, uint32_t(names.size()));
                names.push_back(uint8_t(r.name.size()));
                names.insert(names.end(), r.name.begin(), r.name.end());
            } else {
                Put16(map, re + 2, 0xFFFF);
            }
            map[re + 4] = r.attrs;
            map[re + 5] = uint8_t(dataOffsets[i] >> 16);
            map[re + 6] = uint8_t(dataOffsets[i] >> 8);
            map[re + 7] = uint8_t(dataOffsets[i]);
        }
    }
    map.insert(map.end(), names.begin(), names.end());
    if (256 + data.size() + map.size() > 0x7FFFFFFF) {
        *error = "resource file too large";
        return false;
    }
    file->assign(256, 0);
    Put32(*file, 0, 256);
    Put32(*file, 4, uint32_t(256 + data.size()));
    Put32(*file, 8, uint32_t(data.size()));
    Put32(*file, 12, uint32_t(map.size()));
    // The map begins with a copy of the 16-byte header, so this has to wait until all four fields
    // are set.
    std::copy(file->begin(), file->begin() + 16, map.begin());
    file->insert(file->end(), data.begin(), data.end());
    file->insert(file->end(), map.begin(), map.end());
    return true;
}
