/*
 * Opens resource files, checks their maps and hands out their resources as memory handles. The
 * open files form a chain, and a look-up starts at the current file and works back towards the
 * oldest, so files opened after the current one are not searched. Bytes are copied out of the
 * mapped image on first request, and the same handle is returned until it is released or detached
 * or its file is closed. A second table leads from a handle back to its file and entry. Most calls
 * leave their outcome in one shared error code, which ResError reads and the next call may
 * overwrite.
 */
#include "toolbox/resources.h"

#include "host/mapped_file.h"
#include "host/paths.h"
#include "toolbox/memory.h"
#include "toolbox/record_bytes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace {

struct ResEntry {
    ResType type;
    SInt16 id;
    UInt8 attrs;
    bool hasName;
    std::string name;   // bytes of the name, without the length
    UInt32 dataOffset;  // of the resource's bytes in the file image
    UInt32 length;
    Handle handle;  // null until loaded
};

struct ResFile {
    SInt16 refNum;
    std::string path;  // as opened, to find a second open of the same file
    dev_t device;
    ino_t inode;
    host::MappedFile image;      // read-only: resources are copied out as loaded
    std::vector<ResType> types;  // in map order
    std::vector<ResEntry> entries;
    // Holds positions in entries, which is filled by ParseMap and not reordered later.
    std::unordered_map<UInt64, size_t> byTypeAndId;  // first entry of each type and id
};

// The id goes through UInt16 so that a negative one does not spread its sign into the type bits:
// id -1 fills the low 16 bits with 0xFFFF and leaves the type above intact.
UInt64 Key(ResType type, SInt16 id) { return (UInt64(type) << 16) | UInt16(id); }

// Where a loaded resource came from. The raw pointer stays good while the chain's vector grows or
// shrinks, because each ResFile is held by its own unique_ptr, but it must leave gHomes before its
// file is destroyed.
struct HandleHome {
    ResFile *file;
    size_t index;
};

std::vector<std::unique_ptr<ResFile>> gChain;  // oldest first
SInt16 gCurrent = -1;                          // refNum of the current file, -1 none
// Numbers only go up and are not reused after a close, so an old refNum cannot come to mean a
// different file.
SInt16 gNextRefNum = 1000;
// Holds exactly the handles that count as resources. Load adds them; release, detach and closing
// the file remove them.
std::unordered_map<Handle, HandleHome> gHomes;
OSErr gResErr = noErr;

UInt32 Read24(const UInt8 *p) { return (UInt32(p[0]) << 16) | (UInt32(p[1]) << 8) | UInt32(p[2]); }

