// The picture table: one 100-byte record per picture of the collection
// (file, folder, kind, the object it shows, titles, credit and where its note
// lies), the notes beside it, and where a record's picture file is found.
#pragma once

#include <string>
#include <vector>

#include "toolbox/mactypes.h"

constexpr size_t PICTURE_RECORD_SIZE = 100;
constexpr int PICTURE_TABLE_ID = 501;  // NNTX 501 the records, NNTX 502 the notes
constexpr int PICTURE_NOTES_ID = 502;
constexpr size_t PICTURE_NOTE_MAX = 10240;

struct CPictureRecord {
    char file[5] = {};  // four characters and a NUL ("N042")
    UInt8 folder = 0;   // 1 SolarSystem, 2 Nebulae, 3 Galaxies
    UInt8 one = 1;
    UInt8 type = 0;       // kind within the folder
    SInt16 objClass = 0;  // object class code; 0 none
    SInt16 body = 0;      // planet number of a solar-system picture
    SInt32 number = 0;    // the object's index in its catalogue
    char label[12] = {};
    char name[24] = {};
    char title[36] = {};
    SInt16 instrument = 0;
    SInt16 credit = 0;
    SInt32 noteOffset = 0;
    SInt32 noteLength = 0;
};

void EncodePictureRecord(const CPictureRecord &r, UInt8 *p);
CPictureRecord DecodePictureRecord(const UInt8 *p);
// Texts of fixed fields: NUL-terminated within the field, trailing blanks removed.
std::string PictureText(const char *field, size_t width);

// The records in use (count 0 when there are none): the resource file's,
// unless a table was installed in their place.
const UInt8 *GetPictureTable(SInt32 *count);
// Puts a table and its notes (stored form) in place of the resource file's;
// empty records go back to the resource file's.
void InstallPictureTable(std::vector<UInt8> records, std::vector<UInt8> notes);
bool GetPictureRecord(SInt32 number, CPictureRecord *out);
// The note of a record, restored (every stored byte + 128), trailing returns
// removed; empty without one or when it lies outside the notes.
std::string GetPictureNote(const CPictureRecord &r);

// "SolarSystem", "Nebulae", "Galaxies"; empty for any other folder.
const char *PictureFolderName(int folder);
// The data-folder names of a record's full picture and its preview
// ("Pictures:Nebulae:N042.png", "Previews:Nebulae:N042.png").
std::string FullPictureName(const CPictureRecord &r);
std::string PreviewPictureName(const CPictureRecord &r);
