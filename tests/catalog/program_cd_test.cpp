// The program CD is found by its marker file on the first mounted medium that has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/shell_files.h"
#include "catalog/data_extensions.h"

namespace fs = std::filesystem;

TEST(ProgramCD, FirstMediumWithTheMarkerWins)
{
    const fs::path root = fs::temp_directory_path() / ("nelvora_media_" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto marker = [&](const fs::path &volume) {
        fs::create_directories(volume / "program files" / "Nelvora III");
        std::ofstream(volume / "program files" / "Nelvora III" / "WN3CD.txt") << "x";
    };
    fs::create_directories(root / "media" / "ann" / "A_DISK");  // no marker
    marker(root / "media" / "ann" / "E_DISK");
    marker(root / "media" / "ann" / "F_DISK");
    marker(root / "mnt" / "cdrom");

    SetMediaRootsForTesting((root / "media").string(), (root / "mnt").string());
    EXPECT_EQ(FindProgramCD(), 1);
    EXPECT_EQ(DataExtensions().cdRoot, (root / "media" / "ann" / "E_DISK").string());

    fs::remove_all(root / "media");
    EXPECT_EQ(FindProgramCD(), 1);
    EXPECT_EQ(DataExtensions().cdRoot, (root / "mnt" / "cdrom").string());

    fs::remove_all(root / "mnt");
    EXPECT_EQ(FindProgramCD(), 0);
    EXPECT_TRUE(DataExtensions().cdRoot.empty());

    SetMediaRootsForTesting("", "");
    fs::remove_all(root);
}
