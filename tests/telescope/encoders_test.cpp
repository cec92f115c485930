#include "tests/telescope/telescope_fixture.h"

#include "telescope/encoders.h"
#include "telescope/lx200_sequence.h"
#include "tests/telescope/shown_windows.h"

#include <chrono>
#include <cstring>

namespace {

class Encoders : public TelescopeTest {
protected:
    void SetUp() override
    {
        TelescopeTest::SetUp();
        ResetEncoderState();
    }
    int Feed(const std::string &bytes)
    {
        return ParseEncoderCounts(gTelCon, long(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.data()));
    }
};

TEST_F(Encoders, CountLines)
{
    gTelCon->Acoder = 4000;
    gTelCon->Bcoder = -2000;
    EXPECT_EQ(Feed("\r-00001\t+01000\r"), 1);
    EXPECT_EQ(gTelCon->An, 3999) << "a negative count wraps by the ratio";
    EXPECT_EQ(gTelCon->Bn, 1000);
    EXPECT_EQ(Feed("-00001\t+01000\r"), 0) << "unchanged counts change nothing";
    EXPECT_EQ(Feed("+00250 -00010\r"), 1) << "a blank separates as well as a TAB";
    EXPECT_EQ(gTelCon->An, 250);
    EXPECT_EQ(gTelCon->Bn, 1990);
    // Split across reads, the line still assembles.
    EXPECT_EQ(Feed("+00300\t+0"), 0);
    EXPECT_EQ(Feed("0011\r"), 1);
    EXPECT_EQ(gTelCon->An, 300);
    EXPECT_EQ(gTelCon->Bn, 11);
    // Short lines, a wrong separator and garbage are ignored.
    EXPECT_EQ(Feed("+00400\r"), 0);
    EXPECT_EQ(Feed("+00400x+00400\r"), 0);
    EXPECT_EQ(Feed("+0a400\t+00400\r"), 1) << "only the readable field is taken";
    EXPECT_EQ(gTelCon->An, 300);
    EXPECT_EQ(gTelCon->Bn, 400);
    // A line longer than the buffer overwrites its last byte and cannot overrun.
    EXPECT_EQ(Feed(std::string(500, '7') + "\r"), 0);
    EXPECT_EQ(Feed("+00500\t+00600\r"), 1);
    EXPECT_EQ(gTelCon->An, 500);
}

TEST_F(Encoders, PositionFromCounts)
{
    SetTelPref(TEL_MOUNT, kMountFork);
    gTelCon->Acoder = 4000;
    gTelCon->Bcoder = 4000;
    gTelCon->refTicks = 1000;
    gTelCon->Ra0 = 10000000;
    gTelCon->Dec0 = 20000000;
    gTelCon->Az = 500;
    gTelCon->An = 1500;
    SInt32 ra, dec;
    ASSERT_TRUE(EncoderPosition(gTelCon, 1000, &ra, &dec));
    EXPECT_EQ(ra, 100000000) << "1000 counts of 4000 are 90 degrees";
    EXPECT_EQ(dec, 20000000);

    // One minute later an undriven fork has drifted with the sky.
    ASSERT_TRUE(EncoderPosition(gTelCon, 1000 + 3600, &ra, &dec));
    EXPECT_EQ(ra, 100000000 + 250684);
    SetTelPref(TEL_MOUNT, kMountPlatform);
    ASSERT_TRUE(EncoderPosition(gTelCon, 1000 + 3600, &ra, &dec));
    EXPECT_EQ(ra, 100000000) << "a platform tracks";

    // Past the pole: 100 degrees reads 80, RA turned, the flip noted.
    gTelCon->Bz = 0;
    gTelCon->Bn = 889;  // 80.01 degrees more
    ASSERT_TRUE(EncoderPosition(gTelCon, 1000, &ra, &dec));
    EXPECT_EQ(gTelCon->decFlip, 1);
    EXPECT_EQ(dec, 180000000 - (20000000 + 80010000));
    EXPECT_EQ(ra, 280000000);

    // A counter-clockwise axis counts the other way.
    gTelCon->Bn = 0;
    gTelCon->Acoder = -4000;
    ASSERT_TRUE(EncoderPosition(gTelCon, 1000, &ra, &dec));
    EXPECT_EQ(ra, 280000000);
    EXPECT_EQ(gTelCon->decFlip, 0);

    gTelCon->Acoder = 0;
    EXPECT_FALSE(EncoderPosition(gTelCon, 1000, &ra, &dec)) << "a zero ratio gives no position";
}

TEST_F(Encoders, ExtremeRatiosNeverOverflow)
{
    // The state as a damaged document could once leave it: the most negative
    // ratio, counts at the ends of their range (the sanitizer build watches).
    for (SInt32 ratio : {INT32_MIN, INT32_MAX, -1}) {
        gTelCon->Acoder = ratio;
        gTelCon->Bcoder = ratio;
        gTelCon->An = INT32_MAX;
        gTelCon->Az = INT32_MIN;
        gTelCon->Bn = INT32_MIN;
        gTelCon->Bz = INT32_MAX;
        SInt32 ra = 0, dec = 0;
        EXPECT_TRUE(EncoderPosition(gTelCon, 0, &ra, &dec));
        EXPECT_GE(dec, -90000000);
        EXPECT_LE(dec, 90000000);
        char command[32];
        EXPECT_EQ(FormatEncoderRatios(ratio, ratio, command), ratio == -1 ? 16 : 0);
        Feed("-00012\t-00034\r");
    }
}

TEST_F(Encoders, RatioCommand)
{
    char buf[32];
    EXPECT_EQ(FormatEncoderRatios(4000, -4000, buf), 16);
    EXPECT_EQ(std::string(buf), "Z\t+04000\t+04000\r");
    EXPECT_EQ(FormatEncoderRatios(32768, 99999, buf), 16);
    EXPECT_EQ(FormatEncoderRatios(100000, 4000, buf), 0) << "does not fit the box's fields";
}

TEST_F(Encoders, ReferenceAndPolling)
{
    // A box that answers "Q" with counts 1000 above where it stood.
    PtyController pty([](const std::string &chunk) {
        if (chunk.find('H') != std::string::npos) return std::string("V2.1 NGC");
        if (chunk.find('Q') != std::string::npos) return std::string("\r+01000\t+00000\r");
        return std::string();
    });
    ASSERT_TRUE(pty.ok());
    SetTelPref(TEL_MOUNT, kMountPlatform);
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Connect(pty, kConFirstEncoder));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100)) << "connecting does not wait";
    EXPECT_TRUE(TelescopeSequenceRunning()) << "the identify answer is awaited from the poll";
    FinishTelescopeSequence();
    EXPECT_STREQ(gEncoderConnectReply, "V2.1 NGC");
    EXPECT_EQ(alerts.Count(), 0);

    SetEncoderReference(gTelCon, 30000000, 10000000);
    EXPECT_EQ(gTelCon->telAligned, 1);
    EXPECT_EQ(gTelCon->RTnow, 30000000);
    EXPECT_EQ(gTelCon->DTlast, 10000000);
    ASSERT_TRUE(PtyController::WaitFor(
        [&] {
            PollEncoders(gTelCon);
            return gTelCon->RTnow == 120000000;
        },
        3000));
    EXPECT_EQ(gTelCon->An, 1000);
    EXPECT_EQ(gTelCon->DTnow, 10000000);
}

