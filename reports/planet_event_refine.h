// Oppositions and greatest elongations found from the program's own places:
// the mean-event series gives the neighbourhood, the solar-system model the
// moment. Times are Julian dates of UT.
#pragma once

struct CSkyChart;

// The moment near `guessUT` at which the planet's geocentric longitude of
// date stands 180 degrees from the Sun's.
double RefineOpposition(CSkyChart &c, int planet, double guessUT);
// The moment near `guessUT` of the greatest angle between the Sun and the
// planet seen from the Earth's centre; `angle` (degrees) when not null.
double RefineGreatestElongation(CSkyChart &c, int planet, double guessUT, double *angle);
// A Julian ephemeris date turned into UT with the program's Delta-T.
double EphemerisToUT(double jde);
