// Display menu "Messier Objects..." (DLOG 765): the front chart's Messier
// layer, its pictures, numbers and names.
#pragma once

void RunMessierDialog();
