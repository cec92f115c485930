// The font map and the strikes (a face at a size and style) that text is
// measured and drawn with. Strikes come from cairo's fontconfig faces, with
// hinted metrics so that advances are whole pixels; each byte's advance and
// glyph are looked up once and kept.
#include "toolbox/fonts.h"

#include "toolbox/fonts_macroman.h"
#include "toolbox/quickdraw.h"
#include "toolbox/fonts_strike.h"

#include <array>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

namespace {

// Turns font numbers and names into installed families through one fixed table, and hands out
// cairo strikes from a cache shared by the whole program. Lookups by number go through Find, which
// also settles the application font. GetStrike builds a strike with its line metrics only;
// StrikeLookup must then run for a byte before that byte's glyph or width is read. The cache owns
// the strikes, so callers borrow the pointers, which stay valid until the exit handler empties it.
struct FontEntry {
    SInt16 number;
    const char *name;
    const char *family;
    bool greek;
};

// In alphabetical order of name: the order of the font menu.
constexpr std::array<FontEntry, 8> kFonts{{
    {systemFont, "Chicago", "DejaVu Sans", false},
    {courier, "Courier", "Liberation Mono", false},
    {geneva, "Geneva", "DejaVu Sans", false},
    {helvetica, "Helvetica", "Liberation Sans", false},
    {monaco, "Monaco", "DejaVu Sans Mono", false},
    {newYork, "New York", "Liberation Serif", false},
    {symbol, "Symbol", "DejaVu Sans", true},
    {times, "Times", "Liberation Serif", false},
}};

const FontEntry *Find(SInt16 n)
{
    // The application font has no row of its own, so it takes Geneva's; GetFontName therefore
    // names it "Geneva".
    if (n == applFont) n = geneva;
    for (const auto &f : kFonts)
        if (f.number == n) return &f;
    return nullptr;
}

// Symbol's letters: A..Z and a..z as the Greek letters of the Symbol encoding.
constexpr std::array<uint16_t, 26> kGreekUpper = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                                  0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                                  0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
// Both tables are indexed by the letter's distance from 'a' or 'A': 'c' is entry 2, 0x3C7. The
// order must not change.
constexpr std::array<uint16_t, 26> kGreekLower = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                                  0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                                  0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};

void ToPascal(const char *s, Str255 out)
{
    // The cut at 255 keeps the length within its one byte and the text within Str255. No
    // terminating zero is written.
    size_t n = std::min<size_t>(std::strlen(s), 255);
    out[0] = UInt8(n);
    std::memcpy(out + 1, s, n);
}

using StrikeKey = std::tuple<std::string, bool, int, bool, bool>;
// The key is family, Greek, size, bold, italic. Greek is in it because Symbol shares DejaVu Sans
// with other fonts but draws different characters for the same bytes.
std::map<StrikeKey, std::unique_ptr<TextStrike>> gStrikes;

