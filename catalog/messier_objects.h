// The Messier objects as a set of their own: the index into the built-in
// deep-sky table, the descriptions with their label priorities, the famous
// names, the labels of the Messier layer, identify, and the Messier dialog.
#pragma once

#include <string>

#include "chart/chart_options.h"
#include "chart/sky_chart.h"
#include "toolbox/mactypes.h"

constexpr SInt32 MESSIER_COUNT = 110;
constexpr SInt32 FAMOUS_MESSIER_NAMES = 27;

struct CMessierDescription {
    UInt16 priority;  // added to the label threshold
    UInt16 number;
    const char *text;  // at most 38 characters
};

// J2000 right ascension and declination of Messier object n in millidegrees;
// 0, 0 when it has no record.
void GetMessierCoordinates(SInt32 n, SInt32 &ra, SInt32 &dec);
// The famous-name record (1..27) of Messier number n, 0 none.
SInt32 FindFamousName(SInt32 n);
// The name of famous-name record k (1..27), "" outside.
const char *FamousMessierName(SInt32 k);
// The description record of Messier number n (1..110), null outside.
const CMessierDescription *MessierDescription(SInt32 n);
// The label text of Messier number n under the Messier word (options byte
// 408): "" when the word asks for no label of this object.
std::string MessierLabelText(SInt32 n, UInt32 messierWord);

void DrawMessierLabels(CSkyChart &c);
// The Messier dialog's OK: the layer bit, the Messier word rebuilt from the
// four boxes, and the labels turned on when numbers or names are wanted.
void ApplyMessierChoices(CChartOptions &o, bool show, bool images, bool numbers, bool famous);
// Identify: every Messier object near the chart's click point, as deep-sky
// candidates (class 80, the record number).
void ListMessierNear(CSkyChart &c);
