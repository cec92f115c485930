// The label switches of a chart's options: clearing them all, the counts the
// Labels menu reads, and what each Labels menu item does to the option words.
// Redrawing the charts and the Display Panel is the caller's part.
#pragma once

#include <array>
#include <cstdint>

#include "chart/chart_options.h"


// Labels submenu (MENU 216) items.
enum : int16_t {
    kLabelsMenuId = 216,
    kLabelsPlanets = 1,
    kLabelsMoons = 2,
    kLabelsComets = 3,
    kLabelsAsteroids = 4,
    kLabelsSatellites = 5,
    kLabelsSpacecraft = 6,
    kLabelsStarNames = 7,
    kLabelsConstellations = 8,
    kLabelsMessier = 9,
    kLabelsFamousNebulae = 10,
    kLabelsClusters = 11,
    kLabelsGalaxies = 12,
    kLabelsGridNumbers = 14,
    kLabelsReferencePoints = 15,
    kLabelsSetFonts = 17,
    kLabelsClearAll = 18,
    kLabelsMenuItems = 18,
};

// Display Panel buttons a command touched (bit n: button n); 16 is the labels button.
enum : uint32_t {
    kPanelButtonPlanets = 1u << 0,
    kPanelButtonOrbits = 1u << 1,
    kPanelButtonStars = 1u << 2,
    kPanelButtonGrids = 1u << 7,
    kPanelButtonMessier = 1u << 13,
    kPanelButtonDeepSky = 1u << 14,
    kPanelButtonLabels = 1u << 16,
};

// Grid numbers on or off on every shown grid, placed by grid kind when a grid
// has no placement yet. Returns whether grid labels are now on.
bool SetGridNumberLabels(CChartOptions &options, bool on);

// The on/off boxes of the label dialog, by kind (index 0 and 17 unused).
using CLabelBoxes = std::array<bool, 25>;
CLabelBoxes LoadLabelBoxes(const CChartOptions &options, const CChartTarget &target);
// Writes the boxes into the options, starting from the layer word the dialog
// opened with (opened: the options as they were then). Returns the Display
// Panel buttons to redraw.
uint32_t ApplyLabelBoxes(CChartOptions &options, CChartTarget &target, const CLabelBoxes &boxes,
                         const CChartOptions &opened, uint32_t density);

void ClearAllLabels(CChartOptions &options, CChartTarget &target);
void UpdateLabelCounts(CChartOptions &options, const CChartTarget &target);
// Every label bit of the bodies (planets: 0x4 of bodies 0..10; moons: 0x40000 of bodies 3..9).
int CountLabelledPlanets(const CChartTarget &target);
int CountLabelledMoonBodies(const CChartTarget &target);

// The option side of a Labels menu choice (items 1..15 and 18; 17 is the
// dialog). Returns the Display Panel buttons to redraw, 0 when nothing changed.
uint32_t ApplyLabelsMenuItem(CChartOptions &options, CChartTarget &target, int16_t item);
// Which items carry a check mark (index = item; 0, 13, 16, 17 never).
std::array<bool, kLabelsMenuItems + 1> LabelsMenuChecks(const CChartOptions &options);
