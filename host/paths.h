// The program's two folders on this machine.
//
// Data folder: read-only data beside the program (resource file, catalogues,
// pictures, help). $NELVORA_DATA_DIR when set, else "<folder of the
// executable>/data" when it exists, else "<folder of the executable>/../share/nelvora"
// (an installed program) when that exists.
//
// User folder: everything the program writes on its own (INI file,
// preferences, start-up and last settings). $NELVORA_USER_DIR when set, else
// $XDG_CONFIG_HOME/nelvora, else ~/.config/nelvora. It is created on demand.
//
// Both are read from the environment at every call, so a test can point them
// at a temporary folder. Paths are absolute, without a trailing '/'.
#pragma once

#include <string>

std::string HostExecutableDir();
std::string HostDataDir();

// The user folder; when create is true, it and its parents are made if
// missing. Returns "" when no folder can be named (no HOME) or made.
std::string HostUserDir(bool create = true);

// Makes a folder and its missing parents (mode 0700 for new ones). True when
// the folder exists afterwards.
bool HostMakeFolders(const std::string &path);

// Joins a folder and a relative name with exactly one '/'.
std::string HostJoinPath(const std::string &folder, const std::string &name);