// At exit the strikes, cairo's font caches and fontconfig's are let go, so
// that leak checkers see only what the program itself forgot.
void ReleaseFonts()
{
    // Fonts go first: cairo's static data may be reset only when no cairo object is alive, and
    // fontconfig is shut down after its user, cairo.
    for (auto &[key, strike] : gStrikes) cairo_scaled_font_destroy(strike->font);
    gStrikes.clear();
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace

SInt16 CountFontFamilies() { return SInt16(kFonts.size()); }

void GetIndFontName(SInt16 index, Str255 name)
{
    // The index counts from 1: 1 gives "Chicago", 8 gives "Times". Outside that range the name
    // comes back empty.
    if (index < 1 || index > SInt16(kFonts.size())) {
        name[0] = 0;
        return;
    }
    ToPascal(kFonts[size_t(index - 1)].name, name);
}

std::string FontHostFamily(SInt16 fontNum)
{
    const FontEntry *f = Find(fontNum);
    return f ? f->family : "DejaVu Sans";
}

bool FontIsSymbol(SInt16 fontNum)
{
    const FontEntry *f = Find(fontNum);
    return f && f->greek;
}

uint32_t FontCharacter(SInt16 fontNum, unsigned char c)
{
    // Only the letters change in a Greek font; digits, punctuation and bytes from 0x80 up still go
    // through the Mac Roman table.
    if (FontIsSymbol(fontNum)) {
        if (c >= 'A' && c <= 'Z') return kGreekUpper[size_t(c - 'A')];
        if (c >= 'a' && c <= 'z') return kGreekLower[size_t(c - 'a')];
    }
    return MacRomanToUnicode(c);
}

// Ignores ASCII case. An unknown or null name leaves 0, which is also the system font's number.
void GetFNum(ConstStr255Param name, SInt16 *familyID)
{
    *familyID = 0;
    if (!name) return;
    std::string n(reinterpret_cast<const char *>(name + 1), name[0]);
    auto lower = [](std::string s) {
        for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (const auto &f : kFonts)
        if (lower(f.name) == lower(n)) {
            *familyID = f.number;
            return;
        }
}

void GetFontName(SInt16 familyID, Str255 name)
{
    const FontEntry *f = Find(familyID);
    if (!f) {
        name[0] = 0;
        return;
    }
    ToPascal(f->name, name);
}

// The size is ignored: a font counts as real at every size once the table knows its number.
Boolean RealFont(SInt16 fontNum, SInt16) { return Find(fontNum) ? TRUE : FALSE; }

TextStrike *GetStrike(SInt16 fontNum, SInt16 size, Style face)
{
    // Zero and negative sizes become 12 and large ones stop at 512, before the key is made, so
    // sizes 0 and 12 share one strike.
    if (size <= 0) size = 12;
    size = std::min<SInt16>(size, 512);
    std::string family = FontHostFamily(fontNum);
    bool greek = FontIsSymbol(fontNum);
    // Bold is settled before the key, so plain Chicago and bold Geneva, both DejaVu Sans, find the
    // same strike.
    bool isBold = (face & bold) != 0 || fontNum == systemFont;  // the system font is a bold face
    bool isItalic = (face & italic) != 0;
    StrikeKey key{family, greek, size, isBold, isItalic};
    auto it = gStrikes.find(key);
    if (it != gStrikes.end()) return it->second.get();
    // Registered once, on the first cache miss. gStrikes is constructed by then, so the handler
    // runs before the map's own destructor.
    static bool releaseAtExit = [] { return std::atexit(ReleaseFonts) == 0; }();
    (void)releaseAtExit;

    auto s = std::make_unique<TextStrike>();
    s->fontNum = fontNum;
    s->greek = greek;
    cairo_font_face_t *ff =
        cairo_toy_font_face_create(family.c_str(), isItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                   isBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t m, ctm;
    // With the size as scale and an identity transform, one font unit of measure is one pixel.
    cairo_matrix_init_scale(&m, size, size);
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t *opt = cairo_font_options_create();
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_ON);
    s->font = cairo_scaled_font_create(ff, &m, &ctm, opt);
    // The scaled font keeps what it needs from the options and the face, so both can be released
    // here.
    cairo_font_options_destroy(opt);
    cairo_font_face_destroy(ff);
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(s->font, &fe);
    s->ascent = SInt16(std::lround(fe.ascent));
    s->descent = SInt16(std::lround(fe.descent));
    // Leading is what the line height leaves after the rounded ascent and descent, never below
    // zero: height 14 with 12 and 3 gives 0, not -1.
    s->leading = SInt16(std::max<long>(0, std::lround(fe.height) - s->ascent - s->descent));
    s->widMax = SInt16(std::lround(fe.max_x_advance));
    s->known.fill(false);
    TextStrike *raw = s.get();
    gStrikes.emplace(key, std::move(s));
    return raw;
}

void StrikeLookup(TextStrike *s, unsigned char c)
{
    if (s->known[c]) return;
    // Marked before the lookup, so a byte that fails keeps glyph 0 and width 0 and is not tried
    // again.
    s->known[c] = true;
    std::string utf8;
    AppendUtf8(utf8, FontCharacter(s->fontNum, c));
    cairo_glyph_t *glyphs = nullptr;
    int n = 0;
    s->glyph[c] = 0;
    s->width[c] = 0;
    // Bytes 0x11 to 0x14 are excepted and measured like printing characters.
    if (c < 0x20 && c != 0x11 && c != 0x12 && c != 0x13 && c != 0x14)
        return;  // control characters have no width and draw nothing
    // With a null array cairo allocates the glyphs itself. Only the first glyph is measured and
    // kept.
    if (cairo_scaled_font_text_to_glyphs(s->font, 0, 0, utf8.data(), int(utf8.size()), &glyphs, &n, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS &&
        n >= 1) {
        cairo_text_extents_t te;
        cairo_scaled_font_glyph_extents(s->font, glyphs, 1, &te);
        s->glyph[c] = glyphs[0].index;
        s->width[c] = SInt16(std::lround(te.x_advance));
    }
    // Also reached when the lookup fails; cairo accepts null here.
    cairo_glyph_free(glyphs);
}
