// Dispatch of the information writers by class code.
#include "catalog/object_info.h"

#include "catalog/object_info_deepsky.h"
#include "catalog/object_info_solar.h"
#include "catalog/object_info_stars.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

bool HasInfoWriter(SInt32 objClass)
{
    switch (objClass) {
    case 1: case 2: case 4: case 21: case 22: case 24: case 25: case 60: case 80: case 84: return true;
    default: return false;
    }
}

CInfoPage BuildObjectInfoPage(SInt32 objClass, SInt32 catalog, SInt32 index, int page, SInt16 h, SInt16 v)
{
    switch (objClass) {
    case 1: return BuildPlanetInfo(index, page, h, v);
    case 2: return BuildMoonInfo(catalog, index, page, h, v);
    case 4: return BuildOrbitBodyInfo(index, page, h, v);
    case 21: return BuildYaleStarInfo(index, page, h, v);
    case 22: return BuildSaoStarInfo(index, page, h, v);
    case 24: return BuildHippStarInfo(index, 7, page, h, v);
    case 25: return BuildHippStarInfo(index, 0, page, h, v);
    case 60: return BuildConstellationInfo(index, page, h, v);
    case 80: return BuildDeepSkyInfo(index, page, h, v);
    case 84: return BuildDeepSkyExtInfo(index, page, h, v);
    default: return NewInfoPage(h, v);
    }
}

void PrintObjectData(SInt16 h, SInt16 v, SInt32 objClass, SInt32 catalog, SInt32 index)
{
    if (!HasInfoWriter(objClass)) {
        UseGeneva10();
        DrawCStringAt(SInt16(h + 12), SInt16(v + 12), "No Data");
        return;
    }
    DrawInfoPage(BuildObjectInfoPage(objClass, catalog, index, 1, h, v));
}
