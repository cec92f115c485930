// Icon Utilities: plotting small icons from the resource file.
#include "toolbox/icons.h"

#include "toolbox/memory.h"
#include "toolbox/record_bytes.h"
#include "toolbox/resources.h"

OSErr PlotIconID(const Rect *r, SInt16 align, SInt16, SInt16 resID)
{
    if (!r) return paramErr;
    Handle h = GetResource('ics#', resID);
    // 16 rows of picture and 16 of mask, two bytes each; anything shorter is damaged.
    if (!h || !*h || GetHandleSize(h) < 64) return resNotFound;
    const UInt8 *bits = reinterpret_cast<const UInt8 *>(*h);
    SInt16 left = r->left, top = r->top;
    if (align == kAlignAbsoluteCenter) {
        left = SInt16((r->left + r->right - 16) / 2);
        top = SInt16((r->top + r->bottom - 16) / 2);
    }
    RGBColor fore;
    GetForeColor(&fore);
    for (int y = 0; y < 16; ++y) {
        const unsigned row = GetBE16(bits + 2 * y);
        const unsigned mask = GetBE16(bits + 32 + 2 * y);
        for (int x = 0; x < 16; ++x) {
            const unsigned bit = 0x8000u >> x;
            if ((mask & bit) && (row & bit)) SetCPixel(SInt16(left + x), SInt16(top + y), &fore);
        }
    }
    return noErr;
}
