#include "tests/telescope/telescope_fixture.h"

#include "telescope/celestron.h"
#include "telescope/lx200_sequence.h"

#include <cstdio>

namespace {

using Celestron = TelescopeTest;

std::string Hex(UInt16 v)
{
    char b[8];
    std::snprintf(b, sizeof b, "%04X", unsigned(v));
    return b;
}

TEST_F(Celestron, FractionsOfATurn)
{
    EXPECT_EQ(Hex(RaToFraction(0)), "0000");
    EXPECT_EQ(Hex(RaToFraction(180000000)), "8000");
    EXPECT_EQ(Hex(RaToFraction(359999000)), "0000") << "rounds to a full turn, which is 0";
    EXPECT_EQ(Hex(RaToFraction(-90000000)), "C000");
    EXPECT_EQ(Hex(DecToFraction(-45000000)), "E000");
    EXPECT_EQ(Hex(DecToFraction(45000000)), "2000");
    EXPECT_EQ(Hex(DecToFraction(135000000)), "2000") << "folded over the pole";
    EXPECT_EQ(FractionToRa(0x4000), 90000000);
    EXPECT_EQ(FractionToDec(0x8000), 180000000) << "0x8000 stays positive";
    EXPECT_LT(FractionToDec(0x8001), 0);
    EXPECT_EQ(FractionToDec(0xE000), -45000000);
    EXPECT_EQ(FractionToRa(0x0001), 5493) << "truncated";
}

TEST_F(Celestron, HexWords)
{
    UInt32 v = 99;
    EXPECT_EQ(ParseHexWord("", &v), 1);
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(ParseHexWord("1A2f", &v), 1);
    EXPECT_EQ(v, 0x1A2Fu);
    EXPECT_EQ(ParseHexWord("12G4", &v), 0);
    EXPECT_EQ(ParseHexWord(" 123", &v), 0);
    EXPECT_EQ(ParseHexWord("123456789", &v), 0) << "too long for a word";
}

TEST_F(Celestron, HexPollGoToAndAlign)
{
    // A hand control that answers "E" with the position.
    PtyController pty([](const std::string &chunk) {
        return chunk.find('E') != std::string::npos ? std::string("4000,2000#") : std::string();
    });
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(Connect(pty, kConNexStarGPS));
    pty.clearReceived();
    ASSERT_TRUE(PtyController::WaitFor(
        [&] {
            PollCelestron(gTelCon);
            return gTelCon->RTnow == 90000000;
        },
        5000));
    EXPECT_EQ(gTelCon->DTnow, 45000000);
    EXPECT_EQ(pty.received().substr(0, 2), "E\r");

    pty.clearReceived();
    gTelCon->RTnow = 5;
    SlewCelestron(gTelCon, 180000000, -45000000);
    ASSERT_TRUE(pty.waitReceived(10));
    EXPECT_EQ(pty.received(), "R8000,E000");
    EXPECT_EQ(gTelCon->RTslew, 5);

    pty.clearReceived();
    AlignCelestron(gTelCon, 0, 0);  // not the Ultima 2000: nothing
    gTelCon->telCon = kConUltima2000;
    AlignCelestron(gTelCon, 0, 45000000);
    ASSERT_TRUE(pty.waitReceived(10));
    EXPECT_EQ(pty.received(), "F0000,2000");
}

TEST_F(Celestron, HexPollIgnoresMalformedReplies)
{
    PtyController pty;
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(Connect(pty, kConUltima2000));
    pty.send("zz40G0,2000#0000,00");
    ASSERT_TRUE(pty.waitPending(19));
    PollCelestron(gTelCon);
    EXPECT_EQ(gTelCon->RTnow, 0);
    EXPECT_EQ(gTelCon->DTnow, 0);
}

// The NexStar 5/8 binary exchange under the manual clock: the poll's
// timers are ticks, the controller's answers real bytes on the pty.
class NexStar : public TelescopeTest {
protected:
    void PollAfter(UInt32 ticks)
    {
        AdvanceTicks(ticks);
        PollNexStar(gTelCon);
    }
};

TEST_F(NexStar, HandshakeThenPosition)
{
    PtyController pty([](const std::string &chunk) {
        if (chunk == "?") return std::string("#");
        if (chunk == "E") return std::string("\x40\x00\x20\x00", 4);
        return std::string();
    });
    ASSERT_TRUE(pty.ok());
    ManualClock();
    ASSERT_TRUE(Connect(pty, kConNexStar58));
    pty.clearReceived();
    PollAfter(100);  // nothing waiting: '?'
    ASSERT_TRUE(pty.waitPending(1));
    PollAfter(30);  // '#' came: 'E'
    ASSERT_TRUE(pty.waitPending(4));
    PollAfter(30);
    EXPECT_EQ(pty.received(), "?E");
    EXPECT_EQ(gTelCon->RTnow, 90000000);
    EXPECT_EQ(gTelCon->DTnow, 45000000);
}

TEST_F(NexStar, LateReplyIsABadBuffer)
{
    PtyController pty;
    ASSERT_TRUE(pty.ok());
    ManualClock();
    ASSERT_TRUE(Connect(pty, kConNexStar58));
    PollAfter(100);
    pty.send("#");
    ASSERT_TRUE(pty.waitPending(1));
    PollAfter(30);  // sends 'E'
    AdvanceTicks(180);
    pty.send(std::string("\x40\x00\x20\x00", 4));
    ASSERT_TRUE(pty.waitPending(4));
    PollAfter(0);
    EXPECT_EQ(gTelCon->RTnow, 0) << "180 ticks after the 'E' the answer is stale";
}

TEST_F(NexStar, SilentHandControlGetsAnEveryFifthQuery)
{
    PtyController pty;
    ASSERT_TRUE(pty.ok());
    ManualClock();
    ASSERT_TRUE(Connect(pty, kConNexStar58));
    pty.clearReceived();
    for (int i = 0; i < 16; ++i) PollAfter(90);
    ASSERT_TRUE(pty.waitReceived(16));
    // Counts 0..9 ask '?', 10 sends 'E', 11..14 '?', 15 'E'.
    EXPECT_EQ(pty.received(), "??????????E????E");
    EXPECT_EQ(NexStarUnansweredCount(), 16);

    // Too soon after a '?': nothing is sent. Count 16 asks '?'; the two polls
    // 30 and 60 ticks later stay quiet, and the one at 90 ticks asks again.
    // The pty keeps the bytes in order, so seeing exactly "??" once the last
    // one has arrived shows that the quiet polls sent nothing.
    pty.clearReceived();
    PollAfter(90);
    ASSERT_TRUE(pty.waitReceived(1));
    PollAfter(30);
    PollAfter(30);
    PollAfter(30);
    ASSERT_TRUE(pty.waitReceived(2));
    EXPECT_EQ(pty.received(), "??");
}

// The go-to asks whether the controller is ready and waits for its '#' from
// the poll: a silent controller ends it with the message at the deadline, a
// slow one is waited for, a damaged answer beeps and sends nothing.
TEST_F(NexStar, GoToWaitsForReadinessFromThePoll)
{
    PtyController pty;
    ASSERT_TRUE(pty.ok());
    ManualClock();
    ASSERT_TRUE(Connect(pty, kConNexStar58));
    const std::string slew("R\x80\x00\x20\x00", 5);

    // Silent.
    pty.clearReceived();
    UInt32 beeps = AlertDesk::OwnBeeps();
    SlewNexStar(gTelCon, 180000000, 45000000);
    ASSERT_TRUE(pty.waitReceived(1));
    EXPECT_EQ(pty.received(), "?") << "nothing but the readiness check";
    EXPECT_TRUE(TelescopeSequenceRunning()) << "the go-to returns at once";
    AdvanceTicks(kSeqReplyTicks - 1);
    PollTelescope();
    EXPECT_TRUE(TelescopeSequenceRunning());
    EXPECT_EQ(AlertDesk::OwnBeeps(), beeps);
    AdvanceTicks(2);
    PollTelescope();
    EXPECT_FALSE(TelescopeSequenceRunning());
    EXPECT_EQ(AlertDesk::OwnBeeps(), beeps + 1);
    EXPECT_EQ(alerts.Last(), kTelSilentMessage);
    EXPECT_EQ(pty.received(), "?") << "no slew after silence";

    // Slow: the '#' comes 100 ticks later, then the five bytes go out.
    pty.clearReceived();
    SlewNexStar(gTelCon, 180000000, 45000000);
    ASSERT_TRUE(pty.waitReceived(1));
    AdvanceTicks(100);
    PollTelescope();
    EXPECT_TRUE(TelescopeSequenceRunning());
    pty.send("#");
    ASSERT_TRUE(pty.waitPending(1));
    PollTelescope();
    ASSERT_TRUE(pty.waitReceived(6));
    EXPECT_EQ(pty.received(), "?" + slew);
    EXPECT_FALSE(TelescopeSequenceRunning());

    // A damaged answer: a beep and no slew.
    pty.clearReceived();
    beeps = AlertDesk::OwnBeeps();
    SlewNexStar(gTelCon, 180000000, 45000000);
    ASSERT_TRUE(pty.waitReceived(1));
    pty.send("x");
    ASSERT_TRUE(pty.waitPending(1));
    PollTelescope();
    EXPECT_FALSE(TelescopeSequenceRunning());
    EXPECT_EQ(AlertDesk::OwnBeeps(), beeps + 1);
    EXPECT_EQ(pty.received(), "?");

    // Ready: the '#' is waiting, the five bytes go out at once.
    pty.clearReceived();
    pty.send("#");
    ASSERT_TRUE(pty.waitPending(1));
    SlewNexStar(gTelCon, 180000000, 45000000);
    ASSERT_TRUE(pty.waitReceived(5));
    EXPECT_EQ(pty.received(), slew);
    EXPECT_FALSE(TelescopeSequenceRunning());
}

TEST_F(NexStar, FlowControlBytesArePositionData)
{
    // 0x13 and 0x11 are XOFF and XON; in a binary reply they are angles.
    PtyController pty([](const std::string &chunk) {
        if (chunk == "?") return std::string("#");
        if (chunk == "E") return std::string("\x13\x00\x11\x00", 4);
        return std::string();
    });
    ASSERT_TRUE(pty.ok());
    ManualClock();
    ASSERT_TRUE(Connect(pty, kConNexStar58));
    PollAfter(100);
    ASSERT_TRUE(pty.waitPending(1));
    PollAfter(30);
    ASSERT_TRUE(pty.waitPending(4));
    PollAfter(30);
    EXPECT_EQ(gTelCon->RTnow, FractionToRa(0x1300));
    EXPECT_EQ(gTelCon->DTnow, FractionToDec(0x1100));
    // And the port still sends after them.
    pty.clearReceived();
    SlewNexStar(gTelCon, 0, 0);
    ASSERT_TRUE(pty.waitReceived(1));
}


}  // namespace
