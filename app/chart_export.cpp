#include "app/chart_export.h"

#include "chart/chart_object.h"
#include "chart/render.h"
#include "toolbox/files.h"
#include "toolbox/image_file.h"
#include "toolbox/standard_file.h"
#include "toolkit/alerts.h"

#include <cstring>

OSErr WriteChartPicture(CSkyChart &chart, const std::string &path, SInt16 kind)
{
    if (!chart.offscreen) return paramErr;
    RenderChartOffscreen(chart);
    return toolbox::WriteWorldImage(static_cast<GWorldPtr>(chart.offscreen), chart.chartRect, path,
                                    kind == 1 ? toolbox::ImageFileKind::png : toolbox::ImageFileKind::pdf);
}

void SaveChartAsMetafile(SInt16 kind)
{
    CSkyChart *front = GetFrontChart();
    if (!front) return;
    const char *prompt = kind == 1 ? "Save Sky Chart as PNG Image:" : "Save Sky Chart as PDF File:";
    const char *name = kind == 1 ? "Untitled.png" : "Untitled.pdf";
    Str255 p, n;
    p[0] = UInt8(std::strlen(prompt));
    std::memcpy(p + 1, prompt, p[0]);
    n[0] = UInt8(std::strlen(name));
    std::memcpy(n + 1, name, n[0]);
    StandardFileReply reply{};
    StandardPutFile(p, n, &reply);
    if (!reply.sfGood) return;
    std::string path;
    if (FSSpecToHostPath(&reply.sfFile, &path) != noErr || WriteChartPicture(*front, path, kind) != noErr) {
        const char *message = "The sky chart picture could not be written.";
        Str255 t;
        t[0] = UInt8(std::strlen(message));
        std::memcpy(t + 1, message, t[0]);
        ErrorAlertText(t);
    }
}
