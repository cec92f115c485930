// Pictures from PNG files, as a picture folder's files are read: measured by
// the header, decoded, and drawn into a small world at their own frame and
// scaled.
#include "fuzz/fuzz_support.h"
#include "toolbox/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::SmallWorld();
    int32_t width = 0, height = 0;
    (void)PNGDataSize(data, size, &width, &height);
    PicHandle pic = PictureFromPNGData(data, size);
    if (!pic) return 0;
    // Whatever was decoded is no larger than its header said.
    const Rect frame = (**pic).picFrame;
    if (frame.right - frame.left != width || frame.bottom - frame.top != height || width > kMaxImageSide) std::abort();
    DrawPicture(pic, nullptr);
    Rect small{4, 4, 60, 60};
    DrawPicture(pic, &small);
    KillPicture(pic);
    return 0;
}
