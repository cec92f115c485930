// The twelve annual meteor showers: which one is active, streaks from its
// radiant while the clock runs.
#pragma once

#include <cstdint>

#include "engine/calendar.h"
#include "engine/vectors.h"

struct MeteorShower {
    const char *name;
    int8_t month, day;  // peak
    uint8_t duration;   // days
    uint8_t rate;       // per hour
    int16_t ra, dec;    // radiant, whole degrees
};
const MeteorShower &GetMeteorShower(int n);  // 1..12

// The shower active on a date: within half its duration of its peak, counted
// across month and year ends (the strongest when several are); its hourly
// rate, 0 (and n = 0) when none is.
int32_t MeteorShowerActiveOn(const CCalendarDate &date, int32_t &n);
// The same for the front chart's local date.
int32_t FindActiveMeteorShower(int32_t &n);
void GetMeteorRadiant(int32_t n, int32_t &ra, int32_t &dec);  // tenths of a degree

// A streak of shower n: it starts near the radiant and runs directly away
// from it. Returns the two ends (J2000 unit vectors).
void MeteorStreakFrom(int32_t n, Vec16 &from, Vec16 &to);
void AnimateMeteors(uint32_t ticks, int32_t n);
void PlaceRandomMeteor(uint32_t ticks);
// The idle step's meteors: at most one streak per call while the front chart
// shows them, from the surface, in a dark sky.
void MeteorIdle(uint32_t ticks);

void ShowMeteorShower(int32_t n);
