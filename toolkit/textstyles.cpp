#include "toolkit/textstyles.h"

#include "toolbox/quickdraw.h"

static void UseText(SInt16 font, SInt16 size, Style face)
{
    TextFont(font);
    if (size > 0) TextSize(size);
    TextFace(face);
    TextMode(srcOr);
}

void UseGenevaText() { UseText(geneva, 0, normal); }
void UseGeneva9() { UseText(geneva, 9, normal); }
void UseGeneva10() { UseText(geneva, 10, normal); }
void UseGeneva10Bold() { UseText(geneva, 10, bold); }
void UseGeneva12() { UseText(geneva, 12, normal); }
void UseGeneva12Bold() { UseText(geneva, 12, bold); }
void UseSystemFont12() { UseText(systemFont, 12, normal); }
void UseMonaco9() { UseText(monaco, 9, normal); }
void UseMonaco12() { UseText(monaco, 12, normal); }
void UseSymbolText() { UseText(symbol, 0, normal); }