TEST_F(Encoders, SilentBoxIsReportedAtConnect)
{
    PtyController pty;
    ASSERT_TRUE(pty.ok());
    ManualClock();
    ASSERT_TRUE(Connect(pty, kConFirstEncoder));
    // Whole multiples of three ticks keep the manual clock exact.
    AdvanceTicks(21);
    PollTelescope();
    ASSERT_TRUE(pty.waitReceived(1));
    EXPECT_EQ(pty.received(), "H");
    AdvanceTicks(57);
    PollTelescope();
    EXPECT_TRUE(TelescopeSequenceRunning());
    EXPECT_EQ(alerts.Count(), 0);
    AdvanceTicks(3);
    PollTelescope();
    EXPECT_FALSE(TelescopeSequenceRunning());
    EXPECT_EQ(alerts.Last(), kTelSilentMessage);
    // Said once: the polls that follow do not repeat it.
    for (int i = 0; i < 20; ++i) {
        AdvanceTicks(30);
        PollTelescope();
    }
    EXPECT_EQ(alerts.Count(), 1);
}

TEST_F(Encoders, SettingCircleComputer)
{
    PtyController pty;
    ASSERT_TRUE(pty.ok());
    ManualClock();
    ASSERT_TRUE(Connect(pty, kConLosmandyDSC));
    pty.clearReceived();
    PollSerialDsc(gTelCon);
    ASSERT_TRUE(pty.waitReceived(1));
    EXPECT_EQ(pty.received(), "\r");

    // No blank pair: ignored.
    pty.send("05.500x+45.5000000\r");
    ASSERT_TRUE(pty.waitPending(19));
    AdvanceTicks(15);
    PollSerialDsc(gTelCon);
    EXPECT_EQ(gTelCon->RTnow, 0);

    pty.send("\r 05.500 +45.5000\r");
    ASSERT_TRUE(pty.waitPending(18));
    AdvanceTicks(15);
    PollSerialDsc(gTelCon);
    EXPECT_EQ(gTelCon->RTnow, 82500000);
    EXPECT_EQ(gTelCon->DTnow, 45500000);

    // Nonsense numbers are not a position.
    pty.send("\r 99.999 +95.0000\r");
    ASSERT_TRUE(pty.waitPending(18));
    AdvanceTicks(15);
    PollSerialDsc(gTelCon);
    EXPECT_EQ(gTelCon->RTnow, 82500000);
    EXPECT_EQ(gTelCon->DTnow, 45500000);
}

}  // namespace

