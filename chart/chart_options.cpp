// Chart options and target records: layouts and defaults.
#include "chart/chart_options.h"

#include <algorithm>
#include <cmath>

#include "toolbox/record_bytes.h"

// Fills a chart's two 1024-byte records with defaults and derives magnitude limits from them. Word
// access goes through RecordWord and SetRecordWord, where a bad offset reads as 0 or writes
// nothing. A limit table is three words: the wide-field limit, the narrow-field limit and the
// field up to which the narrow one holds. Interpolation reads all three, while stepping moves the
// first two.
uint32_t RecordWord(const std::array<uint8_t, 1024> &r, int offset)
{
    // 1020 is the last offset at which four bytes still fit in the record.
    if (offset < 0 || offset > 1020) return 0;
    return GetLE32(r.data() + offset);
}

void SetRecordWord(std::array<uint8_t, 1024> &r, int offset, uint32_t v)
{
    if (offset < 0 || offset > 1020) return;
    PutLE32(r.data() + offset, v);
}

void InitChartSettings(CChartOptions &o)
{
    o.bytes.fill(0);
    struct Default {
        int offset;
        int32_t value;
    };
    static constexpr Default defaults[] = {
        {0, 0xD0015},
        {4, 0xD0015},
        {8, 59},
        {12, 4},
        {20, 36},
        {28, 50},
        {32, 0},
        {40, 8},
        {44, J2000_EPOCH_TENTHS},
        {64, 100},
        {80, 600},
        {84, 880},
        {88, 80},
        {96, 0x3404},
        {100, 180},
        {104, 30},
        {108, 14},
        {112, 128},
        {120, 7},
        {124, 14},
        {128, 6},
        {136, 2},
        {140, 4},
        {144, 50},
        {160, 2},
        {164, 16},
        {200, 2},
        {216, 6},
        {220, 300},
        {224, 0},
        {228, 100},
        {240, 35},
        {248, 12},
        {256, 11},
        {272, 6},
        {280, 4},
        {284, 789},
        {288, 50},
        {292, 52},
        {296, 52},
        {304, 11},
        {320, 7},
        {324, 36},
        {328, 34},
        {336, 259},
        {396, 4},
        {400, 68},
        {408, 114},
        {440, 94318},
        {448, 546},
        {456, 3},
        {460, 840},
        {464, 1280},
        {468, 160},
        {736, 7},
        {924, 1},
        // Print layout: the landscape preview page until printing says otherwise.
        {800, 1},
        {804, 0},
    };
    for (const auto &d : defaults) SetOptionWord(o, d.offset, uint32_t(d.value));
    // Page rectangle at 808 as four 16-bit values: top 40, left 4, bottom 360, right 424.
    const int16_t page[4] = {40, 4, 360, 424};
    for (int i = 0; i < 4; ++i) {
        // Low byte first, like the 32-bit words: 424 is 0x1A8 and is stored as A8, 01.
        o.bytes[808 + 2 * i] = uint8_t(page[i]);
        o.bytes[809 + 2 * i] = uint8_t(uint16_t(page[i]) >> 8);
    }
    for (int i = 928; i < 1020; ++i) o.bytes[i] = 1;
}

void InitChartSettings2(CChartTarget &t)
{
    t.bytes.fill(0);
    static constexpr uint32_t display[11] = {5,       0x1107,  0x1107,  0x43002, 0x3007, 0x53007,
                                             0x57007, 0x51107, 0x53007, 0x53107, 0x43007};
    for (int i = 0; i < 11; ++i) SetTargetWord(t, 4 * i, display[i]);
    for (int i = 0; i < 20; ++i) {
        int32_t size = (i <= 7 || i == 10) ? 100 : (i == 8 ? 1000 : (i == 9 ? 2000 : 0));
        SetTargetWord(t, 400 + 4 * i, uint32_t(size));
        if (i <= 9) SetTargetWord(t, 480 + 4 * i, 100);
        if (i <= 9) {
            SetTargetWord(t, 560 + 4 * i, uint32_t(20 + i));
            SetTargetWord(t, 640 + 4 * i, uint32_t(40 + i));
            SetTargetWord(t, 720 + 4 * i, uint32_t(30 + i));
        }
    }
    SetTargetWord(t, 560 + 40, 30);
    // Entry 10 leaves the 40 + i pattern here: it gets 40, not 50.
    SetTargetWord(t, 640 + 40, 40);
    SetTargetWord(t, 720 + 40, 40);
    // -1 means tracking is off, as ChartIsTracking asks for a value above 0.
    SetTargetWord(t, 800, uint32_t(-1));
    SetTargetWord(t, 808, 1);
}

int32_t InterpolateLimitByField(const CChartOptions &o, int offset, int32_t field)
{
    int32_t W = OptionInt(o, offset), N = OptionInt(o, offset + 4), F = OptionInt(o, offset + 8);
    // The view angle is a 16-bit word elsewhere; a wider or negative one must
    // not reach the interpolation.
    field = std::clamp<int32_t>(field, 0, 600);
    if (field >= 600) return W;
    if (field <= F) return N;
    // Linear from N at F to W at 600, in doubles so that extreme stored words cannot overflow. The
    // returns above leave F < field < 600, so the divisor is not zero. With the star defaults 600,
    // 880 and 80, a field of 340 gives 880 - 280 * 260 / 520 = 740.
    double x = N - (double(N) - W) * (double(field) - F) / (600.0 - F);
    x = std::clamp(x, -2147483648.0, 2147483647.0);
    return x > 0 ? int32_t(std::min(x + 0.5, 2147483647.0)) : int32_t(std::max(x - 0.5, -2147483648.0));
}

namespace {

void StepLimitPair(CChartOptions &o, int offset, bool brighter, int32_t lo, int32_t hi)
{
    // Limits are in 1/100 magnitude, so 10 is 0.10. Pinning before the step keeps the sum from
    // overflowing: in 100 to 1600, a stored 5000 becomes 1600, then 1590 when brighter.
    const int32_t step = brighter ? -10 : 10;
    for (int at : {offset, offset + 4}) {
        // A stored value outside the range (a damaged document) is first pinned.
        const int32_t v = std::clamp(OptionInt(o, at), lo, hi) + step;
        SetOptionWord(o, at, uint32_t(std::clamp(v, lo, hi)));
    }
}

}  // namespace

void StepStarLimitTable(CChartOptions &o, bool brighter) { StepLimitPair(o, OPT_STAR_LIMITS, brighter, 100, 1600); }

void StepDeepSkyLimitTable(CChartOptions &o, bool brighter)
{
    StepLimitPair(o, OPT_DEEPSKY_LIMITS, brighter, 200, 1900);
}

void AdjustStarLimitForGsc(CChartOptions &o)
{
    // The table's second word; the wide-field limit before it is left alone.
    const int narrow = OPT_STAR_LIMITS + 4;
    if (OptionWord(o, OPT_LAYERS) & LAYER_GSC) {
        switch (OptionInt(o, OPT_GSC_VERSION)) {
        case 2: SetOptionWord(o, narrow, 1260); break;
        case 3: SetOptionWord(o, narrow, 1360); break;
        case 4: SetOptionWord(o, narrow, 1500); break;
        default: break;
        }
    } else if (OptionInt(o, narrow) > 1200) {
        SetOptionWord(o, narrow, 1200);
    }
}
