// The File Manager on the host's file system.
//
// Folders. An FSSpec names a file by a folder and a leaf name:
//   vRefNum 0 (kUserVRefNum), parID 0 or fsRtDirID  -> the user folder, the
//       "default folder" where the program writes its own documents
//       (preferences, LastSettings.nlr, the INI file);
//   vRefNum kDataVRefNum (-1), parID 0 or fsRtDirID -> the program's data
//       folder (resource file, catalogues, pictures, help), read-only data;
//   parID >= kFirstHostFolderID                     -> a folder named by its
//       absolute host path, registered for the run (by FSMakeFSSpec, by
//       FSSpecFromHostPath, or by the file dialogs); vRefNum is then ignored.
// Names may be partial paths with ':' (or '/') between folders, as the
// program builds them ("Help:manual.pdf", "DizIvud:WH4.bin"); a leading ':'
// is dropped. A name starting with '/' is an absolute host path. FSMakeFSSpec
// resolves any of these into a leaf (at most 63 bytes) and a folder id.
// Names are passed through as bytes. As on the systems the program was
// written for, case does not matter: a name that does not exist as given is
// matched against the folder's names ignoring ASCII case.
//
// Document types: the host keeps no type or creator, so a file's type is
// kept in an extended attribute where the file system allows and otherwise
// told by its extension through the document type map (NSET ".nlr",
// TEXT ".txt", EMEF ".emf", PICT ".pct").
#pragma once

#include "toolbox/mactypes.h"

#include <string>

enum : SInt16 {
    kUserVRefNum = 0,
    kDataVRefNum = -1,
};

enum : SInt32 {
    fsRtParID = 1,
    fsRtDirID = 2,
    kFirstHostFolderID = 100,
};

// Open permissions.
enum : SInt8 {
    fsCurPerm = 0,
    fsRdPerm = 1,
    fsWrPerm = 2,
    fsRdWrPerm = 3,
    fsRdWrShPerm = 4,
};

// Positioning modes of SetFPos.
enum : SInt16 {
    fsAtMark = 0,
    fsFromStart = 1,
    fsFromLEOF = 2,
    fsFromMark = 3,
};

using ScriptCode = SInt16;
constexpr ScriptCode smSystemScript = -1;

struct FInfo {
    OSType fdType;
    OSType fdCreator;
    UInt16 fdFlags;
    Point fdLocation;
    SInt16 fdFldr;
};

// Program creator code and the types of the document type map.
constexpr OSType kNelvoraCreator = FOUR_CHAR_CODE("NLVA");

struct DocumentType {
    OSType type;
    const char *extension;    // with the dot
    const char *description;  // as the file dialogs show it
};
// The map, in the order the file dialogs offer it; count in *count.
const DocumentType *DocumentTypeMap(int *count);
// The map's type for a name's extension (case-insensitive), or '????'.
OSType FileTypeForName(const std::string &name);
// The map's extension (".nlr") for a type, or "" when it has none.
const char *ExtensionForFileType(OSType type);
// The type kept with a host file (its extended attribute), or 0 when none is.
OSType RecordedFileType(const std::string &path);

OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec *spec);
OSErr FSpCreate(const FSSpec *spec, OSType creator, OSType fileType, ScriptCode scriptTag);
OSErr FSpOpenDF(const FSSpec *spec, SInt8 permission, SInt16 *refNum);
OSErr FSpDelete(const FSSpec *spec);
OSErr FSpRename(const FSSpec *spec, ConstStr255Param newName);
OSErr FSpGetFInfo(const FSSpec *spec, FInfo *fndrInfo);
OSErr FSpSetFInfo(const FSSpec *spec, const FInfo *fndrInfo);

// The older calls, by name and folder.
OSErr FSOpen(ConstStr255Param fileName, SInt16 vRefNum, SInt16 *refNum);
OSErr HOpen(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, SInt8 permission, SInt16 *refNum);
OSErr HOpenDF(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, SInt8 permission, SInt16 *refNum);
OSErr HCreate(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, OSType creator, OSType fileType);
OSErr HDelete(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName);
OSErr Create(ConstStr255Param fileName, SInt16 vRefNum, OSType creator, OSType fileType);
OSErr FSDelete(ConstStr255Param fileName, SInt16 vRefNum);

// Reads *count bytes. Fewer bytes before the end of the file: eofErr, with
// *count set to what was read.
OSErr FSRead(SInt16 refNum, long *count, void *buffPtr);
// Writes *count bytes; *count is set to what was written.
OSErr FSWrite(SInt16 refNum, long *count, const void *buffPtr);
OSErr SetFPos(SInt16 refNum, SInt16 posMode, long posOff);
OSErr GetFPos(SInt16 refNum, long *filePos);
OSErr GetEOF(SInt16 refNum, long *logEOF);
OSErr SetEOF(SInt16 refNum, long logEOF);
OSErr FSClose(SInt16 refNum);
// The whole of an open file mapped read-only, for readers that walk a large
// catalogue again and again: its bytes and their number, or null when it
// cannot be mapped. The bytes stay valid until the file is closed.
const UInt8 *FSMapFile(SInt16 refNum, long *size);

// Host paths, for the session calls that make or show full paths and for
// the file dialogs.
// A Mac name or partial path with ':' (or '\') separators as a host
// relative path with '/'.
std::string HostPathFromMacName(const std::string &name);
// The folder named by vRefNum and dirID, or "" when there is none.
std::string FolderPath(SInt16 vRefNum, SInt32 dirID);
// The id under which an absolute host folder is known for the run.
SInt32 FolderIDForHostPath(const std::string &folder);
OSErr FSSpecToHostPath(const FSSpec *spec, std::string *path);
OSErr FSSpecFromHostPath(const std::string &path, FSSpec *spec);

// Saving without risk to the old file: the new contents go to a temporary
// file in the same folder, which replaces the old one only when complete and
// on disk. Begin opens the temporary file for writing (refNum); Commit
// flushes, closes and renames it over the target; Abort closes and removes
// it. Until Commit succeeds the target is untouched. The temporary file is
// locked while its save runs; Begin removes the unlocked temporary files an
// earlier save of the same target left behind (a program killed mid-save).
struct SafeSave {
    SInt16 refNum;
    std::string tempPath;
    std::string targetPath;
    OSType fileType;
    int lockFd = -1;  // holds the temporary file's lock until the save ends
};
OSErr SafeSaveBegin(const FSSpec *target, OSType creator, OSType fileType, SafeSave *save);
// Removes what SafeSaveBegin removes before a save: the temporary files of
// earlier saves of the target that no running save holds.
void SafeSaveRemoveLeftovers(const FSSpec *target);
OSErr SafeSaveCommit(SafeSave *save);
void SafeSaveAbort(SafeSave *save);
