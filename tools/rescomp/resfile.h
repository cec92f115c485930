// One resource as compiled, and the writer of the resource-fork layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Resource {
    uint32_t type;
    int16_t id;
    bool hasName;
    std::string name;  // Mac Roman, at most 255 bytes
    uint8_t attrs;
    std::vector<uint8_t> data;
    std::string where;  // "file:line" of the definition, for messages
};

// The file's bytes: 256-byte header area, data, map (type list, reference
// lists, names), all big-endian; types and ids in ascending order.
// Returns false with a message when the resources do not fit the format.
bool BuildResourceFile(std::vector<Resource> resources, std::vector<uint8_t> *file, std::string *error);

// Four-character code as text, for messages ("STR#").
std::string TypeText(uint32_t type);
