#include "telescope/lx200_sequence.h"

#include "telescope/connection.h"
#include "telescope/lx200.h"
#include "telescope/serial_glue.h"
#include "telescope/telescope_env.h"
#include "telescope/telescope_records.h"
#include "toolbox/cursors.h"
#include "toolbox/osutils.h"
#include "toolkit/alerts.h"
#include "toolkit/cursors.h"

#include <array>
#include <cstring>

namespace {

enum class Phase { Idle, Delay, SecondDelay, Await };

struct Sequence {
    std::array<CSeqStep, kMaxSeqSteps> steps{};
    int count = 0;
    int step = 0;
    Phase phase = Phase::Idle;
    UInt32 due = 0;  // the tick the phase ends
};

Sequence gSeq;
bool gEndedSilent = false;

bool Reached(UInt32 now, UInt32 due) { return SInt32(now - due) >= 0; }

void End()
{
    gSeq.phase = Phase::Idle;
    gSeq.count = 0;
    InitCursor();
}

void BeginStep(UInt32 now)
{
    if (gSeq.step >= gSeq.count) {
        End();
        return;
    }
    gSeq.phase = Phase::Delay;
    gSeq.due = now + UInt32(gSeq.steps[size_t(gSeq.step)].delay);
}

void NextStep(UInt32 now)
{
    ++gSeq.step;
    BeginStep(now);
}

void Send(const CSeqStep &s)
{
    if (s.label) LogSerialText(s.label);
    if (!s.command[0]) return;
    long n = long(std::strlen(s.command));
    LogSerialCommand(s.command, n);
    SerialWriteText(s.command);
}

void Fail(const CSeqStep &s, bool answered)
{
    gEndedSilent = !answered;
    if (s.failAlert) ErrorAlertIndexed(s.failAlert);
    else if (!answered) TelMessageAlert(kTelSilentMessage);
    End();
}

// The answer to the step, or the deadline passing without one.
void Answer(const CSeqStep &s, bool answered, SInt16 result, long count, UInt32 now)
{
    switch (s.reply) {
    case SeqReply::Ready:
        if (!answered) {
            SysBeep(1);
            Fail(s, false);
            return;
        }
        if (count <= 0 || count > kReplyBufferSize || gReplyBuffer[count - 1] != '#') {
            SysBeep(1);
            End();
            return;
        }
        break;
    case SeqReply::StopOnZero:
        if (!answered || result == 0) {
            // A refused set command ends a go-to quietly; silence is said.
            if (answered && !s.failAlert) {
                End();
                return;
            }
            Fail(s, answered);
            return;
        }
        break;
    case SeqReply::Slew:
        if (!answered) {
            Fail(s, false);
            return;
        }
        if (result != 0 && (TelPref(USE_NIGHTCOLORS) & kTelConfirmCommands))
            ErrorAlertIndexed2(kTelAlertCannotSlew, kTelAlertBelowHorizon);
        break;
    case SeqReply::Any:
        if (!answered) {
            Fail(s, false);
            return;
        }
        break;
    case SeqReply::None: break;
    }
    NextStep(now);
}

}  // namespace

bool StartTelescopeSequence(const CSeqStep *steps, int count)
{
    if (!steps || count <= 0 || count > kMaxSeqSteps || !IsTelescopeOn()) return false;
    for (int i = 0; i < count; ++i) gSeq.steps[size_t(i)] = steps[i];
    gSeq.count = count;
    gSeq.step = 0;
    gEndedSilent = false;
    SetWatchCursor();
    BeginStep(TickCount());
    AdvanceTelescopeSequence();
    return true;
}

bool TelescopeSequenceRunning() { return gSeq.phase != Phase::Idle; }

bool LastSequenceEndedSilent() { return gEndedSilent; }

void CancelTelescopeSequence()
{
    if (TelescopeSequenceRunning()) End();
}

UInt32 AdvanceTelescopeSequence()
{
    if (!TelescopeSequenceRunning()) return 0;
    if (!IsTelescopeOn()) {
        End();
        return 0;
    }
    // Several phases may end at once (a step without a wait).
    for (int guard = 0; guard < 4 * kMaxSeqSteps && TelescopeSequenceRunning(); ++guard) {
        const UInt32 now = TickCount();
        const CSeqStep &s = gSeq.steps[size_t(gSeq.step)];
        switch (gSeq.phase) {
        case Phase::Delay:
            if (!Reached(now, gSeq.due)) return gSeq.due;
            if (!s.keepInput) SerialFlushInput();
            if (s.flushTwice) {
                gSeq.phase = Phase::SecondDelay;
                gSeq.due = now + UInt32(s.delay);
                continue;
            }
            [[fallthrough]];
        case Phase::SecondDelay:
            if (!Reached(now, gSeq.due)) return gSeq.due;
            if (gSeq.phase == Phase::SecondDelay) SerialFlushInput();
            Send(s);
            if (s.reply == SeqReply::None) {
                if (s.after) s.after();
                NextStep(now);
                continue;
            }
            gSeq.phase = Phase::Await;
            gSeq.due = now + kSeqReplyTicks;
            continue;
        case Phase::Await: {
            SInt16 result = 0;
            long count = 0;
            if (TakeLX200Reply(&result, &count)) {
                Answer(s, true, result, count, now);
                continue;
            }
            if (!Reached(now, gSeq.due)) return now + 1;
            Answer(s, false, 0, 0, now);
            continue;
        }
        case Phase::Idle: break;
        }
    }
    return TelescopeSequenceRunning() ? TickCount() + 1 : 0;
}

void FinishTelescopeSequence()
{
    // Bounded: every step ends by its deadline.
    for (int i = 0; i < 100000 && TelescopeSequenceRunning(); ++i) {
        UInt32 due = AdvanceTelescopeSequence();
        if (due && TelescopeSequenceRunning()) Delay(1, nullptr);
    }
}
