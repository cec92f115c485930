#include "telescope/lx200.h"

#include "chart/chart_object.h"
#include "chart/sky_chart.h"
#include "engine/julian_time.h"
#include "engine/observer_site.h"
#include "telescope/connection.h"
#include "telescope/controller_caps.h"
#include "telescope/lx200_sequence.h"
#include "telescope/serial_glue.h"
#include "telescope/telescope_env.h"
#include "telescope/telescope_overlay.h"
#include "telescope/telescope_panel.h"
#include "toolbox/osutils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr SInt64 kFullTurn = 360000000;
constexpr char kDegreeChar = char(0xDF);

SInt16 gQueryDec = 0;

SInt64 RoundHalfAway(double x) { return SInt64(x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5)); }

SInt64 Reduce360(SInt64 v)
{
    v %= kFullTurn;
    if (v < 0) v += kFullTurn;
    return v;
}

// Into [-90, +90] degrees across the poles.
SInt64 FoldDec(SInt64 v)
{
    v = Reduce360(v);
    if (v > kFullTurn / 2) v -= kFullTurn;
    if (v > 90000000) v = 180000000 - v;
    else if (v < -90000000) v = -180000000 - v;
    return v;
}

// Degrees and rounded minutes of a non-negative angle, 60 carried.
void DegreesMinutes(SInt64 v, long *deg, long *min)
{
    long d = long(v / 1000000);
    long m = long(RoundHalfAway(double(v % 1000000) * 0.00006));
    if (m >= 60) {
        m = 0;
        ++d;
    }
    *deg = d;
    *min = m;
}

