// "Variable Stars" (DLOG 745): the front chart's variable-star layer and classes.
#pragma once

void DoVariableStarsDialog();
