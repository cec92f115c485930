#include "reports/recorded_graph.h"

#include "toolkit/bevelbuttons.h"
#include "toolkit/textdrawing.h"

void DropRecordedGraph(CRecordedGraph &g)
{
    if (g.picture) KillPicture(g.picture);
    g.picture = nullptr;
}

bool ReplayRecordedGraph(CRecordedGraph &g, const Rect &graph, const Rect &port)
{
    if (g.picture && !EqualRect(&g.frame, &graph)) DropRecordedGraph(g);
    if (!g.picture) return false;
    ClipRect(&graph);
    DrawPicture(g.picture, &graph);
    ClipRect(&port);
    return true;
}

void BeginRecordedGraph(CRecordedGraph &g, const Rect &graph)
{
    DropRecordedGraph(g);
    g.picture = OpenPicture(&graph);
    g.frame = graph;
}

void EndRecordedGraph(CRecordedGraph &g)
{
    if (g.picture) ClosePicture();
}

void DrawReportPopUp(const Rect &r, const char *text, SInt16 textLeft)
{
    DrawPopUpButton(&r, 2, 0);
    TextFont(systemFont);
    TextSize(12);
    TextFace(0);
    DrawCStringAt(SInt16(r.left + textLeft), SInt16(r.top + 14), text);
}
