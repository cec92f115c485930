// Find: the matchers that look an object up by name or catalogue number in
// a category, and the comparison and catalogue-prefix rules they share.
#pragma once

#include <functional>
#include <vector>

#include "toolbox/mactypes.h"

// Categories of the Find dialog's pop-up (item 2 is a separator).
enum {
    kFindAnyObject = 1,
    kFindPlanetOrMoon = 3,
    kFindCometOrAsteroid = 4,
    kFindConstellation = 5,
    kFindNamedStar = 6,
    kFindNumberedStar = 7,
    kFindDeepSky = 8,
};

struct CFindHit {
    SInt32 objClass = 0;
    SInt32 catalog = 0;
    SInt32 index = 0;
    bool operator==(const CFindHit &o) const
    {
        return objClass == o.objClass && catalog == o.catalog && index == o.index;
    }
};

// Each hit in the matchers' order goes to `take`; a true answer ends the
// search there. Returns true when a hit was taken, false when the matchers
// ran out. Texts are cut at 23 characters.
using FindHitTaker = std::function<bool(const CFindHit &)>;
bool RunFindMatchers(const char *text, int category, bool wholeWords, const FindHitTaker &take);
// The first `max` hits.
std::vector<CFindHit> FindObjectHits(const char *text, int category, bool wholeWords, size_t max = 16);

// 1 when the text matches the name at an offset from 0 to lastOffset (case
// ignored; with whole words, bounded by blanks, quotes, commas or hyphens).
int MatchObjectName(const char *text, const char *name, int lastOffset, bool wholeWords);
// "NGC224", "NGC-224", "ngc#224" become "NGC 224" (the prefix, one blank, the
// number), in place, never beyond `size` bytes (NUL included).
void NormalizeCatalogPrefix(char *text, size_t size);
// The number after a catalogue prefix: a run of "#", "-" and blanks (at most
// maxSkip characters), then digits only (trailing blanks allowed). -1 when the
// rest is not a whole number.
SInt32 ParseCatalogNumber(const char *rest, int maxSkip);
// A bright-star hit (class 21) made into the bright Hipparcos star of its HR
// number when there is one (what the dialog centres on).
CFindHit TakenFindHit(const CFindHit &hit);
