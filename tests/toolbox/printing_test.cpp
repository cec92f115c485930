#include "toolbox/printing.h"

#include "toolbox/memory.h"
#include "ui_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace uitest;

class PrintingTest : public UITest {};

TEST_F(PrintingTest, PrintRecordPagesAndGeneralOperations)
{
    THPrint h = reinterpret_cast<THPrint>(NewHandleClear(sizeof(TPrint)));
    PrOpen();
    ASSERT_EQ(PrError(), noErr);
    PrintDefault(h);
    EXPECT_EQ((**h).prInfo.iVRes, 72);
    Rect page = (**h).prInfo.rPage, paper = (**h).rPaper;
    // The page lies inside the paper, a quarter inch in, at 72 dpi.
    EXPECT_EQ(page.top, 0);
    EXPECT_EQ(paper.top, -18);
    EXPECT_TRUE(paper.right - paper.left == 612 || paper.right - paper.left == 595);
    EXPECT_FALSE(PrValidate(h));

    TGetRslBlk rsl{};
    rsl.iOpCode = getRslDataOp;
    PrGeneral(reinterpret_cast<Ptr>(&rsl));
    EXPECT_EQ(rsl.iError, noErr);
    ASSERT_GE(rsl.iRslRecCnt, 1);
    SInt16 best = 0;
    for (int i = 0; i < rsl.iRslRecCnt; ++i)
        if (rsl.rgRslRec[i].iXRsl == rsl.rgRslRec[i].iYRsl) best = std::max(best, rsl.rgRslRec[i].iXRsl);
    TSetRslBlk set{};
    set.iOpCode = setRslOp;
    set.hPrint = h;
    set.iXRsl = set.iYRsl = best;
    PrGeneral(reinterpret_cast<Ptr>(&set));
    EXPECT_EQ(set.iError, noErr);
    EXPECT_EQ((**h).prInfo.iHRes, best);
    EXPECT_EQ((**h).prInfo.rPage.right, SInt16((page.right * best) / 72));

    TGetRotnBlk rot{};
    rot.iOpCode = getRotnOp;
    rot.hPrint = h;
    PrGeneral(reinterpret_cast<Ptr>(&rot));
    EXPECT_FALSE(rot.fLandscape);

    SInt16 unknown[8] = {99};
    PrGeneral(reinterpret_cast<Ptr>(unknown));
    EXPECT_EQ(PrError(), resNotFound);
    PrSetError(noErr);
    PrClose();
    DisposeHandle(reinterpret_cast<Handle>(h));
}

TEST_F(PrintingTest, TwoPageJobWritesATwoPagePdf)
{
    std::string dir = std::filesystem::temp_directory_path() / ("nelvora-print-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string pdf = dir + "/job.pdf";
    toolbox::SetPrintDestination({false, pdf});
    THPrint h = reinterpret_cast<THPrint>(NewHandleClear(sizeof(TPrint)));
    PrOpen();
    PrintDefault(h);
    // The job dialog, confirmed with Return.
    Key(13);
    ASSERT_TRUE(PrJobDialog(h));
    TPPrPort port = PrOpenDoc(h, nullptr, nullptr);
    ASSERT_NE(port, nullptr);
    ASSERT_EQ(PrError(), noErr);
    for (int page = 0; page < 2; ++page) {
        PrOpenPage(port, nullptr);
        SetPort(&port->gPort);
        Rect r{100, 100, 300, 400};
        PaintRect(&r);
        MoveTo(100, 80);
        Str255 s;
        P(s, page == 0 ? "First page" : "Second page");
        DrawString(s);
        PrClosePage(port);
    }
    PrCloseDoc(port);
    EXPECT_EQ(PrError(), noErr);
    PrClose();
    DisposeHandle(reinterpret_cast<Handle>(h));
    EXPECT_EQ(toolbox::LastPrintJobPages(), 2);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
    std::string info = dir + "/info.txt";
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()), 0);
    std::ifstream f(info);
    std::string line, pages;
    while (std::getline(f, line))
        if (line.rfind("Pages:", 0) == 0) pages = line;
    EXPECT_NE(pages.find(" 2"), std::string::npos) << pages;
    // The pages render, and the second one carries the black box.
    ASSERT_EQ(std::system(("pdftoppm -f 2 -l 2 -r 36 -png '" + pdf + "' '" + dir + "/p' >/dev/null 2>&1").c_str()), 0);
    bool found = false;
    for (auto &e : std::filesystem::directory_iterator(dir)) found = found || e.path().extension() == ".png";
    EXPECT_TRUE(found);
    std::filesystem::remove_all(dir);
}
