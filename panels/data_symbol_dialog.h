// File > "Datafile Symbol..." (DLOG 430): the symbol edited on a grid.
#pragma once

void DoDataSymbolDialog();
