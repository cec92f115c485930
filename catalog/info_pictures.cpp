// The pictures of an object.
#include "catalog/info_pictures.h"

#include <cstring>
#include <string>

#include "catalog/data_extensions.h"
#include "catalog/deep_sky_files.h"
#include "catalog/object_names.h"
#include "catalog/picture_table.h"

namespace {

bool PrefixNoCase(const std::string &prefix, const std::string &name)
{
    if (prefix.empty() || prefix.size() > name.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(UInt8(prefix[i])) != std::tolower(UInt8(name[i]))) return false;
    return true;
}

}  // namespace

int InfoPictureKind(SInt32 objClass, SInt32 index)
{
    if (objClass < 8) return 1;
    if (objClass == 24) return 2;
    if (objClass != 80 && objClass != 84) return 1;
    CDeepSkyRecord r;
    if (!(objClass == 80 ? GetDeepSkyRecord(index, r) : ReadDeepSkyExtRecord(index, r))) return 3;
    if (r.type <= 7) return 3;  // galaxies
    if (r.type <= 24 || (r.type == 27 && objClass == 80)) return 2;
    return 3;
}

std::vector<SInt16> SelectInfoPictures(SInt32 objClass, SInt32 catalog, SInt32 index)
{
    std::vector<SInt16> list;
    SInt32 count = 0;
    const UInt8 *table = GetPictureTable(&count);
    if (!table || count < 1 || DataExtensions().pictureCode < 1) return list;
    const int kind = InfoPictureKind(objClass, index);
    char buffer[64] = {};
    GetObjectName(objClass, catalog, index, buffer);
    const std::string name = buffer;
    for (SInt32 i = 0; i < count && list.size() < INFO_PICTURES_MAX; ++i) {
        const CPictureRecord r = DecodePictureRecord(table + size_t(i) * PICTURE_RECORD_SIZE);
        if (r.folder != kind) continue;
        const std::string first = PictureText(r.label, sizeof r.label), second = PictureText(r.name, sizeof r.name);
        bool match = false;
        switch (objClass) {
        case 1: match = PrefixNoCase(name, first); break;
        case 2:
        case 4:
        case 5:
        case 6:
        case 7: match = PrefixNoCase(name, second); break;
        case 24: match = PrefixNoCase(name, first) || PrefixNoCase(name, second); break;
        case 80:
        case 84:
            match =
                (r.objClass == objClass && r.number == index) || (!name.empty() && (name == first || name == second));
            break;
        default: break;
        }
        if (match) list.push_back(SInt16(i));
    }
    return list;
}
