// The extended deep-sky catalogue of the data folder: the records
// (WDS64.bin) and their designations (DSAKA.bin), cut from the input after
// as many bytes as its first two say; opened, read record by record and by text as the
// information texts and Find do.
#include "fuzz/fuzz_support.h"

#include "catalog/deep_sky_files.h"
#include "catalog/deep_sky_record.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::UseScratchDataFolder();
    if (size < 2) return 0;
    const size_t records = std::min<size_t>(size - 2, size_t(data[0] | data[1] << 8));
    fuzz::WriteScratchFile("DizIvud/WDS64.bin", data + 2, records);
    fuzz::WriteScratchFile("DizIvud/DSAKA.bin", data + 2 + records, size - 2 - records);
    if (OpenDeepSkyExtFiles() == 0) return 0;
    const SInt32 n = DeepSkyExtCount();
    for (SInt32 i : {SInt32(-1), SInt32(0), SInt32(1), n / 2, n - 1, n}) {
        CDeepSkyRecord r;
        if (ReadDeepSkyExtRecord(i, r)) {
            (void)RestoreDeepSkyName(r);
            (void)DeepSkyTypeName(r.type);
        }
        (void)GetDeepSkyAkaText(i);
    }
    CloseDeepSkyExtFiles();
    return 0;
}
