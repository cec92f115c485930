// The asteroid element file (DizIvud:WA60.bin) as Find Asteroid uses it:
// the first byte gives the length of the text typed, the text follows, and
// the rest of the input is the file. The file is opened, searched with the
// text, and the record found goes into the orbit table, is classified into
// the asteroid groups and gets its orbit path, as the dialog does.
#include "fuzz/fuzz_support.h"

#include "catalog/asteroid_file.h"
#include "catalog/data_extensions.h"
#include "engine/orbit_table.h"
#include "panels/asteroid_groups.h"
#include "panels/current_objects_dialog.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::UseScratchDataFolder();
    if (size < 1) return 0;
    const size_t typed = std::min<size_t>(data[0] % 32, size - 1);
    const std::string text(reinterpret_cast<const char *>(data + 1), typed);
    CloseWA60File();
    fuzz::WriteScratchFile("DizIvud/WA60.bin", data + 1 + typed, size - 1 - typed);
    ClearOrbitTable();
    CAsteroidElementRecord found;
    if (FindAsteroidForText(text.c_str(), found) < 0) return 0;
    for (int group = 0; group < ASTEROID_GROUP_COUNT; ++group) (void)ClassifyAsteroidGroup(group, found);
    if (AddAsteroidOrbit(found)) {
        RefreshOrbitTable();
        (void)CurrentObjectRowText(*GetOrbitRecord(0));
        (void)CurrentObjectInfo(*GetOrbitRecord(0), std::string());
    }
    const SInt32 count = WA60RecordCount();
    for (SInt32 n = 0; n < count && n < 16; ++n) {
        CAsteroidRecord r;
        (void)ReadWA60Record(n, r);
        (void)AsteroidRecordTitle(r);
    }
    return 0;
}
