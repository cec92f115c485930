// The program's own menu definitions: panels of cells drawn on a light grey
// ground instead of lists of text items.
#include "app/menu_definitions.h"

#include <algorithm>
#include <cstring>

#include "toolbox/quickdraw.h"
#include "toolkit/textstyles.h"

namespace {

constexpr RGBColor kLightGrey{0xDDDD, 0xDDDD, 0xDDDD};
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kNavy{0, 0, 0x8888};
constexpr RGBColor kMidGrey{0x8888, 0x8888, 0x8888};
constexpr RGBColor kDarkGrey{0x6666, 0x6666, 0x6666};

const char *const kZoomItems[24] = {"1\xA1",   "2\xA1",   "3\xA1",   "4\xA1",   "5\xA1",    "6\xA1",
                                    "8\xA1",   "10\xA1",  "15\xA1",  "20\xA1",  "30\xA1",   "45\xA1",
                                    "60\xA1",  "75\xA1",  "90\xA1",  "120\xA1", "150\xA1",  "180\xA1",
                                    "210\xA1", "240\xA1", "270\xA1", "360\xA1", "s360\xA1", "Set..."};
const char *const kCoordItems[4] = {"Galactic", "Ecliptic", "Altazimuth", "Equatorial"};
const char *const kStepItems[60] = {
    "1 sec",       "2 sec",       "3 sec",    "4 sec",    "5 sec",    "10 sec",       "15 sec",      "20 sec",
    "30 sec",      "45 sec",      "1 min",    "2 min",    "3 min",    "4 min",        "5 min",       "10 min",
    "15 min",      "20 min",      "30 min",   "45 min",   "1 hour",   "2 hours",      "3 hours",     "4 hours",
    "5 hours",     "6 hours",     "8 hours",  "12 hours", "18 hours", "Sidereal day", "1 day ",      "2 days",
    "3 days",      "4 days",      "5 days",   "7 days",   "10 days",  "14 days",      "Sidereal mo", "Synodic mo",
    "1 month ",    "2 months",    "3 months", "4 months", "6 months", "8 months",     "9 months",    "Lunar year",
    "Julian year", "Sidereal yr", "1 year ",  "2 years",  "3 years",  "4 years",      "5 years",     "10 years",
    "Saros",       "20 years",    "50 years", "Other... "};
const char *const kPresetItems[8] = {"Sunset", "End of Twilight", "Midnight",   "Start of Dawn", "Sunrise",
                                     "Noon",   "0 hours UT",      "Set Time..."};

// One definition's shape: its items, its size and its cell grid.
struct Layout {
    SInt16 id;
    const char *const *items;
    int count;
    SInt16 width, height;
    int columns, rows;
    SInt16 cellWidth;
    bool byColumn;     // cells numbered down the columns
    bool centred;      // texts centred in their cells, else at left + 5
    SInt16 bandWidth;  // highlight band width
    bool greyAltazimuth;
};

const Layout kZoom{400, kZoomItems, 24, 252, 60, 6, 4, 42, false, true, 40, false};
const Layout kCoords{401, kCoordItems, 4, 71, 59, 1, 4, 71, false, false, 70, false};
const Layout kCoordsOffSurface{411, kCoordItems, 4, 71, 59, 1, 4, 71, false, false, 70, true};
const Layout kSteps{402, kStepItems, 60, 408, 150, 6, 10, 68, true, true, 66, false};
const Layout kPresets{403, kPresetItems, 8, 100, 120, 1, 8, 100, false, false, 99, false};

// The port's pen and text state, kept across a call.
class SavedPortState {
public:
    SavedPortState()
    {
        GetPenState(&pen_);
        GrafPtr port;
        GetPort(&port);
        if (port) font_ = port->txFont, face_ = port->txFace, mode_ = port->txMode, size_ = port->txSize;
        GetForeColor(&fore_);
        GetBackColor(&back_);
    }
    ~SavedPortState()
    {
        SetPenState(&pen_);
        TextFont(font_);
        TextFace(face_);
        TextMode(mode_);
        TextSize(size_);
        RGBForeColor(&fore_);
        RGBBackColor(&back_);
    }

private:
    PenState pen_{};
    SInt16 font_ = 0, mode_ = 0, size_ = 0;
    Style face_ = 0;
    RGBColor fore_{}, back_{};
};

Rect CellRect(const Layout &l, const Rect &menu, int item)
{
    const int n = item - 1;
    const int column = l.byColumn ? n / l.rows : n % l.columns;
    const int row = l.byColumn ? n % l.rows : n / l.columns;
    Rect r;
    r.left = SInt16(menu.left + l.cellWidth * column);
    r.top = SInt16(menu.top + 15 * row);
    r.right = SInt16(r.left + l.cellWidth);
    r.bottom = SInt16(r.top + 15);
    return r;
}

void DrawItemText(const Layout &l, const Rect &menu, int item)
{
    const Rect cell = CellRect(l, menu, item);
    Str255 text;
    const size_t n = std::min<size_t>(std::strlen(l.items[item - 1]), 255);
    text[0] = UInt8(n);
    std::memcpy(text + 1, l.items[item - 1], n);
    SInt16 h = SInt16(cell.left + 5);
    if (l.centred) h = SInt16(cell.left + l.cellWidth / 2 - StringWidth(text) / 2);
    MoveTo(h, SInt16(cell.top + 11));
    DrawString(text);
}

void DrawItem(const Layout &l, const Rect &menu, int item, bool highlighted)
{
    if (item < 1 || item > l.count) return;
    const bool grey = l.greyAltazimuth && item == 3;
    RGBForeColor(grey ? &kMidGrey : highlighted ? &kLightGrey : &kBlack);
    RGBBackColor(highlighted ? &kNavy : &kLightGrey);
    const Rect cell = CellRect(l, menu, item);
    const SInt16 bottom = SInt16(cell.top + (l.id == 403 && item == 8 ? 14 : 13));
    Rect band{SInt16(cell.top + 1), SInt16(cell.left + 1), bottom, SInt16(cell.left + l.bandWidth)};
    EraseRect(&band);
    DrawItemText(l, menu, item);
}

void DrawMenu(const Layout &l, const Rect &menu)
{
    RGBForeColor(&kBlack);
    RGBBackColor(&kLightGrey);
    EraseRect(&menu);
    if (l.columns > 1) {
        for (int k = 0; k < l.columns; ++k) {
            const SInt16 h = SInt16(menu.left + l.cellWidth - 1 + l.cellWidth * k);
            MoveTo(h, menu.top);
            LineTo(h, SInt16(menu.top + l.height - 1));
        }
        for (int k = 0; k < l.rows; ++k) {
            const SInt16 v = SInt16(menu.top + 14 + 15 * k);
            MoveTo(menu.left, v);
            LineTo(SInt16(menu.left + l.width - 1), v);
        }
    }
    for (int i = 1; i <= l.count; ++i) {
        RGBForeColor(l.greyAltazimuth && i == 3 ? &kMidGrey : &kBlack);
        DrawItemText(l, menu, i);
    }
    if (l.id == 403) {
        RGBForeColor(&kDarkGrey);
        MoveTo(menu.left, SInt16(menu.top + 104));
        LineTo(SInt16(menu.left + 96), SInt16(menu.top + 104));
    }
}

void Dispatch(const Layout &l, SInt16 message, MenuHandle menu, Rect *menuRect, Point hit, SInt16 *whichItem)
{
    SavedPortState saved;
    PenNormal();
    UseGeneva10();
    switch (message) {
    case mSizeMsg:
        if (menu && *menu) (**menu).menuWidth = l.width, (**menu).menuHeight = l.height;
        break;
    case mPopUpMsg:
        // The point arrives crossed: h holds the top, v the left.
        if (menuRect) {
            menuRect->top = hit.h;
            menuRect->left = hit.v;
            menuRect->bottom = SInt16(hit.h + l.height);
            menuRect->right = SInt16(hit.v + l.width);
        }
        break;
    case mDrawMsg:
        if (menuRect) DrawMenu(l, *menuRect);
        break;
    case mChooseMsg: {
        if (!menuRect || !whichItem) break;
        const SInt16 now = MenuDefinitionItemAt(l.id, hit.h - menuRect->left, hit.v - menuRect->top);
        if (now == *whichItem) break;
        DrawItem(l, *menuRect, *whichItem, false);
        if (now) DrawItem(l, *menuRect, now, true);
        *whichItem = now;
        break;
    }
    default: break;
    }
}

}  // namespace