// Checks the whole map against the file before anything of it is used.
// All arithmetic is in 64 bits so no sum can wrap.
OSErr ParseMap(ResFile *f)
{
    const UInt8 *img = f->image.Data();
    const uint64_t fileSize = f->image.Size();
    if (fileSize < 16) return mapReadErr;
    const uint64_t dataOff = GetBE32(&img[0]);
    const uint64_t mapOff = GetBE32(&img[4]);
    const uint64_t dataLen = GetBE32(&img[8]);
    const uint64_t mapLen = GetBE32(&img[12]);
    if (dataOff < 16 || mapOff < 16 || dataOff + dataLen > fileSize || mapOff + mapLen > fileSize) return mapReadErr;
    // Map header (28 bytes) and the type count.
    if (mapLen < 30) return mapReadErr;
    // The data and map areas may come in either order but must not overlap. An empty data area has
    // no bytes to overlap and is exempt.
    if (dataLen > 0 && mapOff < dataOff + dataLen && dataOff < mapOff + mapLen) return mapReadErr;
    const UInt8 *map = &img[mapOff];
    const uint64_t typeListOff = GetBE16(map + 24);
    const uint64_t nameListOff = GetBE16(map + 26);
    if (typeListOff < 28 || typeListOff + 2 > mapLen || nameListOff > mapLen) return mapReadErr;
    // The mask makes a stored 0xFFFF mean no types at all: 0xFFFF + 1 wraps to 0. A stored 2 means
    // three types.
    const uint64_t typeCount = (GetBE16(map + typeListOff) + 1) & 0xFFFF;  // stored as count - 1
    if (typeListOff + 2 + typeCount * 8 > mapLen) return mapReadErr;
    const UInt8 *typeList = map + typeListOff;
    const uint64_t typeListEnd = 2 + typeCount * 8;
    for (uint64_t t = 0; t < typeCount; ++t) {
        const UInt8 *te = typeList + 2 + t * 8;
        ResType type = GetBE32(te);
        uint64_t refCount = uint64_t(GetBE16(te + 4)) + 1;
        uint64_t refOff = GetBE16(te + 6);
        // A reference list lies after the type list, inside the map.
        if (refOff < typeListEnd || typeListOff + refOff + refCount * 12 > mapLen) return mapReadErr;
        // A type may be listed only once, so a repeated one rejects the file. GetIndType can then
        // number a file's types without gaps.
        for (const ResType seen : f->types)
            if (seen == type) return mapReadErr;
        f->types.push_back(type);
        for (uint64_t r = 0; r < refCount; ++r) {
            // Reference lists are addressed from the start of the type list, not from the start of
            // the map.
            const UInt8 *re = typeList + refOff + r * 12;
            ResEntry e{};
            e.type = type;
            e.id = SInt16(GetBE16(re));
            UInt16 nameOff = GetBE16(re + 2);
            e.attrs = re[4];
            uint64_t off = Read24(re + 5);
            // The 4-byte length must fit before it can be read, and then the bytes it announces
            // must fit too. With data at 256 and an offset of 10, the length is at 266 and the
            // resource's bytes start at 270.
            if (off + 4 > dataLen) return mapReadErr;
            uint64_t len = GetBE32(&img[dataOff + off]);
            if (off + 4 + len > dataLen) return mapReadErr;
            e.dataOffset = UInt32(dataOff + off + 4);
            e.length = UInt32(len);
            // 0xFFFF marks a resource without a name. Any other offset leads to a length byte
            // followed by that many characters, and both are checked against the end of the map.
            if (nameOff != 0xFFFF) {
                uint64_t at = nameListOff + nameOff;
                if (at + 1 > mapLen || at + 1 + map[at] > mapLen) return mapReadErr;
                e.hasName = true;
                e.name.assign(reinterpret_cast<const char *>(map + at + 1), map[at]);
            }
            e.handle = nullptr;
            // Entries with the same type and id may repeat. emplace leaves an existing key alone,
            // so the first in map order wins, as it would in a scan by Find.
            f->byTypeAndId.emplace(Key(e.type, e.id), f->entries.size());
            f->entries.push_back(std::move(e));
        }
    }
    return noErr;
}

ResFile *FileByRef(SInt16 refNum)
{
    for (auto &f : gChain)
        if (f->refNum == refNum) return f.get();
    return nullptr;
}

// Index in the chain where searching starts.
long CurrentIndex()
{
    for (size_t i = 0; i < gChain.size(); ++i)
        if (gChain[i]->refNum == gCurrent) return long(i);
    // With no match the newest file serves as current. An empty chain gives -1, which the search
    // loops stop at through their test for i >= 0.
    return long(gChain.size()) - 1;
}

Handle Load(ResFile *f, size_t index)
{
    ResEntry &e = f->entries[index];
    // A resource already loaded is shared, so every caller gets the same handle and sees changes
    // made through it.
    if (e.handle) {
        gResErr = noErr;
        return e.handle;
    }
    Handle h = NewHandle(Size(e.length));
    if (!h) {
        // The entry stays unloaded after a failed allocation, so a later request tries again.
        gResErr = memFullErr;
        return nullptr;
    }
    if (e.length > 0) std::memcpy(*h, f->image.Data() + e.dataOffset, e.length);
    HSetRBit(h);
    // The entry and gHomes must agree: one finds the handle from the resource, the other the
    // resource from the handle. Code that drops one link has to drop both.
    e.handle = h;
    gHomes[h] = HandleHome{f, index};
    gResErr = noErr;
    return h;
}

