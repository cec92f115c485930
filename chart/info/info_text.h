// The information pages of the Data Panel as text: a page is a list of
// pieces (bold labels and plain values) placed on a grid of four columns and
// 18-pixel lines from an origin, then drawn in one pass. The writers of every
// object class build their pages here, so that the text can be read back
// without drawing (printing and the tests use the same pages), and the
// shared pieces of the writers live here: the chart-system coordinates, the
// compass words and the visibility block of fixed objects.
#pragma once

#include <string>
#include <vector>

#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

struct CInfoItem {
    SInt16 h = 0, v = 0;
    bool bold = false;
    std::string text;
};

struct CInfoPage {
    SInt16 h0 = 0, v0 = 0;  // the page origin
    SInt16 col[4] = {5, 120, 285, 400};
    double factor = 1;          // line-height factor
    SInt16 penH = 0, penV = 0;  // where the next appended piece goes
    std::vector<CInfoItem> items;

    // The grid from the page's left edge (SetDataPanelColumns).
    void SetColumns(SInt16 h);
    SInt16 LineY(int n) const;  // DataPanelLineY
    SInt16 Column(int k) const { return col[k - 1]; }
    // Labels (bold) and values (plain) at column k (1..4) of line n.
    void Label(int k, int n, const std::string &text);
    void Value(int k, int n, const std::string &text);
    // A label at column k and its value at column k + 1.
    void Pair(int k, int n, const std::string &label, const std::string &value);
    void At(SInt16 h, int n, const std::string &text, bool bold = false);
    // Continues at the pen.
    void Append(const std::string &text, bool bold = false);
    // DataPanelNewLine: past h 469 the pen moves to column 2 of the next line.
    void NewLineIfPast(SInt16 limit = 469);
    bool Empty() const { return items.empty(); }

    // The page read back: the pieces of line n, left to right, joined; the
    // value pieces that follow a label on its line up to the next label.
    std::string LineText(int n) const;
    std::string ValueOf(const std::string &label) const;
    bool Has(const std::string &text) const;
};

// Width of a text in Geneva 10 (bold or plain) in the current port.
SInt16 InfoTextWidth(const std::string &text, bool bold);
void DrawInfoPage(const CInfoPage &page);
CInfoPage NewInfoPage(SInt16 h, SInt16 v);

// Text helpers of the writers.
std::string Fmt(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string RealText(double x, int decimals, const char *suffix = nullptr);
std::string RAText(SInt32 micro);      // hours, minutes, seconds
std::string DecText(SInt32 micro);     // signed degrees, minutes, seconds
std::string TimeText(SInt32 seconds);  // time of day, the preferences' clock, no seconds
extern const char *const kMonthAbbreviations[12];

// "north" .. "northwest" of an azimuth in whole degrees.
const char *CompassWord(SInt32 azimuth);
// The chart's other system: 2 azimuth and altitude (observer on the Earth,
// system below 3), 3 ecliptic, 4 galactic; 0 without a chart.
int ChartOtherSystem(const CSkyChart *c);
int ConvertToChartSystem(CSkyChart *c, SInt32 ra, SInt32 dec, SInt32 &a, SInt32 &b);
// Captions of the other system at column k of lines n and n + 1 (DrawCoordLabels).
int AddCoordLabels(CInfoPage &page, CSkyChart *c, int k, int n);
// Lines n and n + 1: "Right Ascension:" and "Declination:" with the other
// system's captions at column 3 and their values at valueH.
void AddPositionLines(CInfoPage &page, CSkyChart *c, int n, SInt32 ra, SInt32 dec, SInt16 valueH);
// The constellation name of a position of date (microdegrees), or "".
std::string ConstellationNameAt(const CSkyChart *c, SInt32 ra, SInt32 dec);

// The Visibility page of fixed objects from line `top` (DrawVisibilityBlock):
// rise, transit and set at the chart's place and date, the latitudes from
// which the object can be seen, its midnight transit and solar conjunction.
// ra and dec in millidegrees of the chart's equinox.
void AddVisibilityBlock(CInfoPage &page, int top, CSkyChart &c, SInt32 objClass, SInt32 ra, SInt32 dec);
// "all latitudes ..." of a declination in millidegrees.
std::string VisibleFromText(SInt32 dec);
// " early Jan", " mid - Jan", " late Jan" of month x 100 + day.
std::string MonthPartText(SInt32 monthDay);
