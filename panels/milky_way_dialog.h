// Display menu "The Milky Way..." (DLOG 760): the front chart's Milky Way
// layer, its inner and outer band drawn outlined or filled.
#pragma once

void RunMilkyWayDialog();
