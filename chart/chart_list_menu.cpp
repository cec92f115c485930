// The Chart List menu's items.
#include "chart/chart_list_menu.h"

#include "chart/chart_object.h"
#include "toolkit/popup_menus.h"

void FillChartListMenu(MenuHandle m)
{
    if (!m) return;
    for (SInt16 i = CountMItems(m); i >= 1; --i) DeleteMenuItem(m, i);
    for (int slot = 0; slot < CountCharts() && slot < MAX_CHARTS; ++slot) {
        char name[64] = "";
        if (!GetChartName(slot, name)) break;
        // A chart name is no item string: set literally.
        AppendMenuItemLiterally(m, name[0] ? name : " ");
    }
}
