// The resource file: a file in the resource-fork layout is opened (or
// refused) whole; every resource of an opened one is loaded, and those the
// Toolbox decodes go through their readers (MENU, DITL, DLOG, ALRT, CNTL,
// STR, STR#, PICT).
#include "fuzz/fuzz_support.h"
#include "toolbox/dialog_items.h"
#include "toolbox/menus.h"
#include "toolbox/memory.h"
#include "toolbox/pictures.h"
#include "toolbox/resources.h"

using namespace toolbox::dialogs;

namespace {

void Decode(ResType type, SInt16 id, Handle h)
{
    const UInt8 *p = reinterpret_cast<const UInt8 *>(*h);
    const size_t n = size_t(GetHandleSize(h));
    if (type == FOUR_CHAR_CODE("MENU")) {
        if (MenuHandle m = toolbox::MenuFromResourceBytes(p, n)) DisposeMenu(m);
    } else if (type == FOUR_CHAR_CODE("DITL")) {
        (void)ParseDITL(p, n);
    } else if (type == FOUR_CHAR_CODE("DLOG")) {
        (void)ParseDLOG(p, n);
    } else if (type == FOUR_CHAR_CODE("ALRT")) {
        (void)ParseALRT(p, n);
    } else if (type == FOUR_CHAR_CODE("CNTL")) {
        (void)ParseCNTL(p, n);
    } else if (type == FOUR_CHAR_CODE("STR#")) {
        Str255 s;
        for (SInt16 i = 0; i < 8; ++i) GetIndString(s, id, i);
        GetIndString(s, id, 300);
    } else if (type == FOUR_CHAR_CODE("STR ")) {
        (void)GetString(id);
    } else if (type == FOUR_CHAR_CODE("PICT")) {
        (void)PictureCheck(reinterpret_cast<PicHandle>(h));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SInt16 program = [] {
        fuzz::ScratchFolder();
        return OpenProgramResFile();  // the search chain a real run has (may be -1)
    }();
    (void)program;
    std::string path = fuzz::WriteScratchFile("fuzz.rsrc", data, size);
    SInt16 ref = OpenResFilePath(path.c_str());
    if (ref == -1) return 0;
    UseResFile(ref);
    fuzz::ForEachResource([](ResType type, SInt16 id, Handle h) {
        (void)GetResAttrs(h);
        (void)SizeResource(h);
        Decode(type, id, h);
        ReleaseResource(h);
    });
    const Str255 byName = {4, 'n', 'a', 'm', 'e'};
    (void)Get1NamedResource(FOUR_CHAR_CODE("MENU"), byName);
    CloseResFile(ref);
    return 0;
}
