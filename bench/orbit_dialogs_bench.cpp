// The orbit dialogs at their largest: a 1,000-set two-line element file
// (made here) imported into the orbit table up to its free records (goal:
// under 50 ms), and the comets and asteroids dialog's catalogue list filled
// with a group of 6,400 asteroids (goal: the dialog open under 100 ms).
#include "engine/orbit_table.h"
#include "engine/two_line_elements.h"
#include "host/headless_display.h"
#include "panels/current_objects_dialog.h"
#include "toolbox/devices.h"
#include "toolbox/dialogs.h"
#include "toolbox/menus.h"
#include "toolbox/qdglobals.h"
#include "toolbox/resources.h"
#include "toolbox/textedit.h"
#include "toolbox/windows.h"
#include "toolkit/dialoglist.h"
#include "toolkit/dialogutils.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Appends the check digit in column 69 of an element line: the digits in the first 68 columns are
// summed, a minus counts as 1 and everything else as 0, and the last digit of the sum is kept. The
// first line made for k = 0 sums to 122, so it ends in 2. The line must have at least 68
// characters.
std::string WithChecksum(std::string line)
{
    int sum = 0;
    for (size_t i = 0; i < 68; ++i) sum += line[i] >= '0' && line[i] <= '9' ? line[i] - '0' : line[i] == '-' ? 1 : 0;
    return line + char('0' + sum % 10);
}

// Each set is a name line and two element lines that share a catalogue number, 10000 to 10999, so
// no two sets have the same one.
std::string ThousandSets()
{
    std::string text;
    char l1[80], l2[80];
    for (int k = 0; k < 1000; ++k) {
        std::snprintf(l1, sizeof l1, "1 %05dU 98067A   26351.25000000  .00016717  00000-0  30306-3 0  999", 10000 + k);
        // The fixed width of %8.4f holds 0.0000 to 359.0000 in the same eight columns, which keeps
        // the line at the 68 characters the checksum reads.
        std::snprintf(l2, sizeof l2, "2 %05d  51.6400 %8.4f 0006703  69.9862  25.2906 15.50377579 4999", 10000 + k,
                      double(k % 360));
        text += "SAT " + std::to_string(k) + "\n" + WithChecksum(l1) + "\n" + WithChecksum(l2) + "\n";
    }
    return text;
}

void BM_ImportThousandElementSets(benchmark::State &state)
{
    const std::string text = ThousandSets();
    for (auto _ : state) {
        // Emptied on every pass, or later imports would find the records already taken by the
        // first.
        ClearOrbitTable();
        const CTwoLineImport r = ImportTwoLineElementText(text.data(), text.size());
        benchmark::DoNotOptimize(r.added);
    }
}
BENCHMARK(BM_ImportThousandElementSets)->Unit(benchmark::kMillisecond);

// 6,400 main-belt asteroids in a table made here.
std::vector<uint8_t> ManyAsteroids()
{
    std::vector<uint8_t> bytes(6400 * ASTEROID_ELEMENT_RECORD_SIZE);
    for (int k = 0; k < 6400; ++k) {
        // A fresh record each time, so the fields not set below are alike in all of them.
        CAsteroidElementRecord a{};
        std::snprintf(a.name, sizeof a.name, "Asteroid %d", k);
        a.number = int16_t(k + 1);
        a.a = 25000000 + k * 100;
        a.e = 10000000;
        a.incl = 5000000;
        a.diameter = 1500;  // 150 km: all of them in "Largest Asteroids"
        EncodeAsteroidElementRecord(a, bytes.data() + size_t(k) * ASTEROID_ELEMENT_RECORD_SIZE);
    }
    return bytes;
}

void BM_CatalogueListOfSixThousandAsteroids(benchmark::State &state)
{
    // The library may call this function several times while it settles the iteration count; the
    // static initializer sets up the display and the toolbox just once per process.
    static host::HeadlessDisplay *display = [] {
        auto *d = new host::HeadlessDisplay(1280, 900);
        SetHostDisplay(d);
        InitGraf(&qd.thePort);
        InitWindows();
        InitMenus();
        TEInit();
        InitDialogs(nullptr);
        const char *dir = std::getenv("NELVORA_DATA_DIR");
        const std::string data = dir ? dir : NELVORA_BINARY_DIR "/data";
        OpenResFilePath((data + "/Nelvora.RSR").c_str());
        return d;
    }();
    (void)display;
    const std::vector<uint8_t> table = ManyAsteroids();
    SetAsteroidElementTable(table.data(), table.size());
    DialogPtr d = GetNewDialog(710, nullptr, reinterpret_cast<WindowPtr>(-1));
    if (!d) {
        state.SkipWithError("DLOG 710 is not in the resource file");
        return;
    }
    // Drawing goes to the current port, so the dialog's window has to be made current before the
    // list is drawn.
    SetPort(GetDialogWindow(d));
    Rect r;
    GetDialogItemRect(d, 11, &r);
    std::vector<int> records;
    for (auto _ : state) {
        // Created and disposed within the pass, so the time covers building, filling and drawing
        // the list, but not opening the dialog.
        CDialogList *list = ListCreate(d, &r, kListDefinitionID, 10, 22, 11);
        benchmark::DoNotOptimize(FillCatalogueGroupList(list, 2, records));
        ListUpdate(list);
        ListDispose(list);
    }
    state.counters["rows"] = double(records.size());
    DisposeDialog(d);
    // Detaches the table before the local vector behind it is destroyed.
    SetAsteroidElementTable(nullptr, 0);
}
BENCHMARK(BM_CatalogueListOfSixThousandAsteroids)->Unit(benchmark::kMillisecond);

}  // namespace
