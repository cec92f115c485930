// Data folders, the program CD and the catalogue start-up state: the shared
// catalogue buffer, where the CD was found, which data folders are installed,
// and the opener every catalogue file goes through.
#pragma once

#include <string>

#include "toolbox/mactypes.h"

constexpr Size CATALOG_BUFFER_SIZE = 360000;

struct CDataExtensions {
    Handle catalogBuffer = nullptr;
    // The CD's mount point stands in for the drive letter; empty when no CD.
    std::string cdRoot;
    SInt32 dizIvudFlag = 0;
    SInt32 hgscFlag = 0;
    SInt32 hc13Flag = 0;
    SInt32 gscSourceFlags[2] = {0, 0};
    SInt32 pictureCode = 0;
};

CDataExtensions &DataExtensions();

// Allocates the shared buffer; false when it could not be had.
bool AllocateCatalogBuffer();
// The run of bytes the bulk readers read into (null without the buffer).
UInt8 *CatalogBuffer();

// 1 when the marker "program files/Nelvora III/WN3CD.txt" is on a mounted medium.
SInt16 FindProgramCD();
void ProbeDataFolders();

// Opens "Folder:Name" read-only from the program's data folder; 0 when it
// cannot be opened. The CD form opens it below the CD's program folder.
SInt16 OpenCatalogFile(const char *macName);
SInt16 OpenCatalogFileOnCD(const char *macName);
// A file on the volume (mount point) of that name, e.g. "WN3CD:DizIvud:WS5.bin".
SInt16 OpenFileOnVolume(const char *volumePath);

// The data folder path of a catalogue name, for the messages that name it.
std::string CatalogFileDescription(const char *macName);
