// The printed Planet Ephemeris: page blocks of the chosen bodies side by side,
// their values from the same routine as the text export's.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "chart/chart_object.h"
#include "reports/planet_ephemeris.h"
#include "shell/print_table.h"
#include "toolbox/fonts.h"
#include "toolbox/printing.h"
#include "toolbox/quickdraw.h"
#include "toolkit/angleformat.h"
#include "toolkit/dateformat.h"
#include "toolkit/textdrawing.h"

namespace {

struct PrintColumn {
    SInt32 bit;
    const char *label;
    SInt16 width;  // unscaled
};

// In the text's order.
constexpr PrintColumn kColumns[12] = {
    {kEphemerisEquatorial, "RA", 75},    {kEphemerisEquatorial, "Dec", 65}, {kEphemerisAltAz, "Azm", 75},
    {kEphemerisAltAz, "Alt", 65},        {kEphemerisEcliptic, "Lon", 65},   {kEphemerisEcliptic, "Lat", 65},
    {kEphemerisRiseSet, "Rise", 50},     {kEphemerisRiseSet, "Set", 50},    {kEphemerisSize, "Size", 50},
    {kEphemerisElongation, "Elong", 65}, {kEphemerisMagnitude, "Mag", 40},  {kEphemerisDistance, "Dist", 55},
};

constexpr SInt32 kBlockLineLimit = 64;

// The columns a body has of those asked for.
SInt32 BodyColumns(const CEphemerisBody &b, SInt32 columns)
{
    return b.body >= 0 ? columns : columns & ~(kEphemerisSize | kEphemerisMagnitude);
}

SInt32 YearOf(const CJulianTime &t, bool local)
{
    CCalendarDate d;
    if (local) TimeGetLocalCalendar(t, d);
    else TimeToCalendar(t, d);
    return d.year;
}

void FormatTimeCell(char out[64], int32_t seconds)
{
    if (seconds >= 0) FormatTimePref(out, seconds, 0);
    else std::strcpy(out, "none");
}

}  // namespace

SInt16 EphemerisBlockWidth(const CEphemerisBody &b, SInt32 columns, SInt16 s, int from)
{
    columns = BodyColumns(b, columns);
    SInt32 width = 5;
    for (int c = std::max(from, 0); c < 12; ++c)
        if (columns & kColumns[c].bit) width += kColumns[c].width;
    return SInt16(width * s);
}

CEphemerisAcross EphemerisNextAcross(const std::vector<CEphemerisBody> &bodies, CEphemerisAcross first, SInt32 columns,
                                     SInt16 x, SInt16 right, SInt16 s)
{
    if (first.body < 0) return {};
    SInt32 at = x;
    for (size_t i = size_t(first.body); i < bodies.size(); ++i) {
        const int from = i == size_t(first.body) ? first.column : 0;
        const SInt32 width = EphemerisBlockWidth(bodies[i], columns, s, from);
        if (at + width > right) {
            if (i > size_t(first.body)) return {SInt32(i), 0};
            // A block wider than the page: the columns that fit stand here
            // (the first always does), the rest start the next page.
            const SInt32 bits = BodyColumns(bodies[i], columns);
            SInt32 h = at + 5 * s;
            bool standing = false;
            for (int c = from; c < 12; ++c) {
                if (!(bits & kColumns[c].bit)) continue;
                h += kColumns[c].width * s;
                if (standing && h > right) return {SInt32(i), SInt16(c)};
                standing = true;
            }
        }
        at += width;
    }
    return {};
}

std::vector<CEphemerisPrintLine> EphemerisBlockLines(const CEphemerisRange &r, const CJulianTime &from, SInt16 y,
                                                     SInt16 bottom, SInt16 s, SInt32 rowsLeft)
{
    std::vector<CEphemerisPrintLine> lines;
    const bool yearLines = r.stepDays < 15;
    SInt32 rows = 0, shown = YearOf(from, r.local);  // the title carries the first year
    for (CJulianTime t = from; EphemerisTimeBefore(t, r.end) && rows < rowsLeft;
         TimeAdd(t, r.stepDays, r.stepSeconds)) {
        const SInt32 year = YearOf(t, r.local);
        const SInt32 need = yearLines && year != shown ? 2 : 1;
        const SInt32 count = SInt32(lines.size()) + need;
        const bool fits = count <= kBlockLineLimit && y + 60 * s + (count - 1) * 20 * s <= bottom;
        if (!fits && rows > 0) break;
        if (need == 2) lines.push_back({t, year, true});
        lines.push_back({t, year, false});
        shown = year;
        ++rows;
    }
    return lines;
}

