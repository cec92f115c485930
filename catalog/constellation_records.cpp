#include "catalog/constellation_records.h"

#include "toolbox/record_bytes.h"

#include <cstring>

void EncodeConstellationRecord(const CConstellationRecord &r, UInt8 *p)
{
    std::memset(p, 0, CONSTELLATION_RECORD_SIZE);
    PutChars(p, r.latin, 20);
    PutChars(p + 20, r.pronunciation, 32);
    PutChars(p + 52, r.abbreviation, 4);
    PutChars(p + 56, r.genitive, 20);
    PutChars(p + 76, r.meaning, 28);
    // Texts always end inside their fields.
    p[19] = p[51] = p[55] = p[75] = p[103] = 0;
    PutLE16(p + 104, UInt16(r.area));
    PutLE16(p + 106, UInt16(r.rank));
    PutLE16(p + 108, UInt16(r.visibleStars));
    PutLE16(p + 110, UInt16(r.shortMeaningLength));
    PutLE16(p + 112, UInt16(r.originYear));
    PutLE16(p + 114, UInt16(r.date1));
    PutLE16(p + 116, UInt16(r.date2));
    PutLE16(p + 118, UInt16(r.latitudeLimit1));
    PutLE16(p + 120, UInt16(r.latitudeLimit2));
    for (int i = 0; i < 3; ++i) PutLE16(p + 122 + 2 * i, UInt16(r.centre[i]));
}

CConstellationRecord DecodeConstellationRecord(const UInt8 *p)
{
    CConstellationRecord r;
    GetChars(p, r.latin, 20);
    GetChars(p + 20, r.pronunciation, 32);
    GetChars(p + 52, r.abbreviation, 4);
    GetChars(p + 56, r.genitive, 20);
    GetChars(p + 76, r.meaning, 28);
    r.latin[19] = r.pronunciation[31] = r.abbreviation[3] = r.genitive[19] = r.meaning[27] = 0;
    r.area = GetLES16(p + 104);
    r.rank = GetLES16(p + 106);
    r.visibleStars = GetLES16(p + 108);
    r.shortMeaningLength = GetLES16(p + 110);
    r.originYear = GetLES16(p + 112);
    r.date1 = GetLES16(p + 114);
    r.date2 = GetLES16(p + 116);
    r.latitudeLimit1 = GetLES16(p + 118);
    r.latitudeLimit2 = GetLES16(p + 120);
    for (int i = 0; i < 3; ++i) r.centre[i] = GetLES16(p + 122 + 2 * i);
    return r;
}

bool DecodeBoundaryBlocks(const UInt8 *p, size_t size, std::vector<std::vector<CBoundaryCorner>> *blocks)
{
    blocks->clear();
    size_t off = 0;
    while (off < size) {
        if (size - off < 4) return false;
        const size_t len = size_t(GetLE16(p + off)) * 4, n = GetLE16(p + off + 2);
        if (len < 4 + 4 * n || len > size - off) return false;
        std::vector<CBoundaryCorner> b(n);
        for (size_t k = 0; k < n; ++k) b[k] = {GetLE16(p + off + 4 + 4 * k), GetLES16(p + off + 6 + 4 * k)};
        blocks->push_back(std::move(b));
        off += len;
    }
    return true;
}
