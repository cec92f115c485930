// Menu records: items, metacharacters, the menu list, command keys, and the
// MENU and MBAR resources. Drawing and tracking live in menu_bar.cpp.
#include "toolbox/menus.h"
#include "toolbox/menu_internal.h"

#include "toolbox/memory.h"
#include "toolbox/resources.h"
#include "toolbox/quickdraw.h"
#include "toolbox/record_bytes.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>

namespace toolbox::menus {

namespace {

// Each menu's storage: the master pointer and the record it points to, kept
// together so that a MenuHandle stays valid until DisposeMenu.
struct MenuStorage {
    MenuInfo info{};
    MenuInfo *master = &info;
    MenuExtra extra;
};

std::map<MenuHandle, std::unique_ptr<MenuStorage>> &allMenus()
{
    static std::map<MenuHandle, std::unique_ptr<MenuStorage>> menus;
    return menus;
}

std::map<SInt16, MenuHandle> &resourceMenus()
{
    static std::map<SInt16, MenuHandle> cache;
    return cache;
}

std::map<SInt16, MenuDefProcPtr> &definitions()
{
    static std::map<SInt16, MenuDefProcPtr> defs;
    return defs;
}

void syncEnableFlags(MenuHandle menu, MenuExtra &x)
{
    SInt32 flags = x.menuEnabled ? 1 : 0;
    for (std::size_t i = 0; i < x.items.size() && i < 31; ++i)
        if (x.items[i].enabled) flags |= SInt32(1u << (i + 1));
    // Items past 31 have no bit; classic menus treat them as enabled.
    (**menu).enableFlags = flags;
}

// Reads one item description with its metacharacters (; ^ ! < / ( and a
// lone "-" for a separator) into `out`. Returns the items found.
std::vector<MenuItem> parseItems(const UInt8 *s, std::size_t n)
{
    std::vector<MenuItem> out;
    MenuItem cur;
    bool any = false;
    auto finish = [&]() {
        if (cur.text.size() == 1 && cur.text[0] == '-') cur.enabled = false;  // a separator line is never chosen
        out.push_back(cur);
        cur = MenuItem{};
        any = false;
    };
    for (std::size_t i = 0; i < n; ++i) {
        UInt8 c = s[i];
        switch (c) {
        case ';':
        case '\r': finish(); break;
        case '^':
            if (i + 1 < n) cur.icon = UInt8(s[++i] - '0');
            any = true;
            break;
        case '!':
            if (i + 1 < n) cur.mark = s[++i];
            any = true;
            break;
        case '<':
            if (i + 1 < n) {
                switch (s[++i]) {
                case 'B': cur.style |= 1; break;
                case 'I': cur.style |= 2; break;
                case 'U': cur.style |= 4; break;
                case 'O': cur.style |= 8; break;
                case 'S': cur.style |= 16; break;
                default: break;
                }
            }
            any = true;
            break;
        case '/':
            if (i + 1 < n) cur.key = s[++i];
            any = true;
            break;
        case '(':
            cur.enabled = false;
            any = true;
            break;
        default:
            cur.text.push_back(char(c));
            any = true;
            break;
        }
    }
    if (any || out.empty()) finish();
    return out;
}


}  // namespace

MenuExtra *extra(MenuHandle menu)
{
    if (!menu) return nullptr;
    auto &all = allMenus();
    auto it = all.find(menu);
    return it == all.end() ? nullptr : &it->second->extra;
}

MenuItem *item(MenuHandle menu, SInt16 n)
{
    MenuExtra *x = extra(menu);
    if (!x || n < 1 || std::size_t(n) > x->items.size()) return nullptr;
    return &x->items[std::size_t(n - 1)];
}

MenuHandle create(SInt16 id, const UInt8 *title, std::size_t titleLen)
{
    auto st = std::make_unique<MenuStorage>();
    MenuHandle h = &st->master;
    st->info.menuID = id;
    titleLen = std::min<std::size_t>(titleLen, 255);
    st->info.menuData[0] = UInt8(titleLen);
    if (titleLen) std::memcpy(st->info.menuData + 1, title, titleLen);
    st->extra.title.assign(reinterpret_cast<const char *>(title), titleLen);
    allMenus()[h] = std::move(st);
    syncEnableFlags(h, *extra(h));
    return h;
}

void setItemsChanged(MenuHandle menu)
{
    MenuExtra *x = extra(menu);
    if (!x) return;
    syncEnableFlags(menu, *x);
    x->sized = false;
}

MenuDefProcPtr definition(SInt16 id)
{
    auto it = definitions().find(id);
    return it == definitions().end() ? nullptr : it->second;
}

MenuBarState &bar()
{
    static MenuBarState state;
    return state;
}

std::vector<MenuItem> parse(const UInt8 *s, std::size_t n) { return parseItems(s, n); }

}  // namespace toolbox::menus

