// "Deep Sky Objects" (DLOG 770): the front chart's deep-sky types, labels and
// drawing choices; nothing happens without a front chart.
#pragma once

void DoDeepSkyDialog();