namespace {

// A version reply seen in test mode names the controller; the strip that
// shows it sends nothing, and the box is asked to identify itself by the
// next poll, whose answer the poll after that keeps.
TEST_F(Encoders, VersionReplyIsFollowedUpByThePolls)
{
    PtyController pty([](const std::string &chunk) {
        if (chunk.find('H') != std::string::npos) return std::string("NGC-MAX");
        if (chunk.find('Q') != std::string::npos) return std::string("V3.61\r");
        return std::string();
    });
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(Connect(pty, kConFirstEncoder));
    FinishTelescopeSequence();
    ShownTelescopePanel panel;
    gTelCon->testMode = 1;
    gEncoderConnectReply[0] = 0;
    pty.clearReceived();

    PollEncoders(gTelCon);  // asks for counts
    ASSERT_TRUE(PtyController::WaitFor(
        [] {
            long waiting = 0;
            return SerialBytesAvailable(&waiting) == noErr && waiting >= 6;
        },
        10000));
    PollEncoders(gTelCon);  // reads the version reply and notes it
    EXPECT_STREQ(gControllerVersion, "V3.61\r");
    EXPECT_EQ(pty.received(), "Q") << "drawing the strip sent nothing";

    PollEncoders(gTelCon);  // the identify request
    ASSERT_TRUE(pty.waitReceived(2));
    EXPECT_EQ(pty.received(), "QH");
    // The whole answer waits on the port before the poll that keeps it: a
    // poll with nothing to read would ask for counts, whose reply would then
    // run into this one.
    ASSERT_TRUE(PtyController::WaitFor(
        [] {
            long waiting = 0;
            return SerialBytesAvailable(&waiting) == noErr && waiting >= 7;
        },
        10000));
    PollEncoders(gTelCon);
    EXPECT_STREQ(gEncoderConnectReply, "NGC-MAX");
    gTelCon->testMode = 0;
}

}  // namespace

namespace {

// Sending the ratios returns at once; the poll sends the identify request
// two seconds later and keeps the box's answer.
TEST_F(Encoders, RatiosAreSentWithoutBlocking)
{
    PtyController pty([](const std::string &chunk) {
        return chunk.find('H') != std::string::npos ? std::string("R 4000") : std::string();
    });
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(Connect(pty, kConFirstEncoder));
    FinishTelescopeSequence();
    gEncoderConnectReply[0] = 0;
    pty.clearReceived();
    auto start = std::chrono::steady_clock::now();
    SendTelescopeData(1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_TRUE(TelescopeSequenceRunning());
    FinishTelescopeSequence();
    EXPECT_EQ(pty.received(), "Z\t+04000\t+04000\rH");
    EXPECT_STREQ(gEncoderConnectReply, "R 4000");
}

}  // namespace
