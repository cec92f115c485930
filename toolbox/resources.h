// The Resource Manager, reading resource files in the Macintosh resource-fork
// layout (big-endian): a 16-byte header giving the offsets and lengths of the
// data and the map; the map's type list, reference lists and name list.
//
// An opened file is read whole and checked before use: every offset, length
// and count must lie inside the file and the map must not overlap the data;
// a damaged file is refused with mapReadErr and nothing of it is used. The
// file's contents stay in memory until it is closed, so resources released
// and loaded again never touch the disk.
//
// Search order: the current file (UseResFile), then the files opened before
// it, newest first. The Get1... and Count1... calls look only at the current
// file. UseResFile(0) makes the first file opened (the program's own) current.
//
// A resource's handle belongs to the Resource Manager: GetResource returns the
// same handle until ReleaseResource frees it or DetachResource hands it to
// the caller (who then disposes of it). Closing a file frees the handles of
// its resources that were not detached.
#pragma once

#include "toolbox/mactypes.h"
#include "toolbox/files.h"

// Resource attribute bits.
enum : SInt16 {
    resSysHeap = 64,
    resPurgeable = 32,
    resLocked = 16,
    resProtected = 8,
    resPreload = 4,
    resChanged = 2,
};

OSErr ResError();

// Opens a resource file by name (resolved as FSOpen resolves it: a host
// path, or a name in the user folder) or by FSSpec. Returns the
// file's reference number, or -1 with ResError set. Opening a file that is
// already open returns its reference number and makes it current again.
SInt16 OpenResFile(ConstStr255Param fileName);
SInt16 FSpOpenResFile(const FSSpec *spec, SInt8 permission);
SInt16 HOpenResFile(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, SInt8 permission);
SInt16 OpenResFilePath(const char *hostPath);
// The program's resource file, Nelvora.RSR in the data folder.
SInt16 OpenProgramResFile();
void CloseResFile(SInt16 refNum);
void UseResFile(SInt16 refNum);
SInt16 CurResFile();
SInt16 HomeResFile(Handle theResource);

Handle GetResource(ResType theType, SInt16 theID);
Handle Get1Resource(ResType theType, SInt16 theID);
Handle GetNamedResource(ResType theType, ConstStr255Param name);
Handle Get1NamedResource(ResType theType, ConstStr255Param name);
SInt16 CountResources(ResType theType);
SInt16 Count1Resources(ResType theType);
// index counts from 1 in the order of the files searched, then the map.
Handle GetIndResource(ResType theType, SInt16 index);
Handle Get1IndResource(ResType theType, SInt16 index);
SInt16 CountTypes();
SInt16 Count1Types();
void GetIndType(ResType *theType, SInt16 index);
void Get1IndType(ResType *theType, SInt16 index);
void LoadResource(Handle theResource);
void ReleaseResource(Handle theResource);
void DetachResource(Handle theResource);
void GetResInfo(Handle theResource, SInt16 *theID, ResType *theType, Str255 name);
SInt16 GetResAttrs(Handle theResource);
long GetResourceSizeOnDisk(Handle theResource);
long GetMaxResourceSize(Handle theResource);
long SizeResource(Handle theResource);
// Resources are always loaded with their handles; the switch is accepted.
void SetResLoad(Boolean load);

// 'STR ' and 'STR#' strings.
StringHandle GetString(SInt16 stringID);
// Item index (from 1) of STR# strListID; an empty string when the list or
// the item does not exist.
void GetIndString(Str255 theString, SInt16 strListID, SInt16 index);

// The program's built-in tables, used in place: the bytes of a resource
// (loaded and kept by the Resource Manager) and their count. data is null
// and size 0 when the resource is missing.
struct ResourceBytes {
    const UInt8 *data;
    long size;
};
ResourceBytes GetResourceBytes(ResType theType, SInt16 theID);