using namespace toolbox::menus;

void InitMenus()
{
    bar().menus.clear();
    bar().hierarchical.clear();
    bar().hilited = 0;
    bar().visible = true;
}

MenuHandle NewMenu(SInt16 menuID, ConstStr255Param menuTitle)
{
    return create(menuID, menuTitle ? menuTitle + 1 : nullptr, menuTitle ? menuTitle[0] : 0);
}

MenuHandle toolbox::MenuFromResourceBytes(const UInt8 *d, std::size_t n)
{
    // id, width, height, definition id, filler, enable flags, title, items.
    if (!d || n < 15) return nullptr;
    SInt16 id = SInt16(GetBE16(d));
    SInt16 procID = SInt16(GetBE16(d + 6));
    UInt32 flags = GetBE32(d + 10);
    std::size_t p = 14;
    std::size_t tl = d[p];
    if (p + 1 + tl > n) return nullptr;
    MenuHandle m = create(id, d + p + 1, tl);
    MenuExtra *x = extra(m);
    x->procID = procID;
    x->menuEnabled = (flags & 1) != 0;
    p += 1 + tl;
    while (p < n && d[p] != 0) {
        std::size_t len = d[p];
        if (p + 1 + len + 4 > n) break;  // a truncated item ends the list; what came before stays
        MenuItem it;
        it.text.assign(reinterpret_cast<const char *>(d + p + 1), len);
        it.icon = d[p + 1 + len];
        it.key = d[p + 2 + len];
        it.mark = d[p + 3 + len];
        it.style = d[p + 4 + len];
        if (it.key == hMenuCmd) it.submenu = it.mark;
        std::size_t index = x->items.size() + 1;
        it.enabled = index > 31 || (flags & (1u << index)) != 0;
        if (it.text == "-") it.enabled = false;
        x->items.push_back(it);
        p += 1 + len + 4;
    }
    setItemsChanged(m);
    return m;
}

MenuHandle GetMenu(SInt16 resourceID)
{
    // As with a resource handle, the same menu comes back while it is loaded.
    auto &cache = resourceMenus();
    if (auto it = cache.find(resourceID); it != cache.end() && extra(it->second)) return it->second;
    Handle h = GetResource('MENU', resourceID);
    if (!h || !*h) return nullptr;
    MenuHandle m = toolbox::MenuFromResourceBytes(reinterpret_cast<const UInt8 *>(*h), std::size_t(GetHandleSize(h)));
    if (m) cache[resourceID] = m;
    return m;
}

void DisposeMenu(MenuHandle menu)
{
    if (!extra(menu)) return;
    auto &b = bar();
    std::erase(b.menus, menu);
    std::erase(b.hierarchical, menu);
    for (auto it = resourceMenus().begin(); it != resourceMenus().end();)
        it = it->second == menu ? resourceMenus().erase(it) : std::next(it);
    allMenus().erase(menu);
}

