#include "chart/layers/picture_frames.h"

#include <cstdlib>
#include <cstring>

#include "catalog/data_extensions.h"
#include "chart/object_places.h"
#include "catalog/picture_table.h"
#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/chartcolors.h"
#include "chart/projections.h"
#include "chart/render.h"
#include "toolbox/quickdraw.h"
#include "toolkit/colortable.h"

bool PictureClassFramed(int objClass)
{
    // Deep-sky pictures (80) are most of the collection and are framed too.
    if (objClass == 80) return true;
    return objClass > 0 && objClass != 6 && objClass != 7 && objClass <= 20;
}

void TogglePictureFrames()
{
    CSkyChart *c = GetFrontChart();
    if (!c || !c->options) return;
    SetOptionWord(*c->options, OPT_PICTURE_FRAMES, OptionWord(*c->options, OPT_PICTURE_FRAMES) ? 0 : 1);
    UpdateAllCharts(2);
}

bool ArePictureFramesShown()
{
    CSkyChart *c = GetFrontChart();
    return c && c->options && OptionWord(*c->options, OPT_PICTURE_FRAMES) != 0;
}

std::vector<SInt32> FramedPictureRecords()
{
    std::vector<SInt32> out;
    SInt32 count = 0;
    const UInt8 *table = GetPictureTable(&count);
    SInt32 last = -1;
    for (SInt32 i = 0; table && i < count; ++i) {
        const CPictureRecord r = DecodePictureRecord(table + size_t(i) * PICTURE_RECORD_SIZE);
        if (!PictureClassFramed(r.objClass) || r.number <= 0 || r.number == last) continue;
        last = r.number;
        out.push_back(i);
    }
    return out;
}

void DrawPictureFrames(CSkyChart &c)
{
    if (c.fieldClass < 2 || DataExtensions().pictureCode < 1) return;
    ChartSetObjectColor(&c, kColorPictureFrame, 0, 1);
    const int s = c.outputScale > 1 ? c.outputScale : 1;
    PenSize(SInt16(s), SInt16(s));
    for (SInt32 i : FramedPictureRecords()) {
        CPictureRecord r;
        if (!GetPictureRecord(i, &r)) continue;
        const double *d = GetObjectRecord(c.solarSystem, r.objClass, r.objClass == 2 ? r.body : 0, r.number);
        int32_t h = 0, v = 0;
        if (!d || !ProjectDirection(c, Vec3{d[0], d[1], d[2]}, h, v) || std::abs(h) > 32000 || std::abs(v) > 32000)
            continue;
        auto frame = [&](int l, int t, int rr, int b) {
            Rect box{SInt16(v + t * s), SInt16(h + l * s), SInt16(v + b * s), SInt16(h + rr * s)};
            FrameRect(&box);
        };
        frame(-7, -6, 8, 6);
        frame(-9, -8, 10, 8);
        const int corners[4][2] = {{-8, -7}, {8, -7}, {-8, 6}, {8, 6}};
        for (const auto &p : corners) {
            MoveTo(SInt16(h + p[0] * s), SInt16(v + p[1] * s));
            LineTo(SInt16(h + p[0] * s), SInt16(v + p[1] * s));
        }
        const std::string label = r.objClass == 2 ? PictureText(r.name, 24) : PictureText(r.label, 12);
        MoveTo(SInt16(h + 24 * s), SInt16(v + 12 * s));
        DrawText(label.c_str(), 0, SInt16(label.size()));
    }
    PenNormal();
}
