// The times of the Moon's phases and of the planets' oppositions and greatest
// elongations, by the mean-event series of Meeus, Astronomical Algorithms
// (phases: ch. 49; oppositions and elongations: ch. 36, reduced terms). All
// results are Julian Ephemeris Days (TT); callers subtract Delta-T for UT.
#pragma once

#include "toolbox/mactypes.h"

// Phase n = 4k + p counted from the new Moon of 2000 January 6 (k lunations;
// p = n mod 4 in 0..3: 0 new, 1 first quarter, 2 full, 3 last quarter).
double MoonPhaseTime(SInt32 n);

// The first phase number of a year's phase table (a new Moon): the new Moon
// one lunation before the last mean new Moon at or before `jd` (1 January),
// the same rule on both sides of 2000.
SInt32 FirstPhaseOfTable(double jd);

// Oppositions of Mars (4) .. Neptune (8) and the inferior conjunctions of
// Mercury (1) and Venus (2): the mean-event elements (A, B, M0, M1).
struct CMeanEvent {
    double A, B, M0, M1;
};
const CMeanEvent &MeanEventOf(SInt16 planet, bool conjunction);

// The cycle number k of the first event a five-year opposition table of
// `year` lists (the mean-event rule; jan1 is the Julian day number of its
// 1 January), and the time of event k.
SInt32 FirstOppositionCycle(SInt16 planet, SInt32 year, SInt32 jan1);
double OppositionTime(SInt16 planet, SInt32 k);

// The cycle number of a five-year elongation table (no correction), and the
// eastern and western greatest elongations of inferior conjunction k: their
// times (JDE) and angles (degrees).
SInt32 FirstElongationCycle(SInt16 planet, SInt32 year);
struct CElongation {
    double time, angle;
};
void GreatestElongations(SInt16 planet, SInt32 k, CElongation *eastern, CElongation *western);