// Offers entries to match from the current file back to the oldest, each file in map order, and
// loads the first one accepted. IndResource depends on this order and on match being called once
// per entry, because its match counts.
template <typename Match>
Handle Find(bool onlyCurrent, Match match)
{
    long start = CurrentIndex();
    long stop = onlyCurrent ? start : 0;
    for (long i = start; i >= stop && i >= 0; --i) {
        ResFile *f = gChain[size_t(i)].get();
        for (size_t k = 0; k < f->entries.size(); ++k)
            if (match(f->entries[k])) return Load(f, k);
    }
    gResErr = resNotFound;
    return nullptr;
}

// The common look-up, by type and id, goes through each file's index.
Handle FindById(bool onlyCurrent, ResType type, SInt16 id)
{
    long start = CurrentIndex();
    long stop = onlyCurrent ? start : 0;
    for (long i = start; i >= stop && i >= 0; --i) {
        ResFile *f = gChain[size_t(i)].get();
        auto it = f->byTypeAndId.find(Key(type, id));
        if (it != f->byTypeAndId.end()) return Load(f, it->second);
    }
    gResErr = resNotFound;
    return nullptr;
}

SInt16 Count(bool onlyCurrent, ResType type)
{
    long start = CurrentIndex();
    long stop = onlyCurrent ? start : 0;
    long n = 0;
    for (long i = start; i >= stop && i >= 0; --i)
        for (const ResEntry &e : gChain[size_t(i)]->entries)
            if (e.type == type) ++n;
    gResErr = noErr;
    return SInt16(n > 32767 ? 32767 : n);
}

Handle IndResource(bool onlyCurrent, ResType type, SInt16 index)
{
    // Without this test an index of 0 or less would count down past zero and search every entry
    // for nothing.
    if (index < 1) {
        gResErr = resNotFound;
        return nullptr;
    }
    long want = index;
    // want drops only for entries of the right type. For index 2, with one such resource in the
    // current file and one in the next older file, the older file's is returned. Equal ids in
    // different files count separately, as they do in Count.
    return Find(onlyCurrent, [&](const ResEntry &e) { return e.type == type && --want == 0; });
}

std::vector<ResType> TypesSearched(bool onlyCurrent)
{
    std::vector<ResType> out;
    long start = CurrentIndex();
    long stop = onlyCurrent ? start : 0;
    for (long i = start; i >= stop && i >= 0; --i)
        for (ResType t : gChain[size_t(i)]->types) {
            bool seen = false;
            // A type found in several files is listed once, at its place in the newest file
            // searched that has it.
            for (ResType s : out) seen = seen || s == t;
            if (!seen) out.push_back(t);
        }
    return out;
}

const ResEntry *EntryOf(Handle h)
{
    auto it = gHomes.find(h);
    if (it == gHomes.end()) {
        gResErr = resNotFound;
        return nullptr;
    }
    gResErr = noErr;
    // Points into the file's entry list, so it must not be kept beyond the closing of that file.
    return &it->second.file->entries[it->second.index];
}

void FreeHandles(ResFile *f)
{
    for (ResEntry &e : f->entries) {
        if (e.handle) {
            // The link goes before the memory, since a later allocation could reuse the address
            // and be taken for this resource. Detached handles are no longer in their entries and
            // so are left to their owner.
            gHomes.erase(e.handle);
            HClrRBit(e.handle);
            DisposeHandle(e.handle);
            e.handle = nullptr;
        }
    }
}