bool EphemerisCellText(const CEphemerisValues &v, int column, char out[64])
{
    out[0] = 0;
    if (column < 0 || column >= 12 || !(v.columns & kColumns[column].bit)) return false;
    switch (column) {
    case 0: FormatHMS(out, v.ra, kAnglePlain); break;
    case 1: FormatDMS(out, v.dec, kAngleSigned); break;
    case 2: FormatDMS(out, v.azm, kAnglePlain); break;
    case 3: FormatDMS(out, v.alt, kAngleSigned); break;
    case 4: FormatDMS(out, v.lon, kAnglePlain); break;
    case 5: FormatDMS(out, v.lat, kAngleSigned); break;
    case 6: FormatTimeCell(out, v.rise); break;
    case 7: FormatTimeCell(out, v.set); break;
    case 8: {
        const CEphemerisSize size = EphemerisSizeUnit(v.sizeDegrees);
        std::snprintf(out, 64, "%.*f %c", size.decimals, size.value, size.unit);
        break;
    }
    case 9: FormatDMS(out, v.elongation, kAnglePlain); break;
    case 10: std::snprintf(out, 64, "%.1f", v.magnitude); break;
    default: {
        const char *unit = "";
        const double distance = EphemerisDistanceIn(v, &unit);
        std::snprintf(out, 64, "%.*f %s", v.moon ? 0 : 4, distance, unit);
        break;
    }
    }
    return true;
}

CEphemerisAcross PrintEphemerisRow(const CEphemerisPrintJob &job, CEphemerisAcross first, SInt16 x, SInt16 y,
                                   SInt16 headerY, CSkyChart &c)
{
    const SInt16 s = job.scale;
    const CEphemerisAcross next = EphemerisNextAcross(job.bodies, first, job.columns, x, job.frame.right, s);
    SInt32 at = x;
    for (size_t i = size_t(std::max<SInt32>(first.body, 0)); i < job.bodies.size(); ++i) {
        // The next page starts with this body, or with one of its columns.
        if (next.body >= 0 && i == size_t(next.body) && next.column == 0) break;
        const int from = i == size_t(first.body) ? first.column : 0;
        const int stop = next.body >= 0 && i == size_t(next.body) ? next.column : 12;
        const CEphemerisBody &b = job.bodies[i];
        SInt32 h = at + 5 * s;
        if (headerY) DrawCStringAt(SInt16(h), SInt16(headerY + 20 * s), EphemerisBodyName(b).c_str());
        const CEphemerisValues v = EphemerisBodyValues(c, b, job.columns);
        for (int column = from; column < stop; ++column) {
            char cell[64];
            if (!EphemerisCellText(v, column, cell)) continue;
            if (headerY) DrawCStringAt(SInt16(h), SInt16(headerY + 40 * s), kColumns[column].label);
            DrawCStringAt(SInt16(h), y, cell);
            h += kColumns[column].width * s;
        }
        if (stop < 12) break;
        at += EphemerisBlockWidth(b, job.columns, s, from);
    }
    return next;
}