Handle GetNewMBar(SInt16 menuBarID)
{
    Handle r = GetResource('MBAR', menuBarID);
    if (!r || !*r || GetHandleSize(r) < 2) return nullptr;
    const UInt8 *d = reinterpret_cast<const UInt8 *>(*r);
    std::size_t n = std::size_t(GetHandleSize(r));
    std::size_t count = GetBE16(d);
    count = std::min(count, (n - 2) / 2);
    // Our menu list: a count and the menu ids, native order. Every menu is
    // loaded now, as the classic call does.
    Handle list = NewHandle(Size(2 + 2 * count));
    if (!list) return nullptr;
    SInt16 *ids = reinterpret_cast<SInt16 *>(*list);
    ids[0] = SInt16(count);
    for (std::size_t i = 0; i < count; ++i) {
        ids[i + 1] = SInt16(GetBE16(d + 2 + 2 * i));
        GetMenu(ids[i + 1]);
    }
    return list;
}

Handle GetMenuBar()
{
    auto &b = bar();
    Handle list = NewHandle(Size(2 + 2 * b.menus.size()));
    if (!list) return nullptr;
    SInt16 *ids = reinterpret_cast<SInt16 *>(*list);
    ids[0] = SInt16(b.menus.size());
    for (std::size_t i = 0; i < b.menus.size(); ++i) ids[i + 1] = (**b.menus[i]).menuID;
    return list;
}

void SetMenuBar(Handle menuList)
{
    if (!menuList || !*menuList) return;
    const SInt16 *ids = reinterpret_cast<const SInt16 *>(*menuList);
    std::size_t count = std::size_t(std::max<SInt16>(ids[0], 0));
    count = std::min(count, std::size_t(GetHandleSize(menuList) / 2) - 1);
    bar().menus.clear();
    for (std::size_t i = 0; i < count; ++i)
        if (MenuHandle m = GetMenu(ids[i + 1])) bar().menus.push_back(m);
}

void ClearMenuBar()
{
    bar().menus.clear();
    bar().hierarchical.clear();
}

void InsertMenu(MenuHandle menu, SInt16 beforeID)
{
    if (!extra(menu)) return;
    auto &b = bar();
    SInt16 id = (**menu).menuID;
    // A menu already in the list stays where it is, as on the classic system.
    for (MenuHandle m : b.menus)
        if ((**m).menuID == id) return;
    for (MenuHandle m : b.hierarchical)
        if ((**m).menuID == id) return;
    if (beforeID == hierMenu) {
        b.hierarchical.push_back(menu);
        return;
    }
    auto pos = std::find_if(b.menus.begin(), b.menus.end(),
                            [&](MenuHandle m) { return beforeID != 0 && (**m).menuID == beforeID; });
    b.menus.insert(pos, menu);
}

void DeleteMenu(SInt16 menuID)
{
    auto &b = bar();
    std::erase_if(b.menus, [&](MenuHandle m) { return (**m).menuID == menuID; });
    std::erase_if(b.hierarchical, [&](MenuHandle m) { return (**m).menuID == menuID; });
    if (b.hilited == menuID) b.hilited = 0;
}

MenuHandle GetMenuHandle(SInt16 menuID)
{
    for (MenuHandle m : bar().menus)
        if ((**m).menuID == menuID) return m;
    for (MenuHandle m : bar().hierarchical)
        if ((**m).menuID == menuID) return m;
    return nullptr;
}

void AppendMenu(MenuHandle menu, ConstStr255Param data) { InsertMenuItem(menu, data, 9999); }

void InsertMenuItem(MenuHandle menu, ConstStr255Param itemString, SInt16 afterItem)
{
    MenuExtra *x = extra(menu);
    if (!x || !itemString) return;
    auto items = parseItems(itemString + 1, itemString[0]);
    std::size_t at = std::size_t(std::clamp<int>(afterItem, 0, int(x->items.size())));
    x->items.insert(x->items.begin() + std::ptrdiff_t(at), items.begin(), items.end());
    setItemsChanged(menu);
}

