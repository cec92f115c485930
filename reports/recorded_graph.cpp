#include "reports/recorded_graph.h"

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

namespace {

void ScaleFrame(Rect &r, double f)
{
    r.right = SInt16(r.left + (r.right - r.left) * f);
    r.bottom = SInt16(r.top + (r.bottom - r.top) * f);
}

}  // namespace

bool FitPrintFrame(Rect &frame, const Rect &page, double grow, int steps, double shrink)
{
    const SInt32 width = page.right - page.left, height = page.bottom - page.top;
    for (int k = 0; k < steps; ++k) {
        ScaleFrame(frame, grow);
        if (frame.right - frame.left > width || frame.bottom - frame.top > height) {
            ScaleFrame(frame, shrink);
            return true;
        }
    }
    return false;
}

void DrawPictureOnPage(GrafPtr port, PicHandle picture, const Rect &frame)
{
    if (!port || !picture) return;
    SetPort(port);
    ClipRect(&frame);
    DrawPicture(picture, &frame);
    ClipRect(&port->portRect);
}