// As the system closes every resource file when a program quits, the files
// still open at exit give back the resources they loaded.
void CloseAllResFilesAtExit()
{
    while (!gChain.empty()) {
        FreeHandles(gChain.back().get());
        gChain.pop_back();
    }
    gCurrent = -1;
}

}  // namespace

OSErr ResError() { return gResErr; }

SInt16 OpenResFilePath(const char *hostPath)
{
    if (!hostPath || !*hostPath) {
        gResErr = paramErr;
        return -1;
    }
    struct stat st {};
    if (stat(hostPath, &st) != 0 || !S_ISREG(st.st_mode)) {
        gResErr = fnfErr;
        return -1;
    }
    for (auto &f : gChain) {
        // Device and inode identify the file, so another path or a link to it counts as the same
        // one. It becomes current again under its old refNum and keeps its place in the chain.
        if (f->device == st.st_dev && f->inode == st.st_ino) {
            gCurrent = f->refNum;
            gResErr = noErr;
            return f->refNum;
        }
    }
    auto f = std::make_unique<ResFile>();
    f->path = hostPath;
    f->device = st.st_dev;
    f->inode = st.st_ino;
    // Resource files are addressed with 32-bit offsets; anything larger is
    // not one.
    if (st.st_size > 0x7FFFFFFF) {
        gResErr = mapReadErr;
        return -1;
    }
    if (!f->image.Open(hostPath)) {
        gResErr = fnfErr;
        return -1;
    }
    OSErr err = ParseMap(f.get());
    // Up to here only the local ResFile has been filled in. A failure drops it and leaves the
    // chain, the current file and the next number as they were.
    if (err != noErr) {
        gResErr = err;
        return -1;
    }
    if (gNextRefNum == 32767) {
        gResErr = tmfoErr;
        return -1;
    }
    f->refNum = gNextRefNum++;
    gCurrent = f->refNum;
    // Registered after the chain was made, so it runs before the chain goes.
    static const bool closesAtExit = (std::atexit(CloseAllResFilesAtExit), true);
    (void)closesAtExit;
    gChain.push_back(std::move(f));
    gResErr = noErr;
    // f was moved into the chain and is now null, so the number has to come from gCurrent.
    return gCurrent;
}

SInt16 FSpOpenResFile(const FSSpec *spec, SInt8)
{
    std::string path;
    OSErr err = FSSpecToHostPath(spec, &path);
    if (err != noErr) {
        // A missing volume or directory is reported as such; every other failure to resolve the
        // spec becomes fnfErr. The permission argument has no effect, as the image is read-only.
        gResErr = err == nsvErr || err == dirNFErr ? err : OSErr(fnfErr);
        return -1;
    }
    return OpenResFilePath(path.c_str());
}

SInt16 HOpenResFile(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, SInt8 permission)
{
    FSSpec spec;
    OSErr err = FSMakeFSSpec(vRefNum, dirID, fileName, &spec);
    if (err != noErr) {
        gResErr = err;
        return -1;
    }
    return FSpOpenResFile(&spec, permission);
}

SInt16 OpenResFile(ConstStr255Param fileName) { return HOpenResFile(kUserVRefNum, 0, fileName, fsRdPerm); }

SInt16 OpenProgramResFile()
{
    std::string path = HostJoinPath(HostDataDir(), "Nelvora.RSR");
    return OpenResFilePath(path.c_str());
}

void CloseResFile(SInt16 refNum)
{
    for (size_t i = 0; i < gChain.size(); ++i) {
        if (gChain[i]->refNum != refNum) continue;
        // The handles go first, because FreeHandles needs the entries and gHomes still points into
        // this ResFile.
        FreeHandles(gChain[i].get());
        gChain.erase(gChain.begin() + long(i));
        // The newest remaining file takes over, not the next older one: with 1000, 1001 and 1002
        // open, closing the current 1001 makes 1002 current. Closing a file that is not current
        // changes nothing here.
        if (gCurrent == refNum) gCurrent = gChain.empty() ? -1 : gChain.back()->refNum;
        gResErr = noErr;
        return;
    }
    gResErr = resFNotFound;
}

