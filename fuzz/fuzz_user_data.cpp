// User data files (File > Load Datafile...): the whole text parsed line by
// line as the program does, its objects kept and read back, the symbol words
// of the header applied and its cells read.
#include "fuzz/fuzz_support.h"

#include "catalog/user_data_file.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const CDataFileLoad load = ParseDataFileText(text);
    size_t sum = load.badLines.size() + load.error.size();
    if (load.error.empty()) {
        SetUserDataObjects(load);
        const SInt32 n = UserDataObjectCount();
        for (SInt32 i : {SInt32(-1), SInt32(0), n / 2, n - 1, n})
            if (const CDataFileObject *o = GetDataObjectRecord(i)) sum += size_t(o->kind) + std::string(o->name).size();
        SInt16 words[4];
        GetUserDataSymbol(words);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) sum += SymbolCell(words, row, column);
    }
    // One line alone, as the header and as an object line.
    const std::string first = text.substr(0, text.find_first_of("\r\n"));
    CDataFileHeader header;
    sum += ParseDataFileHeader(first, header);
    CDataFileObject object;
    SInt32 ra = 0, dec = 0;
    sum += ParseDataFileObjectLine(first, object, ra, dec);
    // -1 (never in practice) keeps the sum alive without a finding.
    return sum == size_t(-1) ? -1 : 0;
}
