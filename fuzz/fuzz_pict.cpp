// Pictures (PICT data after a file's 512-byte header): read through by the
// check, then played into a small world at its own frame and scaled.
#include "fuzz/fuzz_support.h"
#include "toolbox/pictures.h"

// Text in a picture asks fontconfig for faces the run has not used before;
// what fontconfig keeps of such a lookup is its own cache, not ours.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::SmallWorld();
    PicHandle pic = PictureFromPICTData(data, size);
    if (!pic) return 0;
    (void)PictureCheck(pic);
    DrawPicture(pic, nullptr);
    Rect small{4, 4, 60, 60};
    DrawPicture(pic, &small);
    KillPicture(pic);
    return 0;
}