void UseResFile(SInt16 refNum)
{
    // 0 selects the oldest open file. With nothing open it falls through and is reported as not
    // found.
    if (refNum == 0 && !gChain.empty()) {
        gCurrent = gChain.front()->refNum;
        gResErr = noErr;
        return;
    }
    if (!FileByRef(refNum)) {
        gResErr = resFNotFound;
        return;
    }
    gCurrent = refNum;
    gResErr = noErr;
}

SInt16 CurResFile()
{
    gResErr = noErr;
    return gChain.empty() ? -1 : gChain[size_t(CurrentIndex())]->refNum;
}

SInt16 HomeResFile(Handle theResource)
{
    auto it = gHomes.find(theResource);
    if (it == gHomes.end()) {
        gResErr = resNotFound;
        return -1;
    }
    gResErr = noErr;
    return it->second.file->refNum;
}

Handle GetResource(ResType theType, SInt16 theID) { return FindById(false, theType, theID); }

Handle Get1Resource(ResType theType, SInt16 theID) { return FindById(true, theType, theID); }

// Compares byte for byte, so upper and lower case differ. An entry without a name never matches,
// not even an empty name, and a null name matches nothing.
static bool SameName(const ResEntry &e, ConstStr255Param name)
{
    return e.hasName && name && e.name.size() == name[0] && std::memcmp(e.name.data(), name + 1, name[0]) == 0;
}

Handle GetNamedResource(ResType theType, ConstStr255Param name)
{
    return Find(false, [&](const ResEntry &e) { return e.type == theType && SameName(e, name); });
}

Handle Get1NamedResource(ResType theType, ConstStr255Param name)
{
    return Find(true, [&](const ResEntry &e) { return e.type == theType && SameName(e, name); });
}

SInt16 CountResources(ResType theType) { return Count(false, theType); }

SInt16 Count1Resources(ResType theType) { return Count(true, theType); }

Handle GetIndResource(ResType theType, SInt16 index) { return IndResource(false, theType, index); }

Handle Get1IndResource(ResType theType, SInt16 index) { return IndResource(true, theType, index); }

SInt16 CountTypes()
{
    gResErr = noErr;
    return SInt16(TypesSearched(false).size());
}

SInt16 Count1Types()
{
    gResErr = noErr;
    return SInt16(TypesSearched(true).size());
}

// Numbers the types from 1 in the order TypesSearched lists them. An index out of range stores 0
// and sets resNotFound.
static void IndType(bool onlyCurrent, ResType *theType, SInt16 index)
{
    if (!theType) return;
    std::vector<ResType> types = TypesSearched(onlyCurrent);
    if (index < 1 || size_t(index) > types.size()) {
        *theType = 0;
        gResErr = resNotFound;
        return;
    }
    *theType = types[size_t(index) - 1];
    gResErr = noErr;
}

void GetIndType(ResType *theType, SInt16 index) { IndType(false, theType, index); }

void Get1IndType(ResType *theType, SInt16 index) { IndType(true, theType, index); }

// Look-ups have already copied the bytes, so all that remains is to check that the handle is a
// known resource and set the error code.
void LoadResource(Handle theResource) { EntryOf(theResource); }

void ReleaseResource(Handle theResource)
{
    auto it = gHomes.find(theResource);
    if (it == gHomes.end()) {
        gResErr = resNotFound;
        return;
    }
    // The entry is fetched through the iterator before erase makes it invalid. With its handle
    // cleared, the next request copies the resource from the file again, without changes made in
    // memory.
    ResEntry &e = it->second.file->entries[it->second.index];
    gHomes.erase(it);
    e.handle = nullptr;
    HClrRBit(theResource);
    DisposeHandle(theResource);
    gResErr = noErr;
}

