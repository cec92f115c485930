// The Messier picture layer's pictures: the input is a picture resource of
// the resource file (PICT data), loaded into an overlay picture as the layer
// loads it, then drawn turned and scaled into a chart's pixels.
#include "fuzz/fuzz_support.h"

#include "chart/overlay_pictures.h"
#include "tests/support/resource_file.h"

#include <vector>

#include <sanitizer/lsan_interface.h>

// Text in a picture asks fontconfig for faces the run has not used before;
// what fontconfig keeps of such a lookup is its own cache, not ours.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// The font library's caches, made by the first text a picture draws, live
// for the run: they are made before the inputs, outside the leak check.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    __lsan_disable();
    fuzz::SmallWorld();
    MoveTo(4, 20);
    DrawString(reinterpret_cast<const unsigned char *>("\x03M31"));
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::SmallWorld();
    const std::vector<uint8_t> file =
        ResourceFileBytes({{FOUR_CHAR_CODE("PICT"), 701, std::vector<uint8_t>(data, data + size)}});
    const std::string path = fuzz::WriteScratchFile("overlay.rsrc", file.data(), file.size());
    const SInt16 ref = OpenResFilePath(path.c_str());
    if (ref < 0) return 0;
    COverlayPicture picture;
    OverlayPictureLoad(picture, 701);
    if (OverlayPictureIsLoaded(picture)) {
        if (picture.width < 1 || picture.height < 1 || picture.width > kMaxOverlaySide ||
            picture.height > kMaxOverlaySide)
            std::abort();
        constexpr int kW = 96, kH = 80;
        std::vector<uint32_t> target(size_t(kW) * kH, 0x202020);
        SetOverlayClipExtent(kW, kH);
        DrawOverlayPicture(picture, 40, 30, 0, 60, target.data(), kW * 4);
        DrawOverlayPicture(picture, 10, 70, 450, 140, target.data(), kW * 4, true);
        DrawOverlayPicture(picture, 90, -5, -1799, 30, target.data(), kW * 4);
    }
    OverlayPictureDispose(picture);
    CloseResFile(ref);
    return 0;
}
