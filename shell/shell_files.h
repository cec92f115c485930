// The Linux shell's file services for the program: whether a file exists, and
// the search for the program CD's marker among the mount points of removable
// media (in place of the drive letters D to Z).
#pragma once

#include <string>

bool FileExists(const std::string &path);

// The first mount point under /media/*/*, /run/media/*/* or /mnt/* (each
// level in name order) below which `relativePath` exists; "" when none.
std::string FindMediaWithFile(const std::string &relativePath);
// A mount point whose own name is `volumeName`, in the same order; "" when none.
std::string FindMediaVolume(const std::string &volumeName);

// For tests: search below these roots instead of the system's mount roots
// (each root is searched like /media: two levels, or one level for a root
// whose name ends in "/mnt"). An empty list restores the system roots.
void SetMediaRootsForTesting(const std::string &mediaRoot, const std::string &mntRoot);
