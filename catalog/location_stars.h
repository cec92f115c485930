// The stars the observer can travel to from the Location Panel: eighteen
// named stars, each kept by its Hipparcos number and found in the bright
// table (NDAT 603) by that number, so that a rebuilt or re-ordered table
// still sends the observer to the star the menu names.
#pragma once

#include <array>

#include "toolbox/mactypes.h"

struct CLocationStar {
    SInt32 hip;        // Hipparcos number
    const char *name;  // as the panel shows it
};

// Items 1 to 18 of the Stars pop-up (MENU 246), in menu order.
constexpr int LOCATION_STAR_COUNT = 18;
// Slot 0 unused.
inline constexpr std::array<CLocationStar, LOCATION_STAR_COUNT + 1> kLocationStars = {{
    {0, ""},
    {60718, "Acrux in Southern Cross"},
    {17702, "Alcyone in the Pleiades"},
    {14576, "Algol in Perseus"},
    {71683, "Alpha Centauri"},
    {677, "Alpheratz in Andromeda"},
    {97649, "Altair in Aquila"},
    {69673, "Arcturus in Bootes"},
    {42516, "Beehive Cluster - 39 Cnc"},
    {27989, "Betelgeuse in Orion"},
    {30438, "Canopus in Carina"},
    {36850, "Castor in Gemini"},
    {20205, "Gamma Tau in the Hyades"},
    {15863, "Mirphak in Perseus"},
    {65378, "Mizar in Ursa Major"},
    {11767, "Polaris in Ursa Minor"},
    {49669, "Regulus in Leo"},
    {32349, "Sirius in Canis Major"},
    {91262, "Vega in Lyra"},
}};

// Alcyone, the star of a new site.
constexpr SInt32 DEFAULT_STAR_HIP = 17702;

// The bright-table record of a Hipparcos number, -1 when the table has none.
SInt32 FindBrightStarByHip(SInt32 hip);
// The bright-table record of pop-up item 1..18, -1 when out of range or not found.
SInt32 LocationStarIndex(int item);
// The pop-up item (1..18) whose star is bright record `index`, 0 when none is.
int LocationStarItem(SInt32 index);