CEphemerisPageResult PrintEphemerisPage(const CEphemerisPrintJob &job, CEphemerisAcross firstAcross, SInt16 x, SInt16 y,
                                        CSkyChart &c, const CJulianTime &from, SInt32 rowsDone, SInt32 rows,
                                        bool (*cancelled)(SInt32, SInt32))
{
    const SInt16 s = job.scale;
    const CEphemerisRange &r = job.range;
    CEphemerisPageResult result;
    result.next = from;
    TextFont(geneva);
    TextFace(0);
    TextSize(SInt16(10 * s));
    char title[128];
    int n = std::snprintf(title, sizeof title, "Planet Ephemeris for %ld", long(YearOf(from, r.local)));
    if (job.wholeDays) n += std::snprintf(title + n, sizeof title - size_t(n), " at %ld hours", long(job.hour));
    std::snprintf(title + n, sizeof title - size_t(n), "%s", r.local ? ", Local Mean Time" : ", Universal Time");
    DrawCStringAt(x, y, title);
    TextSize(SInt16(9 * s));
    // Long steps: the full date (and the time when the step has one); short
    // steps: the month and day and the time, the year on a line of its own.
    const bool longStep = r.stepDays >= 15;
    const SInt16 bodiesX = SInt16(longStep ? x + 70 * s + (r.stepSeconds ? 70 * s : 0) : x + 100 * s);
    const std::vector<CEphemerisPrintLine> lines =
        EphemerisBlockLines(r, from, y, job.frame.bottom, s, kEphemerisRowLimit - rowsDone);
    SInt16 v = SInt16(y + 60 * s);
    bool first = true;
    for (const CEphemerisPrintLine &line : lines) {
        if (line.yearOnly) {
            char year[16];
            std::snprintf(year, sizeof year, "%ld", long(line.year));
            DrawCStringAt(x, v, year);
            v = SInt16(v + 20 * s);
            continue;
        }
        if (cancelled && cancelled(rowsDone + result.rows, rows)) {
            result.cancelled = true;
            return result;
        }
        SetEphemerisTime(c, line.time);
        CCalendarDate d;
        char date[64], clock[64];
        EphemerisRowDate(*c.time, r.local, d, clock);
        if (longStep) {
            FormatDate(date, d.year, d.month, d.day);
            DrawCStringAt(x, v, date);
            if (r.stepSeconds) DrawCStringAt(SInt16(x + 70 * s), v, clock);
        } else {
            FormatMonthDay(date, d.month, d.day);
            DrawCStringAt(x, v, date);
            DrawCStringAt(SInt16(x + 50 * s), v, clock);
        }
        const CEphemerisAcross past = PrintEphemerisRow(job, firstAcross, bodiesX, v, first ? y : 0, c);
        if (first) result.nextAcross = past;
        first = false;
        ++result.rows;
        result.next = line.time;
        TimeAdd(result.next, r.stepDays, r.stepSeconds);
        v = SInt16(v + 20 * s);
    }
    return result;
}

bool PrintEphemerisPages(CSkyChart &c, const CEphemerisSettings &s, bool (*cancelled)(SInt32, SInt32))
{
    if (!c.time || !c.solarSystem || !PrintJobCanRun()) return true;
    CJulianTime saved;
    ChartCopyTimeOut(c, saved);
    CEphemerisPrintJob job;
    if (!EphemerisRange(s, saved, job.range)) return true;
    job.bodies = EphemerisBodyList();
    job.columns = s.columns;
    job.hour = s.hour;
    job.wholeDays = s.stepMinutes % 1440 == 0;
    const SInt32 rows = std::min(CountEphemerisRows(s), kEphemerisRowLimit);
    CJulianTime from = job.range.first;
    CEphemerisAcross across{0, 0};
    SInt32 rowsDone = 0;
    bool completed = true;
    RunPagedPrintJob([&](GrafPtr port, const Rect &page, SInt16 scale, SInt32) {
        job.scale = std::max<SInt16>(1, scale);
        job.frame = DrawPrintedPageFrame(port, page, job.scale);
        const SInt16 x = SInt16(job.frame.left + 10 * job.scale), y = SInt16(job.frame.top + 20 * job.scale);
        const CEphemerisPageResult block = PrintEphemerisPage(job, across, x, y, c, from, rowsDone, rows, cancelled);
        if (block.cancelled) {
            completed = false;
            PrSetError(iPrAbort);
            return false;
        }
        // The next bodies (or columns) for the same rows, then the next rows
        // from the first body.
        if (block.nextAcross.body >= 0) {
            across = block.nextAcross;
            return true;
        }
        across = {0, 0};
        from = block.next;
        rowsDone += block.rows;
        return block.rows > 0 && rowsDone < kEphemerisRowLimit && EphemerisTimeBefore(from, job.range.end);
    });
    ChartSetTimeRecord(c, saved);
    ChartRecomputeSky(c);
    return completed;
}
