// The INI file: any text loads (at most 1 MB of it), and what was loaded
// answers lookups and survives being changed and saved.
#include "fuzz/fuzz_support.h"
#include "host/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    host::IniFile ini;
    ini.LoadText(std::string(reinterpret_cast<const char *>(data), size));
    for (const char *section : {"FRAME", "frame", "MDI", "Settings", ""})
        for (const char *key : {"left", "Maximized", "top", ""}) {
            (void)ini.Has(section, key);
            (void)ini.GetInt(section, key, 7);
            (void)ini.Get(section, key, "x");
        }
    ini.Set("FRAME", "left", "12\nbad");
    ini.SetInt("New", "n", -5);
    if (ini.GetInt("New", "N", 0) != -5 || ini.Get("frame", "LEFT") != "12 bad") std::abort();
    return 0;
}
