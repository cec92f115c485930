#include "toolbox/textedit.h"

#include "toolbox/memory.h"
#include "toolbox/scrap.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

std::vector<SInt32> Break(const std::string &text, SInt32 width)
{
    // Every character 10 pixels wide.
    return toolbox::BreakLines(reinterpret_cast<const unsigned char *>(text.data()), SInt32(text.size()), width,
                               [](const unsigned char *, SInt32 n) { return n * 10; });
}

std::string Text(TEHandle te)
{
    Handle h = TEGetText(te);
    return std::string(*h, size_t(GetHandleSize(h)));
}

}  // namespace

TEST(TextEditLayout, WordsWrapAtSpacesAndReturnsBreakLines)
{
    struct Case {
        const char *text;
        SInt32 width;
        std::vector<SInt32> starts;
    } cases[] = {
        {"", 100, {0}},
        {"short", 100, {0, 5}},
        {"the quick brown fox", 100, {0, 10, 19}},  // "the quick ", "brown fox"
        {"the quick brown fox", 80, {0, 4, 10, 16, 19}},
        {"abcdefghijklmnop", 50, {0, 5, 10, 15, 16}},  // no space: cut where it must
        {"a\rb", 100, {0, 2, 3}},
        {"a\r", 100, {0, 2, 2}},           // an empty last line after a final CR
        {"word    next", 60, {0, 8, 12}},  // spaces hang at the line's end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Break(c.text, c.width), c.starts);
    }
}

class TextEditTest : public UITest {};

TEST_F(TextEditTest, TypingSelectionAndTheScrap)
{
    Rect b{100, 100, 300, 400};
    Str255 t;
    P(t, "Edit");
    WindowPtr w = NewCWindow(nullptr, &b, t, true, documentProc, reinterpret_cast<WindowPtr>(-1), true, 0);
    SetPort(w);
    Rect r{10, 10, 30, 250};
    TEHandle te = TENew(&r, &r);
    ASSERT_NE(te, nullptr);
    TEActivate(te);
    for (char c : std::string("Sirus")) TEKey(c, te);
    EXPECT_EQ(Text(te), "Sirus");
    TEKey(28, te);  // left, then insert the missing letter
    TEKey(28, te);
    TEKey('i', te);
    EXPECT_EQ(Text(te), "Sirius");
    TEKey(8, te);
    TEKey(8, te);
    EXPECT_EQ(Text(te), "Sius");
    TESetSelect(0, 4, te);
    TECopy(te);
    TESetSelect(4, 4, te);
    TEKey(' ', te);
    TEPaste(te);
    EXPECT_EQ(Text(te), "Sius Sius");
    TESetSelect(1, 3, te);
    TECut(te);
    EXPECT_EQ(Text(te), "Ss Sius");
    EXPECT_EQ((**te).selStart, 1);
    EXPECT_EQ((**te).selEnd, 1);
    Handle h = NewHandle(0);
    SInt32 off;
    EXPECT_EQ(GetScrap(h, 'TEXT', &off), 2);
    EXPECT_EQ(std::string(*h, 2), "iu");
    DisposeHandle(h);
    // A click puts the caret where it lands; a click past the end goes to the end.
    Point far{20, 240};
    EXPECT_EQ(TEGetOffset(far, te), 7);
    Point start{20, 10};
    EXPECT_EQ(TEGetOffset(start, te), 0);
    TESetText("x", 1, te);
    EXPECT_EQ(Text(te), "x");
    EXPECT_EQ((**te).teLength, 1);
    TEDispose(te);
    DisposeWindow(w);
}