void AppendResMenu(MenuHandle menu, ResType theType) { InsertResMenu(menu, theType, 9999); }

void InsertResMenu(MenuHandle menu, ResType theType, SInt16 afterItem)
{
    MenuExtra *x = extra(menu);
    if (!x) return;
    std::vector<std::string> names;
    if (theType == 'FONT' || theType == 'FOND') names = toolbox::menus::fontNames();
    // Desk accessories ('DRVR') do not exist here: nothing is added.
    std::size_t at = std::size_t(std::clamp<int>(afterItem, 0, int(x->items.size())));
    std::vector<MenuItem> items;
    for (auto &n : names) {
        MenuItem it;
        it.text = n;
        items.push_back(it);
    }
    x->items.insert(x->items.begin() + std::ptrdiff_t(at), items.begin(), items.end());
    setItemsChanged(menu);
}

void DeleteMenuItem(MenuHandle menu, SInt16 item)
{
    MenuExtra *x = extra(menu);
    if (!x || item < 1 || std::size_t(item) > x->items.size()) return;
    x->items.erase(x->items.begin() + (item - 1));
    setItemsChanged(menu);
}

SInt16 CountMItems(MenuHandle menu)
{
    MenuExtra *x = extra(menu);
    return x ? SInt16(x->items.size()) : 0;
}

void SetMenuItemText(MenuHandle menu, SInt16 n, ConstStr255Param s)
{
    if (MenuItem *it = item(menu, n); it && s) {
        it->text.assign(reinterpret_cast<const char *>(s + 1), s[0]);
        setItemsChanged(menu);
    }
}

void GetMenuItemText(MenuHandle menu, SInt16 n, Str255 s)
{
    if (!s) return;
    s[0] = 0;
    if (MenuItem *it = item(menu, n)) {
        std::size_t len = std::min<std::size_t>(it->text.size(), 255);
        s[0] = UInt8(len);
        std::memcpy(s + 1, it->text.data(), len);
    }
}

void EnableItem(MenuHandle menu, SInt16 n)
{
    MenuExtra *x = extra(menu);
    if (!x) return;
    if (n == 0) x->menuEnabled = true;
    else if (MenuItem *it = item(menu, n)) it->enabled = true;
    setItemsChanged(menu);
}

void DisableItem(MenuHandle menu, SInt16 n)
{
    MenuExtra *x = extra(menu);
    if (!x) return;
    if (n == 0) x->menuEnabled = false;
    else if (MenuItem *it = item(menu, n)) it->enabled = false;
    setItemsChanged(menu);
}

Boolean IsMenuItemEnabled(MenuHandle menu, SInt16 n)
{
    MenuExtra *x = extra(menu);
    if (!x) return false;
    if (n == 0) return x->menuEnabled;
    MenuItem *it = item(menu, n);
    return it && it->enabled && x->menuEnabled;
}

void CheckItem(MenuHandle menu, SInt16 n, Boolean checked) { SetItemMark(menu, n, checked ? checkMark : noMark); }

void SetItemMark(MenuHandle menu, SInt16 n, CharParameter markChar)
{
    if (MenuItem *it = item(menu, n)) {
        if (it->key == hMenuCmd) it->submenu = markChar;  // the mark of a hierarchical item is its sub-menu id
        else it->mark = UInt8(markChar);
    }
}

void GetItemMark(MenuHandle menu, SInt16 n, CharParameter *markChar)
{
    if (!markChar) return;
    MenuItem *it = item(menu, n);
    *markChar = !it ? 0 : it->key == hMenuCmd ? it->submenu : it->mark;
}

void SetItemStyle(MenuHandle menu, SInt16 n, SInt16 chStyle)
{
    if (MenuItem *it = item(menu, n)) it->style = UInt8(chStyle);
}

