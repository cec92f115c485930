// Shared between the menu records (menus.cpp) and the menu bar's drawing and
// tracking (menu_bar.cpp); not for the program.
#pragma once

#include "toolbox/menus.h"

#include <string>
#include <vector>

namespace toolbox::menus {

struct MenuItem {
    std::string text;  // Mac Roman bytes, shown as they are
    UInt8 icon = 0;
    UInt8 key = 0;   // command key, or hMenuCmd for a hierarchical item
    UInt8 mark = 0;  // mark character, or the sub-menu id of a hierarchical item
    UInt8 style = 0;
    SInt16 submenu = 0;  // the menu a hierarchical item opens
    bool enabled = true;
};

struct MenuExtra {
    std::string title;
    std::vector<MenuItem> items;
    SInt16 procID = 0;  // menu definition id: 0 the standard one
    bool menuEnabled = true;
    bool sized = false;
};

struct MenuBarState {
    std::vector<MenuHandle> menus;         // the bar, left to right
    std::vector<MenuHandle> hierarchical;  // inserted with -1: sub-menus and pop-ups
    SInt16 hilited = 0;
    bool visible = true;
    SInt32 lastChoice = 0;
    SInt16 flashCount = 3;
};

MenuExtra *extra(MenuHandle menu);
MenuItem *item(MenuHandle menu, SInt16 n);
MenuHandle create(SInt16 id, const UInt8 *title, std::size_t titleLen);
void setItemsChanged(MenuHandle menu);
MenuDefProcPtr definition(SInt16 id);
MenuBarState &bar();
std::vector<MenuItem> parse(const UInt8 *s, std::size_t n);
std::vector<std::string> fontNames();
// Where the press that opens the next pop-up happened (global), when it was
// not at the pop-up's point (a pop-up button pressed anywhere on its face).
void SetPopUpPressPoint(Point globalPt);

}  // namespace toolbox::menus
