// A data folder of the test's own: a fresh folder in the temporary directory
// with its DizIvud subfolder, named for the fixture and the process, which
// NELVORA_DATA_DIR names until the test ends; the shared catalogue buffer is
// allocated. A fixture closes its own files in TearDown before calling this one's.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "catalog/data_extensions.h"
#include "toolbox/mactypes.h"

class TempDataFolder : public ::testing::Test {
protected:
    explicit TempDataFolder(const char *tag) : tag_(tag) {}

    std::filesystem::path dir;

    void SetUp() override
    {
        const char *old = std::getenv("NELVORA_DATA_DIR");
        oldData_ = old ? old : "";
        dir = std::filesystem::temp_directory_path() / ("nelvora_" + tag_ + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "DizIvud");
        setenv("NELVORA_DATA_DIR", dir.c_str(), 1);
        AllocateCatalogBuffer();
    }
    void TearDown() override
    {
        if (oldData_.empty()) unsetenv("NELVORA_DATA_DIR");
        else setenv("NELVORA_DATA_DIR", oldData_.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
    // A file of the catalogue folder with these bytes.
    void Write(const std::string &name, const std::vector<UInt8> &bytes)
    {
        std::ofstream f(dir / "DizIvud" / name, std::ios::binary);
        f.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }

private:
    std::string tag_, oldData_;
};
