// The controllers' command sequences (go-to, synchronise, site, clock) as steps the
// poll advances: each step waits its ticks, discards pending input, sends
// its command and awaits the answer until a deadline. Nothing blocks the main
// loop: the chart and the menus stay responsive while the controller answers
// slowly or not at all.
#pragma once

#include "toolbox/mactypes.h"

// What a step does with its answer.
enum class SeqReply : UInt8 {
    None,        // nothing awaited
    StopOnZero,  // a '0' or no answer ends the sequence
    Slew,        // the go-to's result: non-zero is a refusal
    Any,         // the answer is taken and not used
    Ready,       // the answer must end in '#'; another ends the sequence with a beep
};

struct CSeqStep {
    SInt16 delay = 0;         // ticks before the step, after the previous one
    bool flushTwice = false;  // discard input, wait delay again, discard again
    const char *label = nullptr;
    char command[32] = "";  // empty: nothing is sent
    SeqReply reply = SeqReply::None;
    SInt16 failAlert = 0;       // the alert text when the step fails; 0 quiet
    bool keepInput = false;     // what has arrived is left for `after`
    void (*after)() = nullptr;  // run when the step is done
};

// The longest a step waits for its answer (as the blocking wait did: 12 tries
// 10 ticks apart).
constexpr UInt32 kSeqReplyTicks = 120;
constexpr int kMaxSeqSteps = 8;

// Starts a sequence (replacing one that runs); false when none can start.
bool StartTelescopeSequence(const CSeqStep *steps, int count);
bool TelescopeSequenceRunning();
// Whether the last sequence ended because the controller said nothing.
bool LastSequenceEndedSilent();
// One step of progress; the poll calls it on every pass. Returns the tick at
// which it wants to run again (0 when the sequence has ended).
UInt32 AdvanceTelescopeSequence();
// Forgets a running sequence (a disconnect).
void CancelTelescopeSequence();
// Runs the sequence to its end (the tests and the fuzzers).
void FinishTelescopeSequence();
