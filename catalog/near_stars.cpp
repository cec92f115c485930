// The near-star names are written as the star texts write them.
#include "catalog/near_stars.h"

#include <cstring>

namespace {

const CNearStarEntry kTable[kNearStarCount] = {
    {70890, "Proxima Centauri"},
    {87937, "Barnard's Star"},
    {119001, "Wolf 359"},
    {119002, "Gliese 65 AB"},
    {92403, "Ross 154"},
    {119003, "Ross 248"},
    {104214, "61 Cyg A"},
    {119004, "Gliese 866 AB"},
    {119005, "G51-15"},
    {119006, "Luyten 372-58"},
    {119007, "Wolf 424 AB"},
    {119008, "Luyten 1159-16"},
    {119009, "Luyten 143-23"},
    {119010, "LP 731-58"},
    {119011, "G208-044 AB"},
    {119012, "G158-27"},
    {3829, "van Maanen's Star"},
    {110893, "Kruger 60 AB"},
    {24186, "Kapteyn's Star"},
    {37766, "Ross 882"},
    {57548, "Ross 128"},
    {439, "Gliese 1"},
    {1242, "Luyten 722-22"},
    {1475, "Gliese 15 AB"},
    {7751, "p Eri"},
    {9724, "Luyten 727-32"},
    {54035, "Gliese 411"},
    {57939, "CF UMa"},
    {82817, "Wolf 630"},
    {84140, "Kui 79"},
    {111802, "FK Aqr"},
    {113283, "TW PsA"},
    {114046, "Lacaille 9352"},
    {91768, "Gliese 725 AB"},
    {36208, "Gliese 273"},
    {5643, "Luyten 725-32"},
    {105090, "Gliese 825"},
    {4872, "Wolf 46"},
    {34603, "Ross 986"},
    {119001, "Gliese 406"},
    {119002, "Luyten 726-8 AB"},
    {119002, "UV Cet"},
    {119003, "Gliese 905"},
    {119004, "Luyten 789-6 ABC"},
    {119007, "Gliese 473 AB"},
    {119009, "LTT 3946"},
    {104217, "61 Cyg B"},
    {1475, "GX And"},
    {54035, "Lalande 21185"},
    {37766, "SZ UMa"},
};

const char *NthName(UInt32 number, int nth)
{
    for (const CNearStarEntry &e : kTable)
        if (e.hip == number && nth-- == 0) return e.name;
    return nullptr;
}

SInt16 CopyName(char *out, const char *name)
{
    std::memset(out, 0, 28);
    if (!name) return 0;
    std::strncpy(out, name, 27);
    return 1;
}

}  // namespace

const CNearStarEntry *NearStarTable() { return kTable; }

SInt16 GetNearStarName(char *out, UInt32 number) { return CopyName(out, NthName(number, 0)); }
SInt16 GetNearStarSecondName(char *out, UInt32 number) { return CopyName(out, NthName(number, 1)); }

SInt16 GetNearStarNames(const char **first, const char **second, UInt32 number)
{
    *first = NthName(number, 0);
    *second = *first ? NthName(number, 1) : nullptr;
    return SInt16((*first ? 1 : 0) + (*second ? 1 : 0));
}
