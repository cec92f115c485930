#include "telescope/encoders.h"

#include "chart/chart_time.h"
#include "telescope/connection.h"
#include "telescope/lx200_sequence.h"
#include "telescope/serial_glue.h"
#include "telescope/telescope_overlay.h"
#include "telescope/telescope_panel.h"
#include "toolbox/osutils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr SInt64 kFullTurn = 360000000;
constexpr double kSiderealPerTick = 69.6345;  // microdegrees of sky rotation per tick

unsigned char gLine[64];
int gLineFill = 0;
SInt32 gLastA = 0, gLastB = 0;
UInt32 gLastUpdate = 0;
bool gUpdated = false;
// The identify request a version reply asks for, made by the polls.
enum class Identify { None, Due, Sent };
Identify gIdentify = Identify::None;
UInt32 gLastDscPoll = 0;
bool gDscPolled = false;
double gLastHours = 0, gLastDegrees = 0;

SInt64 Reduce360(SInt64 v)
{
    v %= kFullTurn;
    if (v < 0) v += kFullTurn;
    return v;
}

// Into (-180, 180].
SInt64 Reduce180(SInt64 v)
{
    v = Reduce360(v);
    if (v > kFullTurn / 2) v -= kFullTurn;
    return v;
}

SInt64 RoundHalfAway(double x) { return SInt64(x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5)); }

// A six-character count field: blanks, an optional sign, digits, blanks.
bool ParseField(const unsigned char *p, SInt32 *value)
{
    int i = 0;
    while (i < 6 && p[i] == ' ') ++i;
    bool negative = false;
    if (i < 6 && (p[i] == '+' || p[i] == '-')) {
        negative = p[i] == '-';
        ++i;
    }
    int digits = 0;
    SInt32 v = 0;
    while (i < 6 && p[i] >= '0' && p[i] <= '9') {
        v = v * 10 + (p[i] - '0');
        ++digits;
        ++i;
    }
    while (i < 6 && p[i] == ' ') ++i;
    if (digits == 0 || i != 6) return false;
    *value = negative ? -v : v;
    return true;
}

// In 64 bits: the most negative ratio has no 32-bit magnitude.
SInt64 Magnitude(SInt32 v) { return v < 0 ? -SInt64(v) : SInt64(v); }

// A decimal number of at most n characters; false when there are no digits.
bool ParseDecimal(const unsigned char *p, long n, double *value)
{
    char text[24];
    if (n > long(sizeof text) - 1) n = long(sizeof text) - 1;
    if (n <= 0) return false;
    std::memcpy(text, p, size_t(n));
    text[n] = 0;
    bool digit = false;
    for (long i = 0; i < n && text[i]; ++i)
        if (text[i] >= '0' && text[i] <= '9') digit = true;
    if (!digit) return false;
    char *end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

}  // namespace

void NoteControllerVersion(long count)
{
    long scan = count < 32 ? count : 32;
    for (long i = 0; i < scan && i < kReplyBufferSize; ++i) {
        if (gReplyBuffer[i] != 'V' && gReplyBuffer[i] != 'v') continue;
        size_t n = 0;
        while (n < 6 && i + long(n) < kReplyBufferSize && gReplyBuffer[i + long(n)]) ++n;
        std::memcpy(gControllerVersion, gReplyBuffer + i, n);
        gControllerVersion[n] = 0;
        if (gIdentify == Identify::None) gIdentify = Identify::Due;
        return;
    }
}

void ResetEncoderState()
{
    gIdentify = Identify::None;
    gLineFill = 0;
    gUpdated = false;
    gDscPolled = false;
}

void SendEncoderQuery()
{
    SerialFlushInput();
    SerialWriteBytes("H", 1);
}

void ReadEncoderReply()
{
    long waiting = 0;
    if (SerialBytesAvailable(&waiting) != noErr || waiting <= 0) return;
    long count = waiting < 63 ? waiting : 63;
    if (SerialRead(&count) != noErr || count <= 0) return;
    long keep = count < 16 ? count : 16;
    std::memcpy(gEncoderConnectReply, gReplyBuffer, size_t(keep));
    gEncoderConnectReply[keep] = 0;
}

