// PackBits and the picture form of regions.
#include "toolbox/pict_format.h"

#include <algorithm>
#include <map>
#include <set>

namespace pict {

// Reads flag bytes until packedLength bytes are used up. A flag of 0 to 127 copies flag + 1
// literal bytes, -1 to -127 repeats the next byte 1 - flag times, and -128 is skipped. For example
// FE 41 01 42 43 unpacks to 41 41 41 42 43.
bool UnpackBits(Reader &in, size_t packedLength, uint8_t *out, size_t n)
{
    if (packedLength > in.Left()) {
        in.failed = true;
        return false;
    }
    size_t end = in.Pos() + packedLength, o = 0;
    while (in.Pos() < end) {
        int8_t flag = int8_t(in.U8());
        if (flag >= 0) {
            size_t count = size_t(flag) + 1;
            // A literal run may not reach past this row's packed bytes, or it would eat the start
            // of the next row.
            if (in.Pos() + count > end) return false;
            for (size_t i = 0; i < count; ++i) {
                uint8_t b = in.U8();
                // Output past n is dropped but still counted in o, so the input is consumed in
                // full and the reader ends at the next row.
                if (o < n) out[o] = b;
                ++o;
            }
        } else if (flag != -128) {
            size_t count = size_t(1 - flag);
            if (in.Pos() >= end) return false;
            uint8_t b = in.U8();
            for (size_t i = 0; i < count; ++i) {
                if (o < n) out[o] = b;
                ++o;
            }
        }
    }
    // Short rows are filled with zeros; rows that run over are cut (both seen in real files).
    if (o < n) std::fill(out + o, out + n, uint8_t(0));
    return !in.failed;
}

// Appends one row to out without a length prefix. Runs of 3 to 128 equal bytes become a flag and a
// byte, and everything else goes into literals of up to 128 bytes.
void PackBits(const uint8_t *row, size_t n, Writer &out)
{
    size_t i = 0;
    while (i < n) {
        // A run of three or more equal bytes is worth a repeat.
        size_t run = 1;
        while (i + run < n && run < 128 && row[i + run] == row[i]) ++run;
        if (run >= 3) {
            out.U8(uint8_t(int8_t(1 - int(run))));
            out.U8(row[i]);
            i += run;
            continue;
        }
        // The run test above has just failed at i, so the loop below takes at least one byte and
        // lit - 1 cannot wrap. It stops where three equal bytes begin, leaving them to the repeat
        // branch.
        size_t start = i, lit = 0;
        while (i < n && lit < 128) {
            if (i + 2 < n && row[i] == row[i + 1] && row[i] == row[i + 2]) break;
            ++i;
            ++lit;
        }
        out.U8(uint8_t(lit - 1));
        out.Bytes(row + start, lit);
    }
}

// An empty region or a single box is just the size word 10 and the box. Otherwise each listed row
// gives only the x positions where the edges change from the row above. Boxes (0,0)-(10,5) and
// (0,5)-(20,10) give y 0: 0 10, y 5: 10 20, y 10: 0 20.
void WriteRegion(Writer &w, pixman_region32_t *r)
{
    int n = 0;
    const pixman_box32_t *boxes = pixman_region32_rectangles(r, &n);
    const pixman_box32_t *e = pixman_region32_extents(r);
    Rect bbox = n ? Rect{SInt16(e->y1), SInt16(e->x1), SInt16(e->y2), SInt16(e->x2)} : Rect{0, 0, 0, 0};
    if (n <= 1) {
        w.U16(10);
        w.RectV(bbox);
        return;
    }
    // Edges of each band, keyed by the band's top; a band's bottom with no band
    // below it empties the row.
    std::map<int32_t, std::set<int32_t>> rows;
    std::set<int32_t> ys;
    for (int i = 0; i < n; ++i) {
        auto &edges = rows[boxes[i].y1];
        for (int32_t x : {boxes[i].x1, boxes[i].x2}) {
            // Toggling removes an edge shared by two touching boxes, so only the outer edges
            // remain.
            if (!edges.erase(x)) edges.insert(x);
        }
        ys.insert(boxes[i].y1);
        ys.insert(boxes[i].y2);
    }
    Writer body;
    std::set<int32_t> current;
    for (int32_t y : ys) {
        // Bands never overlap, so a y that starts no band ends one and empties the row.
        std::set<int32_t> target;
        auto it = rows.find(y);
        if (it != rows.end()) target = it->second;
        std::vector<int32_t> diff;
        std::set_symmetric_difference(current.begin(), current.end(), target.begin(), target.end(),
                                      std::back_inserter(diff));
        // A row with the same edges as the one above carries no change and is left out.
        if (diff.empty()) continue;
        body.S16(y);
        for (int32_t x : diff) body.S16(x);
        body.U16(0x7FFF);
        current = target;
    }
    body.U16(0x7FFF);
    w.U16(uint16_t(std::min<size_t>(10 + body.bytes.size(), 0xFFFF)));
    w.RectV(bbox);
    w.Bytes(body.bytes.data(), body.bytes.size());
}

// Rebuilds the region by toggling edges row by row, with r already initialised by the caller. It
// is emptied first, so a false return leaves it empty. In the long form the stored box is read but
// not used.
bool ReadRegion(Reader &in, pixman_region32_t *r)
{
    size_t start = in.Pos();
    uint16_t size = in.U16();
    Rect bbox = in.RectV();
    pixman_region32_fini(r);
    pixman_region32_init(r);
    if (in.failed || size < 10) return false;
    if (size == 10) {
        if (bbox.left < bbox.right && bbox.top < bbox.bottom) {
            pixman_region32_fini(r);
            pixman_region32_init_rect(r, bbox.left, bbox.top, unsigned(bbox.right - bbox.left),
                                      unsigned(bbox.bottom - bbox.top));
        }
        return true;
    }
    // The size counts from its own first byte, so 10 of its bytes are already read when the
    // remainder is checked below.
    size_t end = start + size;
    if (end > start + 10 + in.Left()) return false;
    std::vector<int32_t> edges;  // sorted toggle points of the current row
    std::vector<pixman_box32_t> boxes;
    int32_t prevY = 0;
    bool havePrev = false;
    while (in.Pos() + 2 <= end) {
        int16_t y = in.S16();
        if (y == 0x7FFF) break;
        if (havePrev && y < prevY) return false;
        // The edges still describe the rows from prevY down to y, so their pairs become boxes
        // before this row's toggles change them.
        if (havePrev)
            for (size_t i = 0; i + 1 < edges.size(); i += 2)
                if (y > prevY) boxes.push_back({edges[i], prevY, edges[i + 1], y});
        while (true) {
            if (in.Pos() + 2 > end) return false;
            int16_t x = in.S16();
            if (x == 0x7FFF) break;
            // The list stays sorted and free of duplicates: a known x is removed and a new one
            // inserted in place, which keeps left and right edges paired.
            auto it = std::lower_bound(edges.begin(), edges.end(), int32_t(x));
            if (it != edges.end() && *it == x) edges.erase(it);
            else edges.insert(it, x);
        }
        prevY = y;
        havePrev = true;
    }
    if (in.failed) return false;
    // Moves to the declared end even if the end marker came earlier, so the next opcode is read
    // from the right place.
    in.Skip(end > in.Pos() ? end - in.Pos() : 0);
    std::vector<pixman_box32_t> good;
    for (auto &b : boxes)
        if (b.x1 < b.x2 && b.y1 < b.y2) good.push_back(b);
    if (!good.empty()) {
        pixman_region32_fini(r);
        pixman_region32_init_rects(r, good.data(), int(good.size()));
    }
    return true;
}

}  // namespace pict
