#include "app/print_layout.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_options.h"
#include "toolbox/record_bytes.h"

namespace {

constexpr int kCount = 804, kPage = 808, kRecords = 816, kRecordSize = 24;

SInt16 Half(const CChartOptions &o, int offset) { return GetLES16(o.bytes.data() + offset); }

void SetHalf(CChartOptions &o, int offset, SInt16 v)
{
    o.bytes[size_t(offset)] = UInt8(UInt16(v));
    o.bytes[size_t(offset) + 1] = UInt8(UInt16(v) >> 8);
}

Rect ReadRect(const CChartOptions &o, int offset)
{
    return Rect{Half(o, offset), Half(o, offset + 2), Half(o, offset + 4), Half(o, offset + 6)};
}

void WriteRect(CChartOptions &o, int offset, const Rect &r)
{
    SetHalf(o, offset, r.top);
    SetHalf(o, offset + 2, r.left);
    SetHalf(o, offset + 4, r.bottom);
    SetHalf(o, offset + 6, r.right);
}

// The dialog's preview item: a stored page must lie inside it.
const Rect kPreviewItem{40, 4, 380, 424};

}  // namespace

CPrintLayout DefaultPrintLayout(const Rect &page)
{
    CPrintLayout l;
    l.page = page;
    const SInt16 cx = SInt16((page.left + page.right) / 2), cy = SInt16((page.top + page.bottom) / 2);
    for (int i = 0; i < PRINT_SUBCHARTS_MAX; ++i) {
        const bool bottom = i == 1 || i == 2, right = i == 2 || i == 3;
        const SInt16 left = right ? SInt16(page.right - 2 - 120) : SInt16(page.left + 2);
        const SInt16 top = bottom ? SInt16(page.bottom - 2 - 80) : SInt16(page.top + 2);
        l.sub[i].frame = Rect{top, left, SInt16(top + 80), SInt16(left + 120)};
        const SInt16 sl = SInt16(cx - 28 + (right ? 36 : 0)), st = SInt16(cy - 18 + (bottom ? 24 : 0));
        l.sub[i].source = Rect{st, sl, SInt16(st + 18), SInt16(sl + 28)};
    }
    return l;
}

void PinSubChartBox(Rect *box, SInt16 minSide, const Rect &page)
{
    const SInt16 pw = SInt16(page.right - page.left), ph = SInt16(page.bottom - page.top);
    const SInt16 w = std::clamp<SInt16>(SInt16(box->right - box->left), minSide, std::min(SUBCHART_MAX_WIDTH, pw));
    const SInt16 h = std::clamp<SInt16>(SInt16(box->bottom - box->top), minSide, std::min(SUBCHART_MAX_HEIGHT, ph));
    const SInt16 left = std::clamp<SInt16>(box->left, page.left, SInt16(page.right - w));
    const SInt16 top = std::clamp<SInt16>(box->top, page.top, SInt16(page.bottom - h));
    *box = Rect{top, left, SInt16(top + h), SInt16(left + w)};
}

CPrintLayout ReadPrintLayout(const CChartOptions &o, const Rect &defaultPage)
{
    Rect page = ReadRect(o, kPage);
    Rect inside;
    const bool fits = page.right - page.left >= 32 && page.bottom - page.top >= 32 &&
                      SectRect(&page, &kPreviewItem, &inside) && EqualRect(&inside, &page);
    if (!fits) page = defaultPage;
    CPrintLayout l;
    l.page = page;
    l.count = SInt16(std::clamp<int32_t>(OptionInt(o, kCount), 0, PRINT_SUBCHARTS_MAX));
    const CPrintLayout defaults = DefaultPrintLayout(page);
    for (int i = 0; i < PRINT_SUBCHARTS_MAX; ++i) {
        const int at = kRecords + kRecordSize * i;
        CSubChartRecord &r = l.sub[i];
        r.frame = ReadRect(o, at);
        r.source = ReadRect(o, at + 8);
        // A record never laid out (all zero) starts from the default one.
        if (r.frame.right <= r.frame.left || r.frame.bottom <= r.frame.top) r.frame = defaults.sub[i].frame;
        if (r.source.right <= r.source.left || r.source.bottom <= r.source.top) r.source = defaults.sub[i].source;
        PinSubChartBox(&r.frame, SUBCHART_FRAME_MIN, page);
        PinSubChartBox(&r.source, SUBCHART_SOURCE_MIN, page);
        r.ra = std::clamp<int32_t>(OptionInt(o, at + 16), 0, 359999999);
        r.dec = std::clamp<int32_t>(OptionInt(o, at + 20), -90000000, 90000000);
    }
    return l;
}

void WritePrintLayout(CChartOptions &o, const CPrintLayout &l)
{
    SetOptionWord(o, kCount, uint32_t(std::clamp<int>(l.count, 0, PRINT_SUBCHARTS_MAX)));
    WriteRect(o, kPage, l.page);
    for (int i = 0; i < PRINT_SUBCHARTS_MAX; ++i) {
        const int at = kRecords + kRecordSize * i;
        WriteRect(o, at, l.sub[i].frame);
        WriteRect(o, at + 8, l.sub[i].source);
        SetOptionWord(o, at + 16, uint32_t(l.sub[i].ra));
        SetOptionWord(o, at + 20, uint32_t(l.sub[i].dec));
    }
}

Rect MapPreviewRect(const Rect &r, const Rect &page, const Rect &area)
{
    const double kx = double(area.right - area.left) / std::max(1, page.right - page.left);
    const double ky = double(area.bottom - area.top) / std::max(1, page.bottom - page.top);
    auto x = [&](SInt16 h) { return SInt16(std::lround(area.left + (h - page.left) * kx)); };
    auto y = [&](SInt16 v) { return SInt16(std::lround(area.top + (v - page.top) * ky)); };
    return Rect{y(r.top), x(r.left), y(r.bottom), x(r.right)};
}

double SubChartEnlargement(const Rect &frame, const Rect &source)
{
    const double fd = std::hypot(frame.right - frame.left, frame.bottom - frame.top);
    const double sd = std::hypot(source.right - source.left, source.bottom - source.top);
    return sd > 0 && fd > 0 ? fd / sd : 1.0;
}
