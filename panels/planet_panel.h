// The Planet Panel (floating panel 5): a table of the solar-system objects
// on five pages (planets, comets, asteroids, satellites, spacecraft) with a
// row of switches per object: shown, tracked, name, symbol, orbit, path,
// trail and trail clearing. The bodies' switches belong to the front chart's
// target record, the orbit objects' to the orbit table.
#pragma once

#include "toolbox/quickdraw.h"

void CreatePlanetPanel();
// -1 (the zoom box) toggles the expanded size; 0 re-applies the saved one.
void ZoomPlanetPanel(SInt16 code);
void DrawPlanetPanel();
void PlanetPanelClick(Point local);
void UpdatePlanetPanelScroll();
// Reads and pins the page word, selects its tab, refits the scroll bar and
// has the panel redrawn (after a settings document or a front-chart change).
void SyncPlanetPage();
void InvalPlanetPanel();
void InvalPlanetPanelList();
// Switches on layer bits of the front chart (the labels layer starting from
// no labels when it was off) and keeps the Display Panel in step.
void EnableChartLayer(UInt32 mask);

// ---- the panel's rules, for the click map and the tests ----

enum : SInt16 {
    kPlanetPagePlanets = 1,
    kPlanetPageComets,
    kPlanetPageAsteroids,
    kPlanetPageSatellites,
    kPlanetPageSpacecraft,
};

// Columns of a row and of the head: the name cell (the head's page button),
// the lock, the five switches and the clear-trail cell.
enum : SInt16 {
    kPlanetColumnName = 0,
    kPlanetColumnLock,
    kPlanetColumnLabel,
    kPlanetColumnSymbol,
    kPlanetColumnOrbit,
    kPlanetColumnPath,
    kPlanetColumnTrail,
    kPlanetColumnClear,
    kPlanetColumns,
};

enum : UInt32 {
    kPlanetShown = 0x1,
    kPlanetSymbol = 0x2,
    kPlanetLabel = 0x4,
    kPlanetTrail = 0x10,
    kPlanetPath = 0x20,
    kPlanetOrbit = 0x40,
    kPlanetClearMark = 0x80,
};

// The page word of the document settings, pinned to 1..5 (1 otherwise).
SInt16 PinPlanetPage(SInt32 word);
SInt16 PlanetPanelPage();
// The orbit types listed on a page (0 for the Planets page).
int PlanetPageTypeMask(SInt16 page);
int PlanetPageRowCount(SInt16 page);
// The body (Planets page) or orbit record of a row; -1 past the last row.
int PlanetPageRowObject(SInt16 page, int row);
// The bit a column switches (0 for the lock and clear-trail columns).
UInt32 PlanetColumnBit(SInt16 column);
// Whether a column's switch applies to an object of the page.
bool PlanetSwitchApplies(SInt16 page, int object, SInt16 column);
// The scroll bar's maximum for so many rows in a window so high.
SInt16 PlanetScrollMaximum(int rows, SInt16 windowHeight);

Rect PlanetCellRect(int visibleRow, SInt16 column);
Rect PlanetHeadRect(SInt16 column);

struct CPlanetPanelHit {
    enum Area : SInt16 { kNone, kTabs, kHead, kRow, kScroll } area = kNone;
    SInt16 column = -1;
    int row = -1;  // the row of the page (the scroll value added)
};
// What a click at a point hits on a page scrolled by `scroll` rows, in a
// window `height` pixels high.
CPlanetPanelHit PlanetPanelHitAt(Point p, SInt16 page, int scroll, SInt16 height);

// A row's switch word and one of its bits (bodies: the front chart's).
UInt32 PlanetRowWord(SInt16 page, int object);
void SetPlanetRowBit(SInt16 page, int object, UInt32 bit, bool on);
// A head button's single click: the bit set on every row when a row that it
// applies to lacks it, else cleared on every row. Returns whether it was set.
bool TogglePlanetColumn(SInt16 page, SInt16 column);
