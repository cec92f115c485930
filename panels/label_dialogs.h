// The Labels submenu (MENU 216) and the "Add Custom Label" dialog (DLOG 635).
#pragma once

#include <cstdint>

#include "toolbox/mactypes.h"
#include "toolbox/menus.h"

// What the label commands need from the panels and the catalogues.
struct LabelCommandHooks {
    // The Data Panel's current object; false when it has none.
    bool (*dataPanelObject)(SInt32 &objClass, SInt32 &catalog, SInt32 &index) = nullptr;
    // The object's position for the front chart, microdegrees; false when it cannot be had.
    bool (*objectRaDec)(SInt32 objClass, SInt32 catalog, SInt32 index, SInt32 &ra, SInt32 &dec) = nullptr;
    // The document settings' label count (word 18).
    void (*storeLabelCount)(SInt16 count) = nullptr;
};
void SetLabelCommandHooks(const LabelCommandHooks &hooks);

constexpr SInt16 kAddCustomLabelDialogID = 635;
constexpr SInt16 kDeleteAllLabelsAlert = 67;

void DoLabelsMenu(SInt16 item);
void AdjustLabelsMenu(MenuHandle menu);
void DoAddCustomLabelDialog();

// "Chart Label Fonts" (DLOG 630), opened on kind 1..24, or on the kind shown
// last when kind is 0.
constexpr SInt16 kLabelFontsDialogID = 630;
void DoLabelFontsDialog(SInt16 kind);
SInt16 LastLabelFontsKind();
const LabelCommandHooks &GetLabelCommandHooks();
