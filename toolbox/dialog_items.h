// Dialog item lists and dialog templates: the DITL, DLOG, ALRT and CNTL
// resources read from their big-endian bytes, and the ^0..^3 parameter texts.
// The Dialog Manager (dialogs.h) builds its dialogs from these records.
#pragma once

#include "toolbox/mactypes.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Item types; the disabled bit is added to any of them.
enum : SInt16 {
    userItem = 0,
    ctrlItem = 4,
    btnCtrl = 0,
    chkCtrl = 1,
    radCtrl = 2,
    resCtrl = 3,
    statText = 8,
    editText = 16,
    iconItem = 32,
    picItem = 64,
    itemDisable = 128,
};

// AppendDITL's methods; a negative method places the new items relative to
// the item whose number it negates.
enum : SInt16 {
    overlayDITL = 0,
    appendDITLRight = 1,
    appendDITLBottom = 2,
};

namespace toolbox::dialogs {

// One item as a resource describes it.
struct ItemTemplate {
    Rect rect{};
    UInt8 type = 0;         // with the disabled bit
    std::string text;       // button titles, static and edit texts (Mac Roman)
    SInt16 resourceID = 0;  // CNTL, ICON or PICT id
};

// One item of a dialog built in code.
inline ItemTemplate MakeItemTemplate(SInt16 top, SInt16 left, SInt16 bottom, SInt16 right, UInt8 type,
                                     const std::string &text)
{
    ItemTemplate t;
    t.rect = Rect{top, left, bottom, right};
    t.type = type;
    t.text = text;
    return t;
}

struct DialogTemplate {
    Rect bounds{};
    SInt16 procID = 0;
    bool visible = true;
    bool goAway = false;
    SInt32 refCon = 0;
    SInt16 itemsID = 0;
    std::string title;
    UInt16 position = 0;  // 0 none; 0x300A centre on the main screen, ...
};

struct AlertTemplate {
    Rect bounds{};
    SInt16 itemsID = 0;
    UInt16 stages = 0;  // four nibbles, the first stage lowest
    UInt16 position = 0;
};

struct ControlTemplate {
    Rect rect{};
    SInt16 value = 0;
    bool visible = true;
    SInt16 max = 0;
    SInt16 min = 0;
    SInt16 procID = 0;
    SInt32 refCon = 0;
    std::string title;
};

// Each returns nothing when the bytes are too short or a count runs past them.
std::optional<std::vector<ItemTemplate>> ParseDITL(const UInt8 *data, std::size_t length);
std::optional<DialogTemplate> ParseDLOG(const UInt8 *data, std::size_t length);
std::optional<AlertTemplate> ParseALRT(const UInt8 *data, std::size_t length);
std::optional<ControlTemplate> ParseCNTL(const UInt8 *data, std::size_t length);

// Builds DITL bytes from item templates (for the layer's own dialogs).
std::vector<UInt8> BuildDITL(const std::vector<ItemTemplate> &items);

// The texts that ParamText set, and the substitution of ^0..^3 in a text.
std::array<std::string, 4> &ParamTexts();
std::string SubstituteParams(const std::string &text);

// One alert stage, decoded from the stages word: stage 0..3.
struct AlertStage {
    SInt16 defaultItem;  // 1 or 2
    bool drawn;          // the alert is shown at this stage
    SInt16 sounds;       // beeps, 0..3
};
AlertStage DecodeAlertStage(UInt16 stages, int stage);

// Alert stages advance when the same alert comes again; another alert starts over.
int NextAlertStage(SInt16 alertID);
void ResetAlertStageCount();
int CurrentAlertStage();

}  // namespace toolbox::dialogs
