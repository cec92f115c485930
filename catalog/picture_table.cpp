/*
 * Reads and writes picture records, finds their notes and builds their file names. Records and
 * notes come from the resource file until a table is installed, and then both come from memory.
 * GetPictureRecord decodes one row of the table in use, and the decoded record is what the note
 * and name functions take.
 */
#include "catalog/picture_table.h"

#include <algorithm>
#include <cstring>

#include "catalog/catalog_reads.h"
#include "toolbox/record_bytes.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"

namespace {

constexpr ResType kTableType = FOUR_CHAR_CODE("NNTX");

std::vector<UInt8> gInstalledRecords, gInstalledNotes;

const UInt8 *NotesBytes(Size *size)
{
    // The records alone decide the source, so an installed table with empty notes has no notes and
    // does not borrow the resource's, whose offsets belong to other records.
    if (!gInstalledRecords.empty()) {
        *size = Size(gInstalledNotes.size());
        return gInstalledNotes.data();
    }
    Handle h = GetResource(kTableType, PICTURE_NOTES_ID);
    *size = h && *h ? GetHandleSize(h) : 0;
    return h && *h ? reinterpret_cast<const UInt8 *>(*h) : nullptr;
}

void CopyField(char *dst, size_t width, const UInt8 *src) { std::memcpy(dst, src, width); }

}  // namespace

// The fields fill all 100 bytes without a gap. Only the file name has its NUL forced; label, name
// and title may fill their whole width, so read them with PictureText and not as C strings.
void EncodePictureRecord(const CPictureRecord &r, UInt8 *p)
{
    std::memset(p, 0, PICTURE_RECORD_SIZE);
    std::memcpy(p, r.file, 5);
    p[4] = 0;
    p[5] = r.folder;
    p[6] = r.one;
    p[7] = r.type;
    PutLE16(p + 8, UInt16(r.objClass));
    PutLE16(p + 10, UInt16(r.body));
    PutLE32(p + 12, UInt32(r.number));
    std::memcpy(p + 16, r.label, 12);
    std::memcpy(p + 28, r.name, 24);
    std::memcpy(p + 52, r.title, 36);
    PutLE16(p + 88, UInt16(r.instrument));
    PutLE16(p + 90, UInt16(r.credit));
    PutLE32(p + 92, UInt32(r.noteOffset));
    PutLE32(p + 96, UInt32(r.noteLength));
}

CPictureRecord DecodePictureRecord(const UInt8 *p)
{
    CPictureRecord r;
    CopyField(r.file, 5, p);
    r.file[4] = 0;
    r.folder = p[5];
    r.one = p[6];
    r.type = p[7];
    r.objClass = GetLES16(p + 8);
    r.body = GetLES16(p + 10);
    r.number = GetLES32(p + 12);
    CopyField(r.label, 12, p + 16);
    CopyField(r.name, 24, p + 28);
    CopyField(r.title, 36, p + 52);
    r.instrument = GetLES16(p + 88);
    r.credit = GetLES16(p + 90);
    r.noteOffset = GetLES32(p + 92);
    r.noteLength = GetLES32(p + 96);
    return r;
}

// Stops at the first NUL or at the width, then drops blanks from the end: "M42", two blanks and a
// NUL give n = 5, then 3. Leading blanks stay.
std::string PictureText(const char *field, size_t width)
{
    size_t n = 0;
    while (n < width && field[n]) ++n;
    while (n > 0 && field[n - 1] == ' ') --n;
    return std::string(field, n);
}

void InstallPictureTable(std::vector<UInt8> records, std::vector<UInt8> notes)
{
    // Cuts an incomplete last record: 250 bytes become 200. Fewer than 100 bytes leave nothing,
    // which selects the resource file's table again.
    records.resize(records.size() / PICTURE_RECORD_SIZE * PICTURE_RECORD_SIZE);
    gInstalledRecords = std::move(records);
    gInstalledNotes = std::move(notes);
}

// The pointer leads into the table itself, not a copy, so installing another table ends its use. A
// null count is accepted.
const UInt8 *GetPictureTable(SInt32 *count)
{
    if (!gInstalledRecords.empty()) {
        if (count) *count = SInt32(gInstalledRecords.size() / PICTURE_RECORD_SIZE);
        return gInstalledRecords.data();
    }
    const SInt32 n = ResourceTableCount(kTableType, PICTURE_TABLE_ID, PICTURE_RECORD_SIZE);
    if (count) *count = n;
    return n > 0 ? ResourceTableRecord(kTableType, PICTURE_TABLE_ID, PICTURE_RECORD_SIZE, 0) : nullptr;
}

// With a null out this only tells whether the number exists.
bool GetPictureRecord(SInt32 number, CPictureRecord *out)
{
    SInt32 count = 0;
    const UInt8 *table = GetPictureTable(&count);
    if (!table || number < 0 || number >= count) return false;
    if (out) *out = DecodePictureRecord(table + size_t(number) * PICTURE_RECORD_SIZE);
    return true;
}

std::string GetPictureNote(const CPictureRecord &r)
{
    // A note lies at an offset above 0.
    if (r.noteOffset <= 0 || r.noteLength <= 0) return {};
    Size size = 0;
    const UInt8 *notes = NotesBytes(&size);
    if (!notes || r.noteOffset >= size) return {};
    // The shortest of three lengths wins: offset 9000 and length 500 in notes of 9200 bytes give
    // 200. The checks above keep all three positive.
    const size_t n = size_t(std::min<Size>({Size(r.noteLength), Size(PICTURE_NOTE_MAX), size - r.noteOffset}));
    std::string text(reinterpret_cast<const char *>(notes) + r.noteOffset, n);
    // The sum wraps at 256, so stored 0xC1 becomes 0x41, "A". This has to precede the trimming
    // below, because a stored return is 0x8D and would not match.
    for (char &ch : text) ch = char(UInt8(UInt8(ch) + 128));
    while (!text.empty() && (text.back() == '\r' || text.back() == '\0')) text.pop_back();
    return text;
}

// Unknown folders give an empty string and not null, since PictureName reads the first character
// untested.
const char *PictureFolderName(int folder)
{
    switch (folder) {
    case 1: return "SolarSystem";
    case 2: return "Nebulae";
    case 3: return "Galaxies";
    default: return "";
    }
}

namespace {

// A folder outside 1 to 3 drops out along with its colon, as in "Pictures:N042.png".
std::string PictureName(const char *root, const CPictureRecord &r)
{
    std::string s = root;
    const char *folder = PictureFolderName(r.folder);
    if (*folder) s += std::string(":") + folder;
    return s + ":" + PictureText(r.file, 5) + ".png";
}

}  // namespace

std::string FullPictureName(const CPictureRecord &r) { return PictureName("Pictures", r); }
std::string PreviewPictureName(const CPictureRecord &r) { return PictureName("Previews", r); }
