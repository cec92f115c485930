#include "definitions.h"

#include "macroman.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

struct Token {
    enum Kind { Word, String } kind;
    std::string text;  // a string's bytes are already Mac Roman
};

struct Line {
    int number;
    std::vector<Token> tokens;
};

// A mistake in a definition: where and what.
struct Failure {
    std::string message;
};

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits a line into words and strings. A '#' that begins a word starts a
// comment ("STR#" is a word). In a string, UTF-8 text becomes Mac Roman and
// \xNN puts in a byte as it stands.
bool Tokenize(const std::string &line, std::vector<Token> *tokens, std::string *error)
{
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            std::string out;
            std::string pending;  // UTF-8 run not yet converted
            auto flush = [&]() {
                std::string converted;
                if (!Utf8ToMacRoman(pending, &converted, error)) return false;
                out += converted;
                pending.clear();
                return true;
            };
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (d == '\\') {
                    if (i + 1 >= line.size()) {
                        *error = "a string ends with a lone backslash";
                        return false;
                    }
                    char e = line[i + 1];
                    if (e == 'x') {
                        int hi = i + 2 < line.size() ? HexValue(line[i + 2]) : -1;
                        int lo = i + 3 < line.size() ? HexValue(line[i + 3]) : -1;
                        if (hi < 0 || lo < 0) {
                            *error = "\\x needs two hexadecimal digits";
                            return false;
                        }
                        if (!flush()) return false;
                        out += char(hi * 16 + lo);
                        i += 4;
                        continue;
                    }
                    char lit;
                    switch (e) {
                    case 'n': lit = '\n'; break;
                    case 'r': lit = '\r'; break;
                    case 't': lit = '\t'; break;
                    case '"': lit = '"'; break;
                    case '\\': lit = '\\'; break;
                    default: *error = std::string("unknown escape \\") + e; return false;
                    }
                    pending += lit;
                    i += 2;
                    continue;
                }
                pending += d;
                ++i;
            }
            if (!closed) {
                *error = "a string is not closed on its line";
                return false;
            }
            if (!flush()) return false;
            tokens->push_back(Token{Token::String, out});
            continue;
        }
        size_t j = i;
        if (c == '\'') {
            // A quoted type code such as 'STR ' keeps its spaces.
            size_t close = line.find('\'', i + 1);
            if (close == std::string::npos) {
                *error = "a quoted type is not closed";
                return false;
            }
            tokens->push_back(Token{Token::Word, line.substr(i, close - i + 1)});
            i = close + 1;
            continue;
        }
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' && line[j] != '"') ++j;
        tokens->push_back(Token{Token::Word, line.substr(i, j - i)});
        i = j;
    }
    return true;
}

class Body {
public:
    Body(const std::string &path, const std::vector<Line> &lines) : path_(path), lines_(lines) {}

    [[noreturn]] void Fail(int line, const std::string &msg) const
    {
        throw Failure{path_ + ":" + std::to_string(line) + ": " + msg};
    }

    const std::vector<Line> &lines() const { return lines_; }
    const std::string &path() const { return path_; }

private:
    std::string path_;
    std::vector<Line> lines_;
};

// Reads the arguments of one statement, checking each as it is taken.
class Args {
public:
    Args(const Body &body, const Line &line, size_t first) : body_(body), line_(line), at_(first) {}

    bool More() const { return at_ < line_.tokens.size(); }
    int LineNumber() const { return line_.number; }
    [[noreturn]] void Fail(const std::string &msg) const { body_.Fail(line_.number, msg); }

    const Token &Next(const char *what)
    {
        if (!More()) Fail(std::string("missing ") + what);
        return line_.tokens[at_++];
    }

    const Token *Peek() const { return More() ? &line_.tokens[at_] : nullptr; }

    long Number(const char *what, long lo, long hi)
    {
        const Token &t = Next(what);
        if (t.kind != Token::Word) Fail(std::string(what) + " must be a number");
        char *end = nullptr;
        long v = std::strtol(t.text.c_str(), &end, 0);
        if (t.text.empty() || *end != '\0') Fail(std::string(what) + " must be a number, not \"" + t.text + "\"");
        if (v < lo || v > hi)
            Fail(std::string(what) + " " + t.text + " is out of range " + std::to_string(lo) + ".." +
                 std::to_string(hi));
        return v;
    }

