// The program's fixed text styles. Each sets the font (and size where named),
// plain face and the source-or text mode, unless its name says bold.
#pragma once

void UseGenevaText();  // Geneva, the size left as it is
void UseGeneva9();
void UseGeneva10();
void UseGeneva10Bold();
void UseGeneva12();
void UseGeneva12Bold();
void UseSystemFont12();
void UseMonaco9();
void UseMonaco12();
void UseSymbolText();  // Symbol, the size left as it is
