// A file mapped read-only into memory: only the pages read become resident,
// and they are the page cache's, shared with every other reader of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    // Maps the whole file; false (and nothing mapped) when it cannot be
    // opened or mapped. An empty file maps to no bytes.
    bool Open(const std::string &path);
    // The same for a file already open for reading (the descriptor stays the caller's).
    bool OpenDescriptor(int fd);
    const uint8_t *Data() const { return data_; }
    size_t Size() const { return size_; }

private:
    const uint8_t *data_ = nullptr;
    size_t size_ = 0;
    void *map_ = nullptr;
};

}  // namespace host