int ParseEncoderCounts(CTelCon *state, long count, const unsigned char *bytes)
{
    if (!state || !bytes) return 0;
    int changed = 0;
    for (long k = 0; k < count; ++k) {
        unsigned char byte = bytes[k];
        // A short line has no complete fields: ignore it.
        if (byte == 0x0D && gLineFill >= 13) {
            const unsigned char *end = gLine + gLineFill;
            if (end[-7] == '\t' || end[-7] == ' ') {
                SInt32 value;
                if (ParseField(end - 13, &value) && value != gLastA) {
                    gLastA = value;
                    if (value < 0) value = SInt32(value + Magnitude(state->Acoder));
                    state->An = value;
                    changed = 1;
                }
                if (ParseField(end - 6, &value) && value != gLastB) {
                    gLastB = value;
                    if (value < 0) value = SInt32(value + Magnitude(state->Bcoder));
                    state->Bn = value;
                    changed = 1;
                }
            }
        }
        if (byte == 0x0D) gLineFill = 0;
        gLine[gLineFill] = byte;
        if (gLineFill < 63) ++gLineFill;
    }
    return changed;
}

bool EncoderPosition(CTelCon *state, UInt32 nowTicks, SInt32 *raOut, SInt32 *decOut)
{
    // A ratio of 0 (a damaged document) would divide by zero.
    if (!state || state->Acoder == 0 || state->Bcoder == 0) return false;
    const SInt64 dA = SInt64(state->An) - state->Az, dB = SInt64(state->Bn) - state->Bz;
    state->dA = SInt32(state->Acoder < 0 ? -dA : dA);
    state->dB = SInt32(state->Bcoder < 0 ? -dB : dB);
    double stepA = 360000000.0 / double(Magnitude(state->Acoder));
    double stepB = 360000000.0 / double(Magnitude(state->Bcoder));
    SInt64 b = SInt64(stepB * state->decSign * state->dB);
    if (TelPref(TEL_MOUNT) == kMountAltAz) {
        SInt64 azm = Reduce360(SInt64(stepA * state->dA) + state->Azm0);
        SInt64 alt = Reduce180(b + state->Alt0);
        state->altFlip = 0;
        if (alt > 90000000 || alt < -90000000) {
            alt = alt > 0 ? 180000000 - alt : -180000000 - alt;
            azm = Reduce360(azm + 180000000);
            state->altFlip = 1;
        }
        SInt32 ra = state->RTnow, dec = state->DTnow;
        FrontChartAltAzToRaDec(SInt32(azm), SInt32(alt), &ra, &dec);
        *raOut = ra;
        *decOut = dec;
        return true;
    }
    SInt64 drift = 0;
    if (TelPref(TEL_MOUNT) != kMountPlatform)
        drift = RoundHalfAway(double(UInt32(nowTicks - state->refTicks)) * kSiderealPerTick);
    SInt64 ra = Reduce360(SInt64(stepA * state->dA + double(state->Ra0) + double(drift)));
    SInt64 dec = Reduce180(b + state->Dec0);
    state->decFlip = 0;
    if (dec > 90000000 || dec < -90000000) {
        dec = dec > 0 ? 180000000 - dec : -180000000 - dec;
        ra = Reduce360(ra + 180000000);
        state->decFlip = 1;
    }
    *raOut = SInt32(ra);
    *decOut = SInt32(dec);
    return true;
}

void PollEncoders(CTelCon *state)
{
    if (!state) return;
    long waiting = 0;
    if (SerialBytesAvailable(&waiting) != noErr) return;
    if (gIdentify == Identify::Due && waiting == 0) {
        SendEncoderQuery();
        gIdentify = Identify::Sent;
        return;
    }
    if (gIdentify == Identify::Sent && waiting > 0) {
        ReadEncoderReply();
        gIdentify = Identify::None;
        return;
    }
    if (waiting == 0) {
        SerialWriteBytes("Q", 1);
        return;
    }
    long count = waiting < 256 ? waiting : 256;
    if (SerialRead(&count) != noErr || count <= 0) return;
    long shown = count < 64 ? count : 64;
    int changed = ParseEncoderCounts(state, shown, gReplyBuffer);
    UInt32 now = TickCount();
    if (changed || !gUpdated || UInt32(now - gLastUpdate) > 300) {
        SInt32 ra, dec;
        if (EncoderPosition(state, now, &ra, &dec)) {
            SetTelescopePosition(state, ra, dec);
            if (state->telAligned) UpdateTelescopeOverlays();
            gLastUpdate = now;
            gUpdated = true;
        }
    }
    if (TelescopePanelShown()) {
        if (state->testMode && state->telescopeOn) ShowTelescopeExchange(state, SInt16(shown));
        RedrawTelescopeCoordinates();
    }
}

