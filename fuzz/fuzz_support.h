// What the harnesses share: a private scratch folder for readers that take
// files, and a small offscreen world to draw into.
#pragma once

#include "catalog/data_extensions.h"
#include "toolbox/gworld.h"
#include "toolbox/qdglobals.h"
#include "toolbox/quickdraw.h"
#include "toolbox/resources.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzz {

// A folder of this process's own under /tmp, made once; also the user and
// data folders, so that nothing the readers write lands in the real ones.
inline const std::string &ScratchFolder()
{
    // Never destroyed: the clean-up at exit still needs it.
    static const std::string *folder = [] {
        static char tmpl[] = "/tmp/nelvora_fuzz_XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        setenv("NELVORA_USER_DIR", tmpl, 1);
        if (!std::getenv("NELVORA_DATA_DIR")) setenv("NELVORA_DATA_DIR", tmpl, 1);
        std::atexit([] { std::system((std::string("rm -rf ") + tmpl).c_str()); });
        return new std::string(tmpl);
    }();
    return *folder;
}

// The scratch folder as the data folder too, with its catalogue folder
// (DizIvud) and the catalogue readers' shared buffer, for the harnesses that
// read catalogue files. Call it before anything names the data folder.
inline void UseScratchDataFolder()
{
    static bool done = [] {
        unsetenv("NELVORA_DATA_DIR");
        mkdir((ScratchFolder() + "/DizIvud").c_str(), 0755);
        AllocateCatalogBuffer();
        return true;
    }();
    (void)done;
}

// Writes the input to a file of the scratch folder; its full path.
inline std::string WriteScratchFile(const char *name, const uint8_t *data, size_t size)
{
    std::string path = ScratchFolder() + "/" + name;
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

// A white 64 x 64 world, made once and made current.
inline GWorldPtr SmallWorld()
{
    static GWorldPtr world = [] {
        InitGraf(&qd.thePort);
        Rect r{0, 0, 64, 64};
        GWorldPtr w = nullptr;
        if (NewGWorld(&w, 32, &r, nullptr, nullptr, 0) != noErr) std::abort();
        return w;
    }();
    SetGWorld(world, nullptr);
    return world;
}

// Every resource of the current resource file, loaded: fn(type, id, handle).
// The handle stays the Resource Manager's.
template <typename Fn>
void ForEachResource(Fn fn)
{
    for (SInt16 t = 1; t <= Count1Types(); ++t) {
        ResType type = 0;
        Get1IndType(&type, t);
        for (SInt16 i = 1; i <= Count1Resources(type); ++i) {
            Handle h = Get1IndResource(type, i);
            if (!h) continue;
            SInt16 id = 0;
            ResType got = 0;
            Str255 name;
            GetResInfo(h, &id, &got, name);
            fn(type, id, h);
        }
    }
}

}  // namespace fuzz