bool IsDigits(const char *s, int from, int to)
{
    for (int i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

SInt32 Digits(const char *s, int from, int to)
{
    SInt32 n = 0;
    for (int i = from; i < to; ++i) n = n * 10 + (s[i] - '0');
    return n;
}

}  // namespace

void ResetLX200Poll() { gQueryDec = 0; }

bool TakeLX200Reply(SInt16 *result, long *count)
{
    long waiting = 0;
    if (SerialBytesAvailable(&waiting) != noErr || waiting <= 0) return false;
    long n = waiting;
    if (SerialRead(&n) != noErr || n <= 0) return false;
    LogSerialText("<Reply:>");
    LogSerialReply(n);
    *result = SInt16(SInt16(gReplyBuffer[0]) - '0');
    if (count) *count = n;
    return true;
}

SInt16 WaitForLX200Reply(Boolean *answered)
{
    if (answered) *answered = false;
    for (int tries = 0; tries < 12; ++tries) {
        SInt16 result = 0;
        if (TakeLX200Reply(&result)) {
            if (answered) *answered = true;
            return result;
        }
        Delay(10, nullptr);
    }
    return 0;
}

int FormatLX200RA(const CTelCon *state, SInt32 ra, char *buffer)
{
    SInt64 v = Reduce360(ra);
    long hours = long(v / 15000000);
    long tenths = long(RoundHalfAway(double(v % 15000000) * 0.00004));
    if (tenths >= 600) {
        tenths = 0;
        ++hours;
    }
    hours %= 24;
    const char *blank = (state && state->telCon == kConSkySensor) ? " " : "";
    if (state && state->hpMode == 2) {
        // Whole seconds of time, not tenths of a minute.
        long s = long(RoundHalfAway(double(v) * 0.00024)) % 86400;
        return std::snprintf(buffer, 32, "#:Sr%s%02ld:%02ld:%02ld#", blank, s / 3600, (s / 60) % 60, s % 60);
    }
    return std::snprintf(buffer, 32, "#:Sr%s%02ld:%04.1f#", blank, hours, double(tenths) / 10.0);
}

int FormatLX200Dec(const CTelCon *state, SInt32 dec, char *buffer)
{
    SInt64 v = FoldDec(dec);
    char sign = v < 0 ? '-' : '+';
    long deg, min;
    DegreesMinutes(v < 0 ? -v : v, &deg, &min);
    const char *blank = (state && state->telCon == kConSkySensor) ? " " : "";
    if (state && state->hpMode == 2) {
        // Whole seconds of arc, not minutes and 00.
        long s = long(RoundHalfAway(double(v < 0 ? -v : v) * 0.0036));
        return std::snprintf(buffer, 32, "#:Sd%s%c%02ld*%02ld*%02ld#", blank, sign, s / 3600, (s / 60) % 60, s % 60);
    }
    return std::snprintf(buffer, 32, "#:Sd%s%c%02ld%c%02ld#", blank, sign, deg, kDegreeChar, min);
}

int ParseLX200RA(const char *t, SInt16 hpMode, SInt32 *ra)
{
    if (!t || !ra) return 0;
    size_t len = std::strlen(t);
    if (hpMode == 2) {
        // HH:MM:SS#
        if (len < 9 || t[2] != ':' || t[5] != ':' || t[8] != '#' || !IsDigits(t, 0, 2) || !IsDigits(t, 3, 5) ||
            !IsDigits(t, 6, 8))
            return 0;
        SInt32 n = Digits(t, 0, 2) * 10000 + Digits(t, 3, 5) * 100 + Digits(t, 6, 8);
        *ra = (n / 10000) * 15000000 + ((n % 10000) / 100) * 250000 + ((n % 100) * 250000) / 60;
        return 1;
    }
    // HH:MM.T#
    if (len < 8 || t[2] != ':' || t[5] != '.' || t[7] != '#' || !IsDigits(t, 0, 2) || !IsDigits(t, 3, 5) ||
        !IsDigits(t, 6, 7))
        return 0;
    SInt32 n = Digits(t, 0, 2) * 1000 + Digits(t, 3, 5) * 10 + Digits(t, 6, 7);
    *ra = ((n / 1000) * 600 + n % 1000) * 25000;
    return 1;
}

int ParseLX200Dec(const char *t, SInt16 hpMode, SInt32 *dec)
{
    if (!t || !dec || (t[0] != '+' && t[0] != '-')) return 0;
    size_t len = std::strlen(t);
    SInt32 n;
    SInt32 result;
    if (hpMode == 2) {
        // sDD*MM:SS#
        if (len < 10 || t[6] != ':' || t[9] != '#' || !IsDigits(t, 1, 3) || !IsDigits(t, 4, 6) || !IsDigits(t, 7, 9))
            return 0;
        n = Digits(t, 1, 3) * 10000 + Digits(t, 4, 6) * 100 + Digits(t, 7, 9);
        result = (n / 10000) * 1000000 + ((n % 10000) / 100) * 1000000 / 60 + (n % 100) * 1000000 / 3600;
    } else {
        // sDD*MM#
        if (len < 7 || t[6] != '#' || !IsDigits(t, 1, 3) || !IsDigits(t, 4, 6)) return 0;
        n = Digits(t, 1, 3) * 100 + Digits(t, 4, 6);
        result = (n / 100) * 1000000 + ((n % 100) * 1000000) / 60;
    }
    *dec = t[0] == '-' ? -result : result;
    return 1;
}

namespace {

CSeqStep Step(SInt16 delay, bool flushTwice, const char *label, const char *command, SeqReply reply,
              SInt16 failAlert = 0)
{
    CSeqStep st;
    st.delay = delay;
    st.flushTwice = flushTwice;
    st.label = label;
    std::snprintf(st.command, sizeof st.command, "%s", command ? command : "");
    st.reply = reply;
    st.failAlert = failAlert;
    return st;
}

// The controller's answer to the precision question, shown on the strip.
void ShowPrecisionReply()
{
    long waiting = 0;
    if (!gTelCon || SerialBytesAvailable(&waiting) != noErr || waiting < 3 || waiting > 255) return;
    SInt16 result = 0;
    long n = 0;
    if (TakeLX200Reply(&result, &n)) ShowTelescopeExchange(gTelCon, SInt16(n));
}

}  // namespace

void SlewLX200(CTelCon *state, SInt32 ra, SInt32 dec)
{
    if (!state || !CanTelescopeGoTo()) return;
    state->RTslew = state->RTnow;
    state->DTslew = state->DTnow;
    char raCommand[32], decCommand[32];
    FormatLX200RA(state, ra, raCommand);
    FormatLX200Dec(state, dec, decCommand);
    const CSeqStep steps[] = {
        Step(0, false, nullptr, "#:Q#", SeqReply::None),
        Step(20, false, "<Setting RA: >", raCommand, SeqReply::StopOnZero),
        Step(20, false, "<Setting Dec: >", decCommand, SeqReply::StopOnZero),
        Step(30, true, "<Do Slew: >", "#:MS#", SeqReply::Slew),
        Step(10, false, nullptr, nullptr, SeqReply::None),
    };
    StartTelescopeSequence(steps, int(sizeof steps / sizeof steps[0]));
}

void AlignLX200(CTelCon *state, SInt32 ra, SInt32 dec)
{
    if (!state || !state->telescopeOn || ControllerCaps(state->telCon).family != TelFamily::LX200 ||
        !ControllerCaps(state->telCon).align)
        return;
    char raCommand[32], decCommand[32];
    FormatLX200RA(state, ra, raCommand);
    FormatLX200Dec(state, dec, decCommand);
    const CSeqStep steps[] = {
        Step(10, false, "<Setting RA: >", raCommand, SeqReply::StopOnZero),
        Step(10, true, "<Setting Dec: >", decCommand, SeqReply::StopOnZero),
        Step(10, true, "<Do Align: >", "#:CM#", SeqReply::Any),
    };
    StartTelescopeSequence(steps, int(sizeof steps / sizeof steps[0]));
}

void PollLX200(CTelCon *state)
{
    if (!state) return;
    SInt32 ra = state->RTnow, dec = state->DTnow;
    long waiting = 0;
    if (SerialBytesAvailable(&waiting) != noErr) return;
    if (waiting <= 20) {
        SerialWriteBytes(gQueryDec ? "#:GD#" : "#:GR#", 5);
        gQueryDec = !gQueryDec;
        // Departs: no busy wait of 4 ticks (10 for the Autostar) after the
        // query. The polls are at least 6 ticks apart anyway, and the wait
        // held the event loop on every poll; the Autostar's extra time is
        // given by moving its next poll back instead.
        if (state->telCon == kConAutostar) DelayNextTelescopePoll(6);
        return;
    }
    long count = waiting;
    if (SerialRead(&count) != noErr || count <= 0) return;
    bool gotRA = false, gotDec = false;
    long scan = count < 64 ? count : 64;
    for (long i = 0; i < scan && !(gotRA && gotDec); ++i) {
        if (gReplyBuffer[i] != '#') continue;
        char text[17];
        long n = count - (i + 1);
        if (n > 16) n = 16;
        std::memcpy(text, gReplyBuffer + i + 1, size_t(n));
        text[n] = 0;
        SInt32 value;
        if (text[0] == '+' || text[0] == '-') {
            if (!gotDec && ParseLX200Dec(text, state->hpMode, &value)) {
                dec = value;
                gotDec = true;
            }
        } else if (!gotRA && ParseLX200RA(text, state->hpMode, &value)) {
            ra = value;
            gotRA = true;
        }
    }
    if (ra != state->RTnow || dec != state->DTnow) {
        SetTelescopePosition(state, ra, dec);
        UpdateTelescopeOverlays();
    }
    if ((gotRA || gotDec) && TelescopePanelShown()) {
        if (state->testMode) ShowTelescopeExchange(state, SInt16(count));
        RedrawTelescopeCoordinates();
    }
    std::memset(gReplyBuffer, 0, size_t(count));
}

int FormatLX200Zone(SInt32 minutesToAdd, char *buffer)
{
    // Whole hours as two digits; other zones in tenths of an hour (a
    // half-hour zone is 05.5), rounded half away from zero.
    if (minutesToAdd % 60 == 0) return std::snprintf(buffer, 32, "#:SG%+03d#", int(minutesToAdd / 60));
    const long tenths = long(RoundHalfAway(double(minutesToAdd) / 6.0));
    return std::snprintf(buffer, 32, "#:SG%c%02ld.%01ld#", tenths < 0 ? '-' : '+', std::labs(tenths) / 10,
                         std::labs(tenths) % 10);
}

int FormatLX200Longitude(SInt32 siteLongitude, char *buffer)
{
    SInt64 west = Reduce360(-SInt64(siteLongitude));
    long deg, min;
    DegreesMinutes(west, &deg, &min);
    deg %= 360;
    return std::snprintf(buffer, 32, "#:Sg%03ld*%02ld#", deg, min);
}

int FormatLX200Latitude(SInt32 siteLatitude, char *buffer)
{
    SInt64 v = siteLatitude;
    long deg, min;
    DegreesMinutes(v < 0 ? -v : v, &deg, &min);
    return std::snprintf(buffer, 32, v < 0 ? "#:St-%02ld%c%02ld#" : "#:St+%02ld%c%02ld#", deg, kDegreeChar, min);
}

int FormatLX200Date(SInt32 year, SInt32 month, SInt32 day, char *buffer)
{
    int yy = int(year >= 2000 ? year - 2000 : year - 1900);
    // Two digits are all the command has room for.
    yy = ((yy % 100) + 100) % 100;
    return std::snprintf(buffer, 32, "#:SC%02d/%02d/%02d#", int(month), int(day), yy);
}

void SendLongitudeLatitude(CTelCon *state)
{
    CSkyChart *chart = GetFrontChart();
    if (!state || !state->telescopeOn || !chart || !chart->time || !chart->site) return;
    char zone[32], longitude[32], latitude[32];
    FormatLX200Zone(-chart->time->zoneMinutes, zone);
    FormatLX200Longitude(chart->site->longitude, longitude);
    FormatLX200Latitude(chart->site->latitude, latitude);
    const CSeqStep steps[] = {
        Step(10, true, "<Setting Zone: >", zone, SeqReply::StopOnZero, kTelAlertZone),
        Step(10, true, "<Setting Longitude: >", longitude, SeqReply::StopOnZero, kTelAlertLongitude),
        Step(10, true, "Set Latitude: ", latitude, SeqReply::StopOnZero, kTelAlertLatitude),
        Step(0, false, nullptr, nullptr, SeqReply::None),
    };
    StartTelescopeSequence(steps, int(sizeof steps / sizeof steps[0]));
}

void SendTimeAndDate(CTelCon *state)
{
    CSkyChart *chart = GetFrontChart();
    if (!state || !state->telescopeOn || !chart || !chart->time) return;
    char zone[32], time[32], date[32];
    FormatLX200Zone(-chart->time->zoneMinutes, zone);
    TimeFromClock(*chart->time);
    CCalendarDate local;
    TimeGetLocalCalendar(*chart->time, local);
    const SInt32 s = local.seconds;
    std::snprintf(time, sizeof time, "#:SL%02ld:%02ld:%02ld#", long(s / 3600), long((s / 60) % 60), long(s % 60));
    FormatLX200Date(local.year, local.month, local.day, date);
    const CSeqStep steps[] = {
        Step(10, true, "<Setting Zone: >", zone, SeqReply::StopOnZero, kTelAlertZone),
        Step(10, true, "<Setting Time: >", time, SeqReply::StopOnZero, kTelAlertTime),
        Step(10, true, "<Setting Date: >", date, SeqReply::StopOnZero, kTelAlertDate),
        // The controller answers the date at length; its text is discarded.
        Step(180, false, nullptr, nullptr, SeqReply::None),
    };
    StartTelescopeSequence(steps, int(sizeof steps / sizeof steps[0]));
}

SInt16 ToggleLX200Precision(CTelCon *state, SInt16 item)
{
    if (!state || !state->telescopeOn || !ControllerCaps(state->telCon).precision) return 0;
    if (item == 1 || item == 2) {
        state->hpMode = item;
        SetTelPref(TEL_PRECISION, item);
        return 0;
    }
    // The toggle, then the question the controller answers with its
    // precision; the poll runs the pauses between them.
    CSeqStep steps[4] = {
        Step(30, false, nullptr, "#:U#", SeqReply::None),
        Step(20, false, nullptr, "#:P#", SeqReply::None),
        Step(20, false, nullptr, nullptr, SeqReply::None),
        // The answer stays on the panel's strip a moment before the polls resume.
        Step(30, false, nullptr, nullptr, SeqReply::None),
    };
    for (int i = 1; i < 4; ++i) steps[i].keepInput = true;
    steps[2].after = ShowPrecisionReply;
    StartTelescopeSequence(steps, 4);
    return 1;
}

void MoveLX200(CTelCon *state, SInt16 arrow)
{
    if (!state || !state->telescopeOn || !ControllerCaps(state->telCon).move) return;
    SerialFlushInput();
    char letter;
    switch (arrow) {
    case 28: letter = 'w'; break;
    case 29: letter = 'e'; break;
    case 30: letter = 'n'; break;
    case 31: letter = 's'; break;
    default: return;
    }
    char command[8];
    std::snprintf(command, sizeof command, "#:M%c#", letter);
    SerialWriteText(command);
    Delay(30, nullptr);
    std::snprintf(command, sizeof command, "#:Q%c#", letter);
    SerialWriteText(command);
}
