#include "toolbox/dialog_items.h"

#include <algorithm>

#include "toolbox/record_bytes.h"

namespace toolbox::dialogs {

namespace {

struct Reader {
    const UInt8 *d;
    std::size_t n;
    std::size_t p = 0;
    bool ok = true;

    bool need(std::size_t k)
    {
        if (!ok || p + k > n) ok = false;
        return ok;
    }
    UInt8 u8() { return need(1) ? d[p++] : 0; }
    UInt16 u16()
    {
        if (!need(2)) return 0;
        UInt16 v = GetBE16(d + p);
        p += 2;
        return v;
    }
    UInt32 u32()
    {
        UInt32 hi = u16();
        return hi << 16 | u16();
    }
    Rect rect()
    {
        Rect r;
        r.top = SInt16(u16());
        r.left = SInt16(u16());
        r.bottom = SInt16(u16());
        r.right = SInt16(u16());
        return r;
    }
    std::string bytes(std::size_t k)
    {
        if (!need(k)) return {};
        std::string s(reinterpret_cast<const char *>(d + p), k);
        p += k;
        return s;
    }
    std::string pstring() { return bytes(u8()); }
};

void put16(std::vector<UInt8> &v, UInt16 x)
{
    v.push_back(UInt8(x >> 8));
    v.push_back(UInt8(x));
}

}  // namespace

std::optional<std::vector<ItemTemplate>> ParseDITL(const UInt8 *data, std::size_t length)
{
    if (!data) return std::nullopt;
    Reader r{data, length};
    int count = SInt16(r.u16()) + 1;
    if (!r.ok || count < 0) return std::nullopt;
    std::vector<ItemTemplate> items;
    for (int i = 0; i < count; ++i) {
        ItemTemplate it;
        r.u32();  // placeholder for the item's handle or procedure
        it.rect = r.rect();
        it.type = r.u8();
        std::size_t len = r.u8();
        std::string body = r.bytes(len);
        if (!r.ok) return std::nullopt;
        if (len & 1) r.u8();  // items are word aligned
        SInt16 kind = it.type & 0x7F;
        if (kind == ctrlItem + resCtrl || kind == iconItem || kind == picItem) {
            if (body.size() >= 2) it.resourceID = GetBES16(reinterpret_cast<const UInt8 *>(body.data()));
        } else if (kind != userItem) {
            it.text = body;
        }
        items.push_back(std::move(it));
    }
    // A final odd pad byte may be missing in hand-made lists; that is fine.
    return items;
}

std::vector<UInt8> BuildDITL(const std::vector<ItemTemplate> &items)
{
    std::vector<UInt8> v;
    put16(v, UInt16(items.size() - 1));
    for (const ItemTemplate &it : items) {
        put16(v, 0);
        put16(v, 0);
        put16(v, UInt16(it.rect.top));
        put16(v, UInt16(it.rect.left));
        put16(v, UInt16(it.rect.bottom));
        put16(v, UInt16(it.rect.right));
        v.push_back(it.type);
        SInt16 kind = it.type & 0x7F;
        std::string body = it.text;
        if (kind == ctrlItem + resCtrl || kind == iconItem || kind == picItem) {
            body.clear();
            body.push_back(char(UInt16(it.resourceID) >> 8));
            body.push_back(char(it.resourceID & 0xFF));
        } else if (kind == userItem) {
            body.clear();
        }
        body.resize(std::min<std::size_t>(body.size(), 255));
        v.push_back(UInt8(body.size()));
        v.insert(v.end(), body.begin(), body.end());
        if (body.size() & 1) v.push_back(0);
    }
    return v;
}

std::optional<DialogTemplate> ParseDLOG(const UInt8 *data, std::size_t length)
{
    if (!data) return std::nullopt;
    Reader r{data, length};
    DialogTemplate t;
    t.bounds = r.rect();
    t.procID = SInt16(r.u16());
    t.visible = r.u8() != 0;
    r.u8();
    t.goAway = r.u8() != 0;
    r.u8();
    t.refCon = SInt32(r.u32());
    t.itemsID = SInt16(r.u16());
    t.title = r.pstring();
    if (!r.ok) return std::nullopt;
    // Optional positioning word, after the title aligned to a word.
    std::size_t p = r.p + (r.p & 1);
    if (p + 2 <= length) t.position = GetBE16(data + p);
    return t;
}

std::optional<AlertTemplate> ParseALRT(const UInt8 *data, std::size_t length)
{
    if (!data) return std::nullopt;
    Reader r{data, length};
    AlertTemplate t;
    t.bounds = r.rect();
    t.itemsID = SInt16(r.u16());
    t.stages = r.u16();
    if (!r.ok) return std::nullopt;
    if (length >= 14) t.position = GetBE16(data + 12);
    return t;
}

std::optional<ControlTemplate> ParseCNTL(const UInt8 *data, std::size_t length)
{
    if (!data) return std::nullopt;
    Reader r{data, length};
    ControlTemplate t;
    t.rect = r.rect();
    t.value = SInt16(r.u16());
    t.visible = r.u8() != 0;
    r.u8();
    t.max = SInt16(r.u16());
    t.min = SInt16(r.u16());
    t.procID = SInt16(r.u16());
    t.refCon = SInt32(r.u32());
    t.title = r.pstring();
    if (!r.ok) return std::nullopt;
    return t;
}

std::array<std::string, 4> &ParamTexts()
{
    static std::array<std::string, 4> texts;
    return texts;
}

std::string SubstituteParams(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3') {
            out += ParamTexts()[std::size_t(text[i + 1] - '0')];
            ++i;
        } else {
            out += text[i];
        }
    }
    // The Toolbox item text limit.
    if (out.size() > 255) out.resize(255);
    return out;
}

AlertStage DecodeAlertStage(UInt16 stages, int stage)
{
    stage = std::clamp(stage, 0, 3);
    UInt16 nibble = UInt16((stages >> (4 * stage)) & 0xF);
    return AlertStage{SInt16((nibble & 8) ? 2 : 1), (nibble & 4) != 0, SInt16(nibble & 3)};
}

namespace {
SInt16 gLastAlert = 0;
int gStage = -1;
}  // namespace

int NextAlertStage(SInt16 alertID)
{
    if (alertID != gLastAlert || gStage < 0) {
        gLastAlert = alertID;
        gStage = 0;
    } else if (gStage < 3) {
        ++gStage;
    }
    return gStage;
}

void ResetAlertStageCount()
{
    gStage = -1;
    gLastAlert = 0;
}

int CurrentAlertStage() { return gStage < 0 ? 0 : gStage; }

}  // namespace toolbox::dialogs
