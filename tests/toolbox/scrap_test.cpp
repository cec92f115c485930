#include "toolbox/scrap.h"

#include "toolbox/memory.h"
#include "ui_fixture.h"

TEST(Scrap, TextConvertsBetweenMacRomanAndUtf8)
{
    struct Case {
        std::string mac, utf8;
    } cases[] = {
        {"plain", "plain"},
        {"a\rb\r", "a\nb\n"},
        {std::string("12\xA1 5'"), "12\xC2\xB0 5'"},  // the degree sign
        {std::string("\xD2quoted\xD3"), "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {std::string("\xA5"), "\xE2\x80\xA2"},  // bullet
    };
    for (const Case &c : cases) {
        EXPECT_EQ(toolbox::MacRomanToUtf8(c.mac), c.utf8);
        EXPECT_EQ(toolbox::Utf8ToMacRoman(c.utf8), c.mac);
    }
    EXPECT_EQ(toolbox::Utf8ToMacRoman("a\r\nb"), "a\rb");
    EXPECT_EQ(toolbox::Utf8ToMacRoman("\xE4\xB8\xAD"), "?");  // not in Mac Roman
    EXPECT_EQ(toolbox::Utf8ToMacRoman("\xFF"), "?");          // not UTF-8 at all
}

TEST(Scrap, ItemsByTypeAndTheHostClipboard)
{
    uitest::Screen();
    ZeroScrap();
    const char text[] = "Vega\rAltair";
    EXPECT_EQ(PutScrap(11, 'TEXT', text), noErr);
    EXPECT_EQ(PutScrap(3, 'PICT', "abc"), noErr);
    Handle h = NewHandle(0);
    SInt32 offset = -1;
    EXPECT_EQ(GetScrap(h, 'TEXT', &offset), 11);
    EXPECT_EQ(std::string(*h, 11), "Vega\rAltair");
    EXPECT_EQ(GetScrap(nullptr, 'PICT', &offset), 3);
    EXPECT_EQ(GetScrap(h, 'styl', &offset), noTypeErr);
    std::string outside;
    ASSERT_TRUE(uitest::Screen().GetClipboardText(outside));
    EXPECT_EQ(outside, "Vega\nAltair");
    // Text another program put on the clipboard replaces the scrap.
    uitest::Screen().SetClipboardText("Deneb\n");
    EXPECT_EQ(GetScrap(h, 'TEXT', &offset), 6);
    EXPECT_EQ(std::string(*h, 6), "Deneb\r");
    EXPECT_EQ(GetScrap(nullptr, 'PICT', &offset), noTypeErr);
    DisposeHandle(h);
}