int FormatEncoderRatios(SInt32 ratioA, SInt32 ratioB, char *buffer)
{
    SInt64 a = Magnitude(ratioA), b = Magnitude(ratioB);
    if (a > 99999 || b > 99999) return 0;
    return std::snprintf(buffer, 32, "Z\t%+6.5ld\t%+6.5ld\r", long(a), long(b));
}

void SendEncoderRatios()
{
    if (!gTelCon) return;
    char command[32];
    int n = FormatEncoderRatios(gTelCon->Acoder, gTelCon->Bcoder, command);
    if (n != 16) {
        // Ratios this large do not fit the box's fields; sending a cut
        // command would set it wrong.
        SysBeep(1);
        return;
    }
    // The box takes two seconds over new ratios; the poll runs the rest.
    CSeqStep steps[3];
    std::memcpy(steps[0].command, command, size_t(n));
    steps[0].command[n] = 0;
    steps[1].delay = 120;
    std::snprintf(steps[1].command, sizeof steps[1].command, "H");
    steps[2].delay = 60;
    steps[2].keepInput = true;
    steps[2].after = ReadEncoderReply;
    StartTelescopeSequence(steps, 3);
}

void FlipEncoderDirection(CTelCon *state)
{
    if (!state) return;
    if (TelPref(TEL_MOUNT) == kMountAltAz) {
        if (state->altFlip) state->decSign = SInt16(-state->decSign);
    } else if (state->telAligned && state->decFlip) {
        state->decSign = SInt16(-state->decSign);
    }
}

void SetEncoderReference(CTelCon *state, SInt32 ra, SInt32 dec)
{
    if (!state) return;
    state->Ra0 = ra;
    state->Dec0 = dec;
    state->Az = state->An;
    state->Bz = state->Bn;
    state->refTicks = TickCount();
    state->RTnow = state->RTlast = ra;
    state->DTnow = state->DTlast = dec;
    state->telAligned = 1;
    if (state->telCon > 12 && TelPref(TEL_MOUNT) == kMountAltAz)
        FrontChartRaDecToAltAz(ra, dec, &state->Azm0, &state->Alt0);
    FlipEncoderDirection(state);
    FrontChartSetCenter(ra, dec);
    if (TelescopePanelShown()) InvalidateTelescopePanel();
}

void PollSerialDsc(CTelCon *state)
{
    if (!state) return;
    UInt32 now = TickCount();
    if (gDscPolled && UInt32(now - gLastDscPoll) < 15) return;
    long waiting = 0;
    if (SerialBytesAvailable(&waiting) != noErr) return;
    if (waiting <= 15) {
        SerialWriteBytes("\r", 1);
        gDscPolled = true;
        gLastDscPoll = now;
        return;
    }
    long count = waiting < 256 ? waiting : 256;
    if (SerialRead(&count) != noErr || count <= 0) return;
    long at = -1;
    for (long i = 0; i + 8 < count; ++i) {
        if (gReplyBuffer[i] == ' ' && gReplyBuffer[i + 7] == ' ') {
            at = i;
            break;
        }
    }
    if (at < 0) {
        gDscPolled = true;
        gLastDscPoll = now;
        return;
    }
    if (gReplyBuffer[at + 8] != '+' && gReplyBuffer[at + 8] != '-') return;
    SInt32 ra = state->RTnow, dec = state->DTnow;
    bool changed = false;
    double hours, degrees;
    // Values out of the sky's range are noise on the line, not a position.
    if (ParseDecimal(gReplyBuffer + at + 1, 6, &hours) && hours >= 0 && hours <= 24 && hours != gLastHours) {
        gLastHours = hours;
        ra = SInt32(RoundHalfAway(hours * 15.0 * 1000000.0));
        changed = true;
    }
    if (ParseDecimal(gReplyBuffer + at + 8, count - (at + 8), &degrees) && degrees >= -90 && degrees <= 90 &&
        degrees != gLastDegrees) {
        gLastDegrees = degrees;
        dec = SInt32(RoundHalfAway(degrees * 1000000.0));
        changed = true;
    }
    if (!changed) return;
    SetTelescopePosition(state, ra, dec);
    UpdateTelescopeOverlays();
    if (TelescopePanelShown()) {
        if (state->testMode && state->telescopeOn) ShowTelescopeExchange(state, SInt16(count));
        RedrawTelescopeCoordinates();
    }
    gDscPolled = true;
    gLastDscPoll = now;
}