SInt16 MenuDefinitionItemAt(SInt16 definition, int dx, int dy)
{
    switch (definition) {
    case 400:
        if (dx < 0 || dx > 252 || dy < 0 || dy > 60) return 0;
        return SInt16(6 * std::min(dy / 15, 3) + std::min(dx / 42, 5) + 1);
    case 401:
    case 411: {
        if (dx < 0 || dx > 72 || dy < 0 || dy > 60) return 0;
        const SInt16 item = SInt16(std::min(dy / 15, 3) + 1);
        return definition == 411 && item == 3 ? 0 : item;
    }
    case 402:
        if (dx < 0 || dx > 408 || dy < 0 || dy > 150) return 0;
        return SInt16(10 * std::min(dx / 68, 5) + std::min(dy / 15, 9) + 1);
    case 403:
        if (dx < 0 || dx > 100 || dy < 0 || dy > 120) return 0;
        return SInt16(std::min(dy / 15, 7) + 1);
    default: return 0;
    }
}

const char *MenuDefinitionItemText(SInt16 definition, int item)
{
    const Layout *l = definition == 400                        ? &kZoom
                      : definition == 401 || definition == 411 ? &kCoords
                      : definition == 402                      ? &kSteps
                      : definition == 403                      ? &kPresets
                                                               : nullptr;
    return l && item >= 1 && item <= l->count ? l->items[item - 1] : nullptr;
}

