// The parsers of the resources the Toolbox decodes itself: the first byte
// chooses MENU, DITL, DLOG, ALRT or CNTL; the rest is the resource's bytes.
#include "fuzz/fuzz_support.h"
#include "toolbox/dialog_items.h"
#include "toolbox/menus.h"

using namespace toolbox::dialogs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    const UInt8 *p = data + 1;
    const size_t n = size - 1;
    switch (data[0] % 5) {
    case 0:
        if (MenuHandle m = toolbox::MenuFromResourceBytes(p, n)) {
            for (SInt16 i = 1; i <= CountMenuItems(m); ++i) {
                Str255 text;
                GetMenuItemText(m, i, text);
            }
            DisposeMenu(m);
        }
        break;
    case 1:
        if (auto items = ParseDITL(p, n)) {
            std::vector<UInt8> again = BuildDITL(*items);
            if (!ParseDITL(again.data(), again.size())) std::abort();  // what we build we must read
        }
        break;
    case 2: (void)ParseDLOG(p, n); break;
    case 3: (void)ParseALRT(p, n); break;
    case 4: (void)ParseCNTL(p, n); break;
    }
    return 0;
}
