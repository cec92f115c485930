#include "toolbox/lists.h"

#include "ui_fixture.h"

#include <map>

using namespace uitest;

namespace {

class ListTest : public UITest {
protected:
    WindowPtr w = nullptr;
    ListHandle list = nullptr;
    void SetUp() override
    {
        UITest::SetUp();
        Rect b{100, 100, 400, 500};
        Str255 s;
        P(s, "List");
        w = NewCWindow(nullptr, &b, s, true, documentProc, reinterpret_cast<WindowPtr>(-1), true, 0);
        SetPort(w);
        Drain();
    }
    void TearDown() override
    {
        if (list) LDispose(list);
        UITest::TearDown();
    }
    void Make(SInt16 rows, SInt16 proc = 0)
    {
        Rect view{10, 10, 170, 200};  // 8 rows of 20
        Rect bounds{0, 0, rows, 1};
        list = LNew(&view, &bounds, Point{20, 0}, proc, w, true, false, false, true);
        ASSERT_NE(list, nullptr);
        for (SInt16 r = 0; r < rows; ++r) {
            std::string t = "Row " + std::to_string(r);
            LSetCell(t.data(), SInt16(t.size()), Cell{r, 0}, list);
        }
    }
    // Global point inside row r of the list.
    Point RowPoint(SInt16 r) { return Point{SInt16(100 + 10 + 20 * r + 10), SInt16(100 + 50)}; }
    Boolean ClickRow(SInt16 r, UInt16 mods = 0, uint32_t hostMods = 0)
    {
        Point g = RowPoint(r);
        Click(g.h, g.v, hostMods);
        EventRecord ev;
        do WaitNextEvent(everyEvent, &ev, 0, nullptr);
        while (ev.what != mouseDown && ev.what != nullEvent);
        Point l = ev.where;
        GlobalToLocal(&l);
        return LClick(l, mods, list);
    }
    std::vector<SInt16> Selected()
    {
        std::vector<SInt16> rows;
        Cell c{0, 0};
        while (LGetSelect(true, &c, list)) {
            rows.push_back(c.v);
            c.v = SInt16(c.v + 1);
        }
        return rows;
    }
};

std::map<SInt16, int> gDrawn;
int gInit = 0, gClose = 0;

void RecordingLDEF(SInt16 msg, Boolean, Rect *r, Cell cell, SInt16 offset, SInt16 len, ListHandle l)
{
    if (msg == lInitMsg) ++gInit;
    if (msg == lCloseMsg) ++gClose;
    if (msg != lDrawMsg) return;
    char buf[64];
    SInt16 n = sizeof buf;
    LGetCell(buf, &n, cell, l);
    EXPECT_EQ(n, len);
    EXPECT_EQ(std::string(*(**l).cells + offset, size_t(len)), std::string(buf, size_t(n)));
    ++gDrawn[cell.v];
    EraseRect(r);
}

}  // namespace

TEST_F(ListTest, ClickShiftClickAndDoubleClick)
{
    Make(20);
    (**list).selFlags = lExtendDrag | lUseSense;
    EXPECT_FALSE(ClickRow(2));
    EXPECT_EQ(Selected(), (std::vector<SInt16>{2}));
    EXPECT_FALSE(ClickRow(5, shiftKey, host::kModShift));
    EXPECT_EQ(Selected(), (std::vector<SInt16>{2, 3, 4, 5}));
    // A click selects one row again; the same row clicked again at once is a double click.
    EXPECT_FALSE(ClickRow(4));
    EXPECT_TRUE(ClickRow(4));
    EXPECT_EQ(Selected(), (std::vector<SInt16>{4}));
    EXPECT_EQ(LLastClick(list).v, 4);
    // Command-click adds a row on its own.
    ClickRow(7, cmdKey, host::kModControl);
    EXPECT_EQ(Selected(), (std::vector<SInt16>{4, 7}));
    // Only one: shift does not extend.
    (**list).selFlags = lOnlyOne | lNoRect;
    ClickRow(1, shiftKey, host::kModShift);
    EXPECT_EQ(Selected(), (std::vector<SInt16>{1}));
}

TEST_F(ListTest, RowsCellsSearchAndScrolling)
{
    Make(3);
    EXPECT_EQ(LAddRow(2, 99, list), 3);
    LSetCell("Mar", 3, Cell{3, 0}, list);
    LSetCell("May", 3, Cell{4, 0}, list);
    char buf[8];
    SInt16 n = 2;
    LGetCell(buf, &n, Cell{4, 0}, list);
    EXPECT_EQ(n, 2);  // no more than asked
    Cell c{0, 0};
    EXPECT_TRUE(LSearch("may", 3, nullptr, &c, list));
    EXPECT_EQ(c.v, 4);
    c = Cell{0, 0};
    EXPECT_FALSE(LSearch("Jun", 3, nullptr, &c, list));
    LDelRow(1, 0, list);
    EXPECT_EQ((**list).dataBounds.bottom, 4);
    n = 8;
    LGetCell(buf, &n, Cell{0, 0}, list);
    EXPECT_EQ(std::string(buf, size_t(n)), "Row 1");
    LDelRow(0, 0, list);
    EXPECT_EQ((**list).dataBounds.bottom, 0);
    LAddRow(30, 0, list);
    LSetSelect(true, Cell{25, 0}, list);
    LAutoScroll(list);
    EXPECT_LE((**list).visible.top, 25);
    EXPECT_GT((**list).visible.bottom, 25);
    EXPECT_EQ(GetControlValue((**list).vScroll), (**list).visible.top);
    LScroll(0, -100, list);
    EXPECT_EQ((**list).visible.top, 0);
}

TEST_F(ListTest, RegisteredLdefDrawsEveryVisibleCell)
{
    ASI_CodeResource(1, 'LDEF', 400, &RecordingLDEF);
    gDrawn.clear();
    gInit = gClose = 0;
    Make(12, 400);
    EXPECT_EQ(gInit, 1);
    gDrawn.clear();
    LUpdate(w->visRgn, list);
    for (SInt16 r = 0; r < 8; ++r) EXPECT_GE(gDrawn[r], 1) << r;
    EXPECT_EQ(gDrawn.count(8), 0u);  // below the view
    LDispose(list);
    list = nullptr;
    EXPECT_EQ(gClose, 1);
}

// Cells set while drawing is off reach the definition and the offsets once
// drawing is on again (the handle is brought up to date then, not per cell).
TEST_F(ListTest, CellsSetWithDrawingOffReachTheDefinition)
{
    ASI_CodeResource(1, 'LDEF', 400, &RecordingLDEF);
    Make(12, 400);
    LSetDrawingMode(false, list);
    for (SInt16 r = 0; r < 12; ++r) {
        const std::string t = "Changed row " + std::to_string(r);
        LSetCell(t.data(), SInt16(t.size()), Cell{r, 0}, list);
    }
    SInt16 offset = -1, len = 0;
    LGetCellDataLocation(&offset, &len, Cell{11, 0}, list);
    ASSERT_GE(offset, 0);
    EXPECT_EQ(std::string(*(**list).cells + offset, size_t(len)), "Changed row 11");
    LSetDrawingMode(true, list);
    gDrawn.clear();
    LUpdate(w->visRgn, list);  // RecordingLDEF compares the handle with each cell
    EXPECT_GE(gDrawn[7], 1);
}
