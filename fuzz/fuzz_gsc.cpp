// The Guide Star Catalog readers on zone files and region tables made from
// the input (no real catalogue reaches this machine): the first two bytes say
// how many bytes go to the "HGSC" zone file N0000.GSC, the next two how many
// to the "HC13" zone file N0730.H13; the following 64 bytes set the first
// records of the zones' first 32 regions (HGSC) and the running ends of the
// next zone's first 32 regions (HC13), each a signed byte times 3 from the
// one before; the rest is unused. Single records are read across the
// regions, then the identify lister walks both files on a narrow chart.
#include "fuzz/fuzz_support.h"

#include "catalog/data_extensions.h"
#include "catalog/guide_star_catalog.h"
#include "chart/layers/gsc_layer.h"
#include "chart/chart_options.h"
#include "chart/identify.h"
#include "chart/projections.h"
#include "chart/view_geometry.h"

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = [] {
        unsetenv("NELVORA_DATA_DIR");
        const std::string root = fuzz::ScratchFolder();
        mkdir((root + "/DizIvud").c_str(), 0755);
        mkdir((root + "/HGSC").c_str(), 0755);
        mkdir((root + "/HC13").c_str(), 0755);
        fuzz::WriteScratchFile("HGSC/HUBZONES", nullptr, 0);
        fuzz::WriteScratchFile("HC13/HUBZONES", nullptr, 0);
        AllocateCatalogBuffer();
        ProbeDataFolders();
        return true;
    }();
    (void)ready;
    if (size < 4 + 64) return 0;
    const size_t rest = size - 4 - 64;
    const size_t full = std::min(rest, size_t(data[0] | data[1] << 8));
    const size_t compact = std::min(rest - full, size_t(data[2] | data[3] << 8));
    const uint8_t *tables = data + 4, *files = data + 4 + 64;
    fuzz::WriteScratchFile("HGSC/N0000.GSC", files, full);
    fuzz::WriteScratchFile("HC13/N0730.H13", files + full, compact);

    static CGscTables t = [] {
        CGscTables x;
        // Only the regions the tables name lie on the chart; the walks pass the others by.
        x.centres.assign(size_t(GSC_REGIONS), Vec16{-32000, 0, 0});
        for (int r = 1; r <= 32; ++r) {
            x.centres[size_t(r - 1)] = Vec16{32000, 0, 0};
            x.centres[size_t(593 + r - 1)] = Vec16{32000, 0, 0};
        }
        x.centres[592] = x.centres[1176] = Vec16{32000, 0, 0};
        x.first.assign(size_t(GSC_TABLE_ENTRIES), 0);
        x.ends13.assign(size_t(GSC_TABLE_ENTRIES), 0);
        return x;
    }();
    SInt32 running = 0;
    for (int r = 0; r < 32; ++r) {
        running += SInt8(tables[r]) * 3;
        t.first[size_t(r)] = running;
    }
    running = 0;
    for (int r = 0; r < 32; ++r) {
        running += SInt8(tables[32 + r]) * 3;
        t.ends13[size_t(593 + r)] = running;
    }
    SetGscTables(t);

    for (SInt32 region : {SInt32(1), SInt32(2), SInt32(31), SInt32(593), SInt32(594), SInt32(595), SInt32(9537)})
        for (SInt32 i : {SInt32(0), SInt32(1), SInt32(200)}) {
            if (const UInt8 *r = ReadGscRecord(region, i)) {
                SInt32 ra, dec;
                GetGscRaDecOfDate(nullptr, r, ra, dec);
            }
            (void)GetGscStarVector(region, i);
            (void)GetHC13StarVector(region, i);
        }

    // The walks: a 2-degree chart on the regions' centre, both sources.
    static CChartOptions options = [] {
        CChartOptions o{};
        InitChartSettings(o);
        SetLayerWord(o, LAYER_STARS | LAYER_GSC);
        SetOptionWord(o, OPT_STAR_LIMITS, 1600);
        SetOptionWord(o, OPT_STAR_LIMITS + 4, 1600);
        SetOptionWord(o, OPT_GSC_OPTIONS, 0xF);
        return o;
    }();
    static CChartTarget target{};
    static CSkyChart c;
    static bool chart = [] {
        c.options = &options;
        c.target = &target;
        InitChartView(c, Rect{0, 0, 200, 300});
        SetChartField(c, PROJ_ORTHOGRAPHIC);
        SetChartCenterRADec(c, 0, 0);
        ZoomToField(c, 2);
        PrepareChartView(c);
        c.fieldClass = int16_t(std::lround(GetChartFieldWidth(c, c.viewDiagonal) * 10));
        UpdateProperMotionFactor(c, 2451545.0);
        SetIdentifyPoint(c, Point{100, 150});
        return true;
    }();
    (void)chart;
    for (int source : {4, 3}) {
        SetOptionWord(options, OPT_GSC_VERSION, uint32_t(source));
        ClearIdentifyCandidates();
        ListGscStarsNear(c, 1600);
    }
    return 0;
}
