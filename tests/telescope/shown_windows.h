// The windows the telescope works with, made for a test: a chart in a chart
// slot (with a window in front when asked), and the Telescope panel shown.
#pragma once

#include <memory>

#include "chart/chart_object.h"
#include "shell/preferences.h"
#include "shell/tool_windows.h"
#include "shell/window_kinds.h"
#include "tests/chart/chart_fixture.h"
#include "toolbox/windows.h"

struct RegisteredChart {
    std::unique_ptr<TestChart> tc = MakeTestChart();
    WindowPtr window = nullptr;

    explicit RegisteredChart(bool inFront)
    {
        if (inFront) {
            Rect b{80, 40, 560, 680};
            const unsigned char title[] = "\x09Sky Chart";
            window =
                NewCWindow(nullptr, &b, title, true, documentProc, reinterpret_cast<WindowPtr>(-1), true, REFCON_CHART);
            tc->chart.window = window;
        }
        RegisterChart(&tc->chart);
    }
    ~RegisteredChart()
    {
        UnregisterChart(&tc->chart);
        if (window) DisposeWindow(window);
    }
    RegisteredChart(const RegisteredChart &) = delete;
    RegisteredChart &operator=(const RegisteredChart &) = delete;

    CSkyChart &chart() { return tc->chart; }
};

// Panel 9's window, marked shown in the document settings.
struct ShownTelescopePanel {
    static constexpr SInt16 kFlags = SInt16(kDocPanelFlags + 4 * 8);
    WindowPtr window = nullptr;
    SInt32 savedFlags = DocumentSettingWord(kFlags);

    ShownTelescopePanel()
    {
        Rect b{72, 300, 338, 554};
        const unsigned char title[] = "\x09Telescope";
        window = NewCWindow(nullptr, &b, title, true, noGrowDocProc, reinterpret_cast<WindowPtr>(-1), false, 0);
        gTelescopePanel = window;
        SetPanelWindow(9, window);
        SetDocumentSettingWord(kFlags, savedFlags | kPanelShown);
    }
    ~ShownTelescopePanel()
    {
        SetDocumentSettingWord(kFlags, savedFlags);
        SetPanelWindow(9, nullptr);
        gTelescopePanel = nullptr;
        DisposeWindow(window);
    }
    ShownTelescopePanel(const ShownTelescopePanel &) = delete;
    ShownTelescopePanel &operator=(const ShownTelescopePanel &) = delete;
};