void ZoomMenuProc(SInt16 message, MenuHandle menu, Rect *menuRect, Point hit, SInt16 *whichItem)
{
    Dispatch(kZoom, message, menu, menuRect, hit, whichItem);
}

void CoordSystemMenuProc2(SInt16 message, MenuHandle menu, Rect *menuRect, Point hit, SInt16 *whichItem)
{
    Dispatch(kCoords, message, menu, menuRect, hit, whichItem);
}

void CoordSystemMenuProc(SInt16 message, MenuHandle menu, Rect *menuRect, Point hit, SInt16 *whichItem)
{
    Dispatch(kCoordsOffSurface, message, menu, menuRect, hit, whichItem);
}

void TimeStepMenuProc(SInt16 message, MenuHandle menu, Rect *menuRect, Point hit, SInt16 *whichItem)
{
    Dispatch(kSteps, message, menu, menuRect, hit, whichItem);
}

void TimePresetMenuProc(SInt16 message, MenuHandle menu, Rect *menuRect, Point hit, SInt16 *whichItem)
{
    Dispatch(kPresets, message, menu, menuRect, hit, whichItem);
}

void RegisterMenuDefinitions()
{
    ASI_CodeResource(1, 'MDEF', 400, ZoomMenuProc);
    ASI_CodeResource(1, 'MDEF', 401, CoordSystemMenuProc2);
    ASI_CodeResource(1, 'MDEF', 402, TimeStepMenuProc);
    ASI_CodeResource(1, 'MDEF', 403, TimePresetMenuProc);
    ASI_CodeResource(1, 'MDEF', 411, CoordSystemMenuProc);
}