void GetItemStyle(MenuHandle menu, SInt16 n, Style *chStyle)
{
    if (!chStyle) return;
    MenuItem *it = item(menu, n);
    *chStyle = it ? it->style : 0;
}

void SetItemCmd(MenuHandle menu, SInt16 n, CharParameter cmdChar)
{
    if (MenuItem *it = item(menu, n)) {
        if (cmdChar == hMenuCmd && it->key != hMenuCmd) {
            it->submenu = it->mark;
            it->mark = 0;
        }
        it->key = UInt8(cmdChar);
        setItemsChanged(menu);
    }
}

void GetItemCmd(MenuHandle menu, SInt16 n, CharParameter *cmdChar)
{
    if (!cmdChar) return;
    MenuItem *it = item(menu, n);
    *cmdChar = it ? it->key : 0;
}

void SetItemIcon(MenuHandle menu, SInt16 n, SInt16 iconIndex)
{
    if (MenuItem *it = item(menu, n)) it->icon = UInt8(iconIndex);
}

void GetItemIcon(MenuHandle menu, SInt16 n, SInt16 *iconIndex)
{
    if (!iconIndex) return;
    MenuItem *it = item(menu, n);
    *iconIndex = it ? it->icon : 0;
}

void SetMenuItemHierarchicalID(MenuHandle menu, SInt16 n, SInt16 hierID)
{
    if (MenuItem *it = item(menu, n)) {
        it->key = hierID ? UInt8(hMenuCmd) : 0;
        it->submenu = hierID;
        it->mark = 0;
    }
}

SInt16 toolbox::MenuDefinitionID(MenuHandle menu)
{
    MenuExtra *x = extra(menu);
    return x ? x->procID : 0;
}

SInt16 toolbox::MenuItemSubmenu(MenuHandle menu, SInt16 n)
{
    MenuItem *it = item(menu, n);
    return it && it->key == hMenuCmd ? it->submenu : 0;
}

namespace {

UInt8 foldCase(UInt8 c) { return c < 128 ? UInt8(std::toupper(c)) : c; }

SInt32 findKey(MenuHandle menu, UInt8 key, int depth)
{
    MenuExtra *x = extra(menu);
    if (!x || !x->menuEnabled || depth > 8) return 0;
    for (std::size_t i = 0; i < x->items.size(); ++i) {
        const MenuItem &it = x->items[i];
        if (it.key == hMenuCmd) {
            if (it.enabled)
                if (SInt32 r = findKey(GetMenuHandle(it.submenu), key, depth + 1)) return r;
            continue;
        }
        if (it.key && it.key != 0x1C && it.key != 0x1D && it.key != 0x1E && it.key != 0x1F && foldCase(it.key) == key &&
            it.enabled)
            return SInt32((UInt32(UInt16((**menu).menuID)) << 16) | UInt32(i + 1));
    }
    return 0;
}

}  // namespace

SInt32 MenuKey(CharParameter ch)
{
    UInt8 key = foldCase(UInt8(ch));
    if (key == 0) return 0;
    SInt32 result = 0;
    for (MenuHandle m : bar().menus)
        if ((result = findKey(m, key, 0)) != 0) break;
    if (result) {
        // The title of the menu that holds the item (or of the bar menu that
        // leads to it) stays highlighted until the program calls HiliteMenu(0).
        SInt16 id = SInt16(result >> 16);
        for (MenuHandle m : bar().menus)
            if (findKey(m, key, 0) == result) {
                id = (**m).menuID;
                break;
            }
        HiliteMenu(id);
    }
    bar().lastChoice = result;
    return result;
}

SInt32 MenuChoice() { return bar().lastChoice; }

void ASI_CodeResource(SInt16 selector, ResType theType, SInt16 id, MenuDefProcPtr proc)
{
    if (selector != 1 || theType != 'MDEF') return;
    if (proc) definitions()[id] = proc;
    else definitions().erase(id);
}