void DetachResource(Handle theResource)
{
    auto it = gHomes.find(theResource);
    if (it == gHomes.end()) {
        gResErr = resNotFound;
        return;
    }
    // The memory is kept and now belongs to the caller, who has to dispose of it. The next request
    // for this resource makes a fresh copy under another handle.
    it->second.file->entries[it->second.index].handle = nullptr;
    gHomes.erase(it);
    HClrRBit(theResource);
    gResErr = noErr;
}

void GetResInfo(Handle theResource, SInt16 *theID, ResType *theType, Str255 name)
{
    const ResEntry *e = EntryOf(theResource);
    if (!e) return;
    if (theID) *theID = e->id;
    if (theType) *theType = e->type;
    if (name) {
        // Names were read with a one-byte length, so they have at most 255 bytes and fit a Str255.
        // A resource without a name gives an empty string.
        name[0] = UInt8(e->name.size());
        std::memcpy(name + 1, e->name.data(), e->name.size());
    }
}

SInt16 GetResAttrs(Handle theResource)
{
    const ResEntry *e = EntryOf(theResource);
    return e ? SInt16(e->attrs) : 0;
}

// Reports the length recorded in the file, which need not match the handle's present size if a
// caller resized it. A handle that is not a resource gives -1.
long GetResourceSizeOnDisk(Handle theResource)
{
    const ResEntry *e = EntryOf(theResource);
    return e ? long(e->length) : -1;
}

long GetMaxResourceSize(Handle theResource) { return GetResourceSizeOnDisk(theResource); }

long SizeResource(Handle theResource) { return GetResourceSizeOnDisk(theResource); }

// The argument is ignored: look-ups load the resource whatever is passed here.
void SetResLoad(Boolean) { gResErr = noErr; }

StringHandle GetString(SInt16 stringID)
{
    Handle h = GetResource(FOUR_CHAR_CODE("STR "), stringID);
    if (!h) return nullptr;
    // A string resource shorter than its length byte says is damaged.
    Size n = GetHandleSize(h);
    // A length byte of 5 needs a handle of at least 6 bytes. On failure the resource itself stays
    // loaded.
    if (n < 1 || Size(UInt8((*h)[0])) + 1 > n) {
        gResErr = mapReadErr;
        return nullptr;
    }
    return reinterpret_cast<StringHandle>(h);
}

void GetIndString(Str255 theString, SInt16 strListID, SInt16 index)
{
    if (!theString) return;
    // Set first, so that every early return below leaves the caller with an empty string.
    theString[0] = 0;
    Handle h = GetResource(FOUR_CHAR_CODE("STR#"), strListID);
    if (!h || index < 1) return;
    const UInt8 *p = reinterpret_cast<const UInt8 *>(*h);
    Size n = GetHandleSize(h);
    if (n < 2) return;
    UInt16 count = GetBE16(p);
    if (UInt16(index) > count) return;
    Size at = 2;
    // Strings lie end to end, so reaching one means stepping over those before it. With "ab" and
    // "c" after the count, index 2 moves from 2 to 2 + 1 + 2 = 5, where the length byte of "c" is.
    for (SInt16 i = 1; i < index; ++i) {
        if (at >= n) return;
        at += 1 + p[at];
    }
    if (at >= n || at + 1 + p[at] > n) return;
    // The length byte is copied along with the characters, hence the + 1.
    std::memcpy(theString, p + at, size_t(p[at]) + 1);
}

// The pointer is borrowed from the resource's handle. It is good only until that handle is
// released, resized or moved, or its file is closed. A failed look-up gives a null pointer and
// length 0.
ResourceBytes GetResourceBytes(ResType theType, SInt16 theID)
{
    Handle h = GetResource(theType, theID);
    if (!h) return ResourceBytes{nullptr, 0};
    return ResourceBytes{reinterpret_cast<const UInt8 *>(*h), long(GetHandleSize(h))};
}
