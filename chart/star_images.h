// Star images and star colours: the 32 star images chosen by a power curve of the
// magnitude, their colours from the B-V index, and the sub-pixel drawers that
// write anti-aliased stars straight into the chart's offscreen pixels.
#pragma once

#include <cstdint>

#include "catalog/star_record.h"
#include "chart/sky_chart.h"

// Colour arguments: B-V in thousandths; two values reuse the prepared shades.
constexpr int16_t STAR_COLOUR_BLACK = 9999;
constexpr int16_t STAR_COLOUR_WHITE = 200;

struct CStarShades {
    RGBColor core, shade78, shade23, shade12, shade14, shade18, background, single;
};

// The program-wide shade set, rewritten before stars are drawn.
const CStarShades &StarShades();
void SetStarColor(int16_t saturation, int16_t colour);
void SetStarColorAlt(int16_t saturation, int16_t colour);
RGBColor StarColorTableEntry(int k);
RGBColor StarColorForIndex(int16_t colour);

double StarSizeCurve(int16_t curve, double t);
int16_t StarSizeBoostForField(int32_t field);
// Size index (0 largest .. 31 smallest) of a stored magnitude for the chart's
// size parameters; a per-render table makes it one lookup per star.
int16_t StarSizeIndex(const CSkyChart &c, int16_t magnitude);
void PrepareStarSizeTable(const CSkyChart &c);

// Star-size parameters of a render (options, field, sky brightness, scheme).
void PrepareStarParameters(CSkyChart &c);

void InitSubpixelWeights();

// Mode 3: a star at a position in sixteenths of a pixel, in its B-V colour.
void DrawStarAlt(CSkyChart &c, int32_t h16, int32_t v16, int16_t magnitude, int16_t colour);
// Fills the accumulation buffer for a size index at a sub-pixel position; returns n.
int FillStarBuffer(int16_t index, int32_t h16, int32_t v16);
// OR-merges the buffer's n x n cells into 32-bit pixels, inside the target only.
void BlitStarBufferDirect(const ChartPixels &px, int32_t h16, int32_t v16, int n);
// The same n x n cells set as pixels of the current port (empty cells black).
void BlitStarBufferPixels(int32_t h16, int32_t v16, int n);
// The disc mask of a size index 0..15 of the sub-pixel table; returns its side.
int StarDiscMask(int16_t index, const uint8_t **mask);

// Modes 1 and 2 (and every other caller): the first table's image for the
// magnitude at a whole pixel, in the prepared shades (9999 and 200 keep them).
void DrawStar(CSkyChart &c, int32_t h, int32_t v, int16_t magnitude, int16_t colour);
// The first table's image of a size index into 32-bit pixels, or into the
// current port (previews); the shade set is the caller's to prepare.
void DrawStarPixels(const ChartPixels &px, int32_t h, int32_t v, int16_t index);
void DrawStarPixels(int32_t h, int32_t v, int16_t index);
// A printed star: a disc of the size index's diameter at the output scale, in
// the single star colour.
void DrawStarDisc(int32_t h, int32_t v, int16_t index, int32_t scale);
// The chart legend's 16 plain dots (index 0..15) in the current pen colour.
void DrawStarCircle(int32_t h, int32_t v, int16_t index);

// The stars of a dense pass drawn a block at a time, each as a star record is
// drawn on its own (sub-pixel images in mode 3, the first table's images
// otherwise), in the order added: a block's places are found first, and each
// star's pixels are fetched a few stars before it is merged. The chart must
// not change while stars are held; Flush (and the destructor) draws them.
class CStarBlock {
public:
    explicit CStarBlock(CSkyChart &c) : c_(c) {}
    ~CStarBlock() { Flush(); }
    CStarBlock(const CStarBlock &) = delete;
    CStarBlock &operator=(const CStarBlock &) = delete;
    void Add(const CStarRecord &r)
    {
        records_[size_t(count_++)] = r;
        if (count_ == kBlock) Flush();
    }
    void Flush();

private:
    static constexpr int kBlock = 64;
    CSkyChart &c_;
    int count_ = 0;
    CStarRecord records_[kBlock];
};
