// The Linux shell's file services: existence and the removable-media search.
#include "shell/shell_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string gMediaRootOverride, gMntRootOverride;
bool gOverride = false;

std::vector<fs::path> SortedDirs(const fs::path &root)
{
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (it->is_directory(e2)) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Mount points in search order: the user mounts of /media and /run/media
// (root/<user>/<volume>), then /mnt/<volume>.
std::vector<fs::path> MountPoints()
{
    std::vector<fs::path> out;
    std::vector<fs::path> twoLevel, oneLevel;
    if (gOverride) {
        if (!gMediaRootOverride.empty()) twoLevel.push_back(gMediaRootOverride);
        if (!gMntRootOverride.empty()) oneLevel.push_back(gMntRootOverride);
    } else {
        twoLevel = {"/media", "/run/media"};
        oneLevel = {"/mnt"};
    }
    for (const auto &root : twoLevel)
        for (const auto &user : SortedDirs(root))
            for (const auto &vol : SortedDirs(user)) out.push_back(vol);
    for (const auto &root : oneLevel)
        for (const auto &vol : SortedDirs(root)) out.push_back(vol);
    return out;
}

}  // namespace

bool FileExists(const std::string &path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

std::string FindMediaWithFile(const std::string &relativePath)
{
    for (const auto &m : MountPoints())
        if (FileExists((m / relativePath).string())) return m.string();
    return {};
}

std::string FindMediaVolume(const std::string &volumeName)
{
    for (const auto &m : MountPoints())
        if (m.filename() == volumeName) return m.string();
    return {};
}

void SetMediaRootsForTesting(const std::string &mediaRoot, const std::string &mntRoot)
{
    gOverride = !(mediaRoot.empty() && mntRoot.empty());
    gMediaRootOverride = mediaRoot;
    gMntRootOverride = mntRoot;
}