    std::string String(const char *what)
    {
        const Token &t = Next(what);
        if (t.kind != Token::String) Fail(std::string(what) + " must be a quoted string");
        return t.text;
    }

    std::string Word(const char *what)
    {
        const Token &t = Next(what);
        if (t.kind != Token::Word) Fail(std::string(what) + " must be a word");
        return t.text;
    }

    void End()
    {
        if (More()) Fail("unexpected \"" + line_.tokens[at_].text + "\"");
    }

private:
    const Body &body_;
    const Line &line_;
    size_t at_;
};

class Writer {
public:
    std::vector<uint8_t> bytes;
    void U8(long v) { bytes.push_back(uint8_t(v)); }
    void U16(long v)
    {
        U8(v >> 8);
        U8(v);
    }
    void U32(long v)
    {
        U16(v >> 16);
        U16(v);
    }
    void PString(const std::string &s, const Args &a)
    {
        if (s.size() > 255) a.Fail("a string is longer than 255 bytes");
        U8(long(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void Rect(Args &a)
    {
        for (const char *what : {"top", "left", "bottom", "right"}) U16(a.Number(what, -32768, 32767));
    }
    void Even()
    {
        if (bytes.size() & 1) U8(0);
    }
};

std::string Lower(std::string s)
{
    for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<uint8_t> ReadFileBytes(const Body &body, int line, const std::string &name)
{
    std::string path = name;
    if (name.empty() || name[0] != '/') {
        size_t slash = body.path().rfind('/');
        path = (slash == std::string::npos ? std::string() : body.path().substr(0, slash + 1)) + name;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) body.Fail(line, "cannot read file \"" + path + "\"");
    std::vector<uint8_t> v((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return v;
}

// Window positions of dialogs and alerts, the word after the title.
long PositionCode(Args &a)
{
    static const std::map<std::string, long> names = {
        {"none", 0x0000},
        {"center-main", 0x280A},
        {"alert-main", 0x300A},
        {"stagger-main", 0x380A},
        {"center-parent", 0xA80A},
        {"alert-parent", 0xB00A},
        {"stagger-parent", 0xB80A},
        {"center-parent-screen", 0x680A},
        {"alert-parent-screen", 0x700A},
        {"stagger-parent-screen", 0x780A},
    };
    const Token &t = a.Next("position");
    auto it = names.find(Lower(t.text));
    if (it != names.end()) return it->second;
    char *end = nullptr;
    long v = std::strtol(t.text.c_str(), &end, 0);
    if (t.kind != Token::Word || *end != '\0' || v < 0 || v > 0xFFFF) a.Fail("unknown position \"" + t.text + "\"");
    return v;
}

void CompileStringList(const Body &body, Writer &w)
{
    std::vector<std::string> items;
    for (const Line &l : body.lines()) {
        Args a(body, l, 0);
        items.push_back(a.String("string"));
        a.End();
    }
    if (items.size() > 32767) body.Fail(body.lines().back().number, "too many strings in one list");
    w.U16(long(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        Args a(body, body.lines()[i], 0);
        w.PString(items[i], a);
    }
}

void CompileString(const Body &body, Writer &w)
{
    if (body.lines().size() != 1)
        body.Fail(body.lines().empty() ? 0 : body.lines()[1].number, "a STR resource holds exactly one string");
    Args a(body, body.lines()[0], 0);
    w.PString(a.String("string"), a);
    a.End();
}

long StyleBits(Args &a)
{
    static const std::map<std::string, long> bits = {
        {"plain", 0},   {"bold", 1},    {"italic", 2},    {"underline", 4},
        {"outline", 8}, {"shadow", 16}, {"condense", 32}, {"extend", 64},
    };
    std::string words = Lower(a.Word("style"));
    long v = 0;
    size_t i = 0;
    while (i <= words.size()) {
        size_t j = words.find('+', i);
        if (j == std::string::npos) j = words.size();
        auto it = bits.find(words.substr(i, j - i));
        if (it == bits.end()) a.Fail("unknown style \"" + words.substr(i, j - i) + "\"");
        v |= it->second;
        i = j + 1;
    }
    return v;
}

// A character argument: a one-character word or string, or a number.
long CharCode(Args &a, const char *what)
{
    const Token &t = a.Next(what);
    if (t.text.size() == 1) return static_cast<unsigned char>(t.text[0]);
    if (t.kind == Token::Word) {
        char *end = nullptr;
        long v = std::strtol(t.text.c_str(), &end, 0);
        if (!t.text.empty() && *end == '\0' && v >= 0 && v <= 255) return v;
    }
    a.Fail(std::string(what) + " must be one character or a number 0..255");
}

void CompileMenu(const Body &body, int16_t id, Writer &w)
{
    std::string title;
    bool haveTitle = false;
    long proc = 0;
    bool menuEnabled = true;
    uint32_t enable = 0;
    Writer items;
    int count = 0;
    for (const Line &l : body.lines()) {
        Args a(body, l, 1);
        std::string key = Lower(l.tokens[0].text);
        if (key == "title") {
            title = a.String("title");
            haveTitle = true;
        } else if (key == "proc") {
            proc = a.Number("proc", -32768, 32767);
        } else if (key == "disabled") {
            menuEnabled = false;
        } else if (key == "item") {
            std::string text = a.String("item text");
            long icon = 0, keyEquiv = 0, mark = 0, style = 0;
            bool enabled = true;
            while (a.More()) {
                std::string opt = Lower(a.Word("item option"));
                if (opt == "key") keyEquiv = CharCode(a, "key");
                else if (opt == "mark") mark = CharCode(a, "mark");
                else if (opt == "icon") icon = a.Number("icon", 0, 255);
                else if (opt == "style") style = StyleBits(a);
                else if (opt == "submenu") {
                    keyEquiv = 0x1B;
                    mark = a.Number("submenu", 0, 255);
                } else if (opt == "disabled") enabled = false;
                else a.Fail("unknown item option \"" + opt + "\"");
            }
            ++count;
            // Items past the 31st have no enable bit and are always enabled.
            if (enabled && count <= 31) enable |= 1u << count;
            items.PString(text, a);
            items.U8(icon);
            items.U8(keyEquiv);
            items.U8(mark);
            items.U8(style);
        } else {
            a.Fail("unknown MENU statement \"" + key + "\"");
        }
        a.End();
    }
    if (!haveTitle) body.Fail(body.lines().empty() ? 0 : body.lines()[0].number, "a MENU needs a title");
    if (menuEnabled) enable |= 1;
    w.U16(id);
    w.U16(0);  // width, worked out when the menu is loaded
    w.U16(0);  // height
    w.U16(proc);
    w.U16(0);
    w.U32(long(enable));
    Args titleArgs(body, body.lines()[0], 0);
    w.PString(title, titleArgs);
    w.bytes.insert(w.bytes.end(), items.bytes.begin(), items.bytes.end());
    w.U8(0);
}

void CompileMenuBar(const Body &body, Writer &w)
{
    std::vector<long> ids;
    for (const Line &l : body.lines()) {
        Args a(body, l, 1);
        if (Lower(l.tokens[0].text) != "menus") a.Fail("unknown MBAR statement \"" + l.tokens[0].text + "\"");
        while (a.More()) ids.push_back(a.Number("menu id", -32768, 32767));
    }
    w.U16(long(ids.size()));
    for (long v : ids) w.U16(v);
}

// Fields of DLOG, ALRT and CNTL: named statements, each at most once.
struct Fields {
    const Body &body;
    std::map<std::string, const Line *> seen;

    Fields(const Body &b, std::initializer_list<const char *> allowed) : body(b)
    {
        for (const Line &l : b.lines()) {
            std::string key = Lower(l.tokens[0].text);
            bool ok = false;
            for (const char *name : allowed) ok = ok || key == name;
            if (!ok) b.Fail(l.number, "unknown statement \"" + l.tokens[0].text + "\"");
            if (seen.count(key)) b.Fail(l.number, "\"" + key + "\" given twice");
            seen[key] = &l;
        }
    }
    const Line *Get(const char *name) const
    {
        auto it = seen.find(name);
        return it == seen.end() ? nullptr : it->second;
    }
    const Line &Need(const char *name) const
    {
        const Line *l = Get(name);
        if (!l) body.Fail(body.lines().empty() ? 0 : body.lines()[0].number, std::string("missing \"") + name + "\"");
        return *l;
    }
    long Number(const char *name, long def, long lo, long hi) const
    {
        const Line *l = Get(name);
        if (!l) return def;
        Args a(body, *l, 1);
        long v = a.Number(name, lo, hi);
        a.End();
        return v;
    }
    void Rect(const char *name, Writer &w) const
    {
        Args a(body, Need(name), 1);
        w.Rect(a);
        a.End();
    }
    bool Flag(const char *on, const char *off, bool def) const
    {
        if (Get(on) && Get(off)) body.Fail(Get(off)->number, std::string("both \"") + on + "\" and \"" + off + "\"");
        const Line *l = Get(on) ? Get(on) : Get(off);
        if (!l) return def;
        Args a(body, *l, 1);
        a.End();
        return Get(on) != nullptr;
    }
    std::string Text(const char *name) const
    {
        const Line *l = Get(name);
        if (!l) return std::string();
        Args a(body, *l, 1);
        std::string s = a.String(name);
        a.End();
        return s;
    }
    long Position() const
    {
        const Line *l = Get("position");
        if (!l) return 0;
        Args a(body, *l, 1);
        long v = PositionCode(a);
        a.End();
        return v;
    }
};

void CompileDialog(const Body &body, Writer &w)
{
    Fields f(body,
             {"bounds", "proc", "visible", "invisible", "goaway", "nogoaway", "refcon", "items", "title", "position"});
    f.Rect("bounds", w);
    w.U16(f.Number("proc", 1, -32768, 32767));
    w.U8(f.Flag("visible", "invisible", true) ? 1 : 0);
    w.U8(0);
    w.U8(f.Flag("goaway", "nogoaway", false) ? 1 : 0);
    w.U8(0);
    w.U32(f.Number("refcon", 0, -2147483647L - 1, 2147483647L));
    Args items(body, f.Need("items"), 1);
    w.U16(items.Number("items", -32768, 32767));
    Args titleArgs(body, f.Need("bounds"), 0);
    w.PString(f.Text("title"), titleArgs);
    w.Even();
    w.U16(f.Position());
}

void CompileAlert(const Body &body, Writer &w)
{
    Fields f(body, {"bounds", "items", "stages", "position"});
    f.Rect("bounds", w);
    Args items(body, f.Need("items"), 1);
    w.U16(items.Number("items", -32768, 32767));
    w.U16(f.Number("stages", 0x7777, 0, 0xFFFF));
    w.U16(f.Position());
}

void CompileControl(const Body &body, Writer &w)
{
    Fields f(body, {"bounds", "value", "visible", "invisible", "max", "min", "proc", "refcon", "title"});
    f.Rect("bounds", w);
    w.U16(f.Number("value", 0, -32768, 32767));
    w.U8(f.Flag("visible", "invisible", true) ? 1 : 0);
    w.U8(0);
    w.U16(f.Number("max", 1, -32768, 32767));
    w.U16(f.Number("min", 0, -32768, 32767));
    w.U16(f.Number("proc", 0, -32768, 32767));
    w.U32(f.Number("refcon", 0, -2147483647L - 1, 2147483647L));
    Args titleArgs(body, f.Need("bounds"), 0);
    w.PString(f.Text("title"), titleArgs);
}

void CompileItemList(const Body &body, Writer &w)
{
    static const std::map<std::string, int> kinds = {
        {"user", 0},   {"button", 4}, {"checkbox", 5}, {"radio", 6},    {"control", 7},
        {"static", 8}, {"edit", 16},  {"icon", 32},    {"picture", 64},
    };
    if (body.lines().empty()) body.Fail(0, "a DITL needs at least one item");
    if (body.lines().size() > 32767) body.Fail(body.lines().back().number, "too many items");
    w.U16(long(body.lines().size()) - 1);
    for (const Line &l : body.lines()) {
        auto it = kinds.find(Lower(l.tokens[0].text));
        Args a(body, l, 1);
        if (it == kinds.end()) a.Fail("unknown item kind \"" + l.tokens[0].text + "\"");
        int kind = it->second;
        w.U32(0);  // handle or procedure, filled in at run time
        w.Rect(a);
        Writer data;
        if (kind == 0) {
            // no data
        } else if (kind == 7 || kind == 32 || kind == 64) {
            data.U16(a.Number("resource id", -32768, 32767));
        } else {
            std::string text = a.More() && a.Peek()->kind == Token::String ? a.String("text") : std::string();
            data.bytes.assign(text.begin(), text.end());
            if (text.size() > 255) a.Fail("item text longer than 255 bytes");
        }
        if (a.More()) {
            if (Lower(a.Word("item option")) != "disabled") a.Fail("the only item option is \"disabled\"");
            kind |= 0x80;
        }
        a.End();
        w.U8(kind);
        w.U8(long(data.bytes.size()));
        w.bytes.insert(w.bytes.end(), data.bytes.begin(), data.bytes.end());
        w.Even();
    }
}

void CompileCursor(const Body &body, Writer &w)
{
    uint16_t data[16] = {}, mask[16] = {};
    long hv = 0, hh = 0;
    bool haveHot = false;
    int rows = 0;
    for (const Line &l : body.lines()) {
        Args a(body, l, 1);
        std::string key = Lower(l.tokens[0].text);
        if (key == "hotspot") {
            hv = a.Number("hotspot v", 0, 15);
            hh = a.Number("hotspot h", 0, 15);
            haveHot = true;
        } else if (key == "row") {
            const Token &t = a.Next("row");
            if (rows == 16) a.Fail("a cursor has 16 rows");
            if (t.text.size() != 16) a.Fail("a cursor row has 16 characters");
            for (int x = 0; x < 16; ++x) {
                uint16_t bit = uint16_t(0x8000u >> x);
                switch (t.text[size_t(x)]) {
                case 'X':
                    data[rows] |= bit;
                    mask[rows] |= bit;
                    break;                           // black
                case 'o': mask[rows] |= bit; break;  // white
                case '.': break;                     // see-through
                case '*': data[rows] |= bit; break;  // inverts what lies below
                default: a.Fail("cursor rows use X (black), o (white), . (clear) and * (invert)");
                }
            }
            ++rows;
        } else {
            a.Fail("unknown CURS statement \"" + key + "\"");
        }
        a.End();
    }
    if (rows != 16 || !haveHot)
        body.Fail(body.lines().empty() ? 0 : body.lines()[0].number, "a cursor needs a hotspot and 16 rows");
    for (uint16_t v : data) w.U16(v);
    for (uint16_t v : mask) w.U16(v);
    w.U16(hv);
    w.U16(hh);
}

// Any other type, and PICT: bytes from files, hexadecimal, text and numbers.
void CompileRaw(const Body &body, Writer &w)
{
    for (const Line &l : body.lines()) {
        Args a(body, l, 1);
        std::string key = Lower(l.tokens[0].text);
        if (key == "file") {
            std::vector<uint8_t> v = ReadFileBytes(body, l.number, a.String("file name"));
            w.bytes.insert(w.bytes.end(), v.begin(), v.end());
        } else if (key == "hex") {
            std::string digits;
            while (a.More()) digits += a.Word("hexadecimal digits");
            if (digits.size() % 2) a.Fail("hexadecimal bytes need an even number of digits");
            for (size_t i = 0; i < digits.size(); i += 2) {
                int hi = HexValue(digits[i]), lo = HexValue(digits[i + 1]);
                if (hi < 0 || lo < 0) a.Fail("not a hexadecimal digit in \"" + digits + "\"");
                w.U8(hi * 16 + lo);
            }
        } else if (key == "text") {
            std::string s = a.String("text");
            w.bytes.insert(w.bytes.end(), s.begin(), s.end());
        } else if (key == "pstring") {
            w.PString(a.String("pstring"), a);
        } else if (key == "byte") {
            while (a.More()) w.U8(a.Number("byte", -128, 255));
        } else if (key == "word") {
            while (a.More()) w.U16(a.Number("word", -32768, 65535));
        } else if (key == "long") {
            while (a.More()) w.U32(a.Number("long", -2147483647L - 1, 4294967295L));
        } else {
            a.Fail("unknown statement \"" + key + "\" (file, hex, text, pstring, byte, word, long)");
        }
        a.End();
    }
}

uint32_t ParseType(const Body &body, int line, const std::string &word)
{
    std::string t = word;
    if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') t = t.substr(1, t.size() - 2);
    if (t.empty() || t.size() > 4) body.Fail(line, "a resource type has one to four characters: \"" + word + "\"");
    while (t.size() < 4) t += ' ';
    uint32_t v = 0;
    for (char c : t) v = (v << 8) | static_cast<unsigned char>(c);
    return v;
}

constexpr uint32_t Code(const char (&s)[5])
{
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
           uint32_t(uint8_t(s[3]));
}

Resource CompileOne(const Body &body, const Line &head)
{
    Args a(body, head, 0);
    Resource r{};
    r.type = ParseType(body, head.number, a.Word("resource type"));
    r.id = int16_t(a.Number("resource id", -32768, 32767));
    r.where = body.path() + ":" + std::to_string(head.number);
    if (a.More() && a.Peek()->kind == Token::String) {
        r.name = a.String("name");
        r.hasName = true;
        if (r.name.size() > 255) a.Fail("a resource name is longer than 255 bytes");
    }
    static const std::map<std::string, uint8_t> attrs = {
        {"sysheap", 64}, {"purgeable", 32}, {"locked", 16}, {"protected", 8}, {"preload", 4},
    };
    while (a.More()) {
        std::string word = Lower(a.Word("attribute"));
        auto it = attrs.find(word);
        if (it == attrs.end()) a.Fail("unknown attribute \"" + word + "\"");
        r.attrs |= it->second;
    }
    for (const Line &l : body.lines())
        if (l.tokens[0].kind != Token::Word && r.type != Code("STR#") && r.type != Code("STR "))
            body.Fail(l.number, "a statement begins with a word");

    Writer w;
    switch (r.type) {
    case Code("STR#"): CompileStringList(body, w); break;
    case Code("STR "): CompileString(body, w); break;
    case Code("MENU"): CompileMenu(body, r.id, w); break;
    case Code("MBAR"): CompileMenuBar(body, w); break;
    case Code("DLOG"): CompileDialog(body, w); break;
    case Code("ALRT"): CompileAlert(body, w); break;
    case Code("DITL"): CompileItemList(body, w); break;
    case Code("CNTL"): CompileControl(body, w); break;
    case Code("CURS"): CompileCursor(body, w); break;
    default: CompileRaw(body, w); break;
    }
    r.data = std::move(w.bytes);
    return r;
}

}  // namespace

bool CompileDefinitions(const std::string &text, const std::string &path, std::vector<Resource> *out,
                        std::string *error)
{
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        Line l{number, {}};
        std::string msg;
        if (!Tokenize(raw, &l.tokens, &msg)) {
            *error = path + ":" + std::to_string(number) + ": " + msg;
            return false;
        }
        if (!l.tokens.empty()) lines.push_back(std::move(l));
    }
    try {
        size_t i = 0;
        while (i < lines.size()) {
            const Line &head = lines[i];
            size_t j = i + 1;
            while (j < lines.size() && !(lines[j].tokens.size() == 1 && lines[j].tokens[0].kind == Token::Word &&
                                         lines[j].tokens[0].text == "end"))
                ++j;
            if (j == lines.size())
                throw Failure{path + ":" + std::to_string(head.number) + ": resource has no \"end\""};
            Body body(path, std::vector<Line>(lines.begin() + long(i) + 1, lines.begin() + long(j)));
            out->push_back(CompileOne(body, head));
            i = j + 1;
        }
    } catch (const Failure &f) {
        *error = f.message;
        return false;
    }
    return true;
}

bool CompileDefinitionFile(const std::string &path, std::vector<Resource> *out, std::string *error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return CompileDefinitions(ss.str(), path, out, error);
}
