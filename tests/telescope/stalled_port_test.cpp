// Controllers that stall the line: an XOFF byte, a far end that stops
// reading, a controller that answers one byte at a time. The polls run on the
// event loop; none of them may hold it (a key press waits at most one poll),
// and a port that takes no commands is reported once.
#include "tests/telescope/telescope_fixture.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>

namespace {

using Clock = std::chrono::steady_clock;

// The longest a single poll may take: the event loop answers a key press
// within one poll plus its own work.
constexpr double kPollBoundMs = 50.0;

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// A pseudo-terminal whose far end nobody reads: what the program writes stays
// in the queue. `filler` is a second handle on the program's side, used to
// fill that queue.
struct DeafPty {
    int master = -1;
    int filler = -1;
    std::string path;

    DeafPty()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        path = ptsname(master);
        filler = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios t{};
        if (filler >= 0 && tcgetattr(filler, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(filler, TCSANOW, &t);
        }
    }
    ~DeafPty()
    {
        if (filler >= 0) close(filler);
        if (master >= 0) close(master);
    }
    // Writes towards the far end until the queue takes no more, also after
    // the kernel has moved what it holds along.
    void FillOutputQueue() const
    {
        const std::string block(256, 'x');
        for (int refused = 0, i = 0; refused < 5 && i < 100000; ++i) {
            if (write(filler, block.data(), block.size()) > 0) {
                refused = 0;
            } else {
                ++refused;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
};

class StalledPort : public TelescopeTest {
protected:
    bool ConnectTo(const std::string &path)
    {
        SetSerialPortDevice(0, path.c_str());
        SetTelPref(TEL_PORT, 0);
        SetTelPref(TEL_CONTROLLER, kConMeadeLX200);
        ApplyTelescopePrefs();
        ToggleTelescopeConnection(gTelCon);
        return gTelCon->telescopeOn == 1;
    }
    // Polls `n` times, 6 ticks apart on the manual clock; the longest poll.
    static double PollMany(int n)
    {
        double longest = 0;
        for (int i = 0; i < n; ++i) {
            AdvanceTicks(6);
            const auto t0 = Clock::now();
            PollTelescope();
            longest = std::max(longest, MsSince(t0));
        }
        return longest;
    }
};

// An XOFF from the controller is a byte like any other: the program keeps
// sending its queries, and no poll waits.
TEST_F(StalledPort, XoffDoesNotStopTheQueries)
{
    bool sent = false;
    PtyController pty([&](const std::string &) {
        if (sent) return std::string();
        sent = true;
        return std::string("\x13");
    });
    ASSERT_TRUE(pty.ok());
    ManualClock();
    ASSERT_TRUE(ConnectTo(pty.path()));
    termios t{};
    const int probe = open(pty.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(probe, 0);
    ASSERT_EQ(tcgetattr(probe, &t), 0);
    close(probe);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u) << "no software flow control on the port";

    PollMany(3);
    ASSERT_TRUE(pty.waitReceived(5));
    ASSERT_TRUE(PtyController::WaitFor([&] { return sent; }, 2000));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the XOFF is on the line
    pty.clearReceived();
    const double longest = PollMany(20);
    EXPECT_LT(longest, kPollBoundMs);
    EXPECT_TRUE(pty.waitReceived(5 * 10)) << "queries after the XOFF: " << pty.received().size() << " bytes";
    EXPECT_EQ(TelAlertCount(), 0);
}

// A far end that sent XOFF and then neither reads nor answers: the output
// queue is full, every write fails, and still no poll holds the loop; the
// user hears of it once, not on every poll.
TEST_F(StalledPort, FullOutputQueueIsBoundedAndReportedOnce)
{
    DeafPty pty;
    ASSERT_GE(pty.filler, 0);
    ManualClock();
    ASSERT_TRUE(ConnectTo(pty.path));
    ASSERT_EQ(write(pty.master, "\x13", 1), 1);
    pty.FillOutputQueue();
    // Fewer ticks than the silence watch waits: the alert is the stall's.
    const double longest = PollMany(80);
    EXPECT_LT(longest, kPollBoundMs);
    EXPECT_GT(SerialWriteFailures(), 0u);
    EXPECT_EQ(TelAlertCount(), 1);
    EXPECT_STREQ(TelLastMessage(), kTelSilentMessage);

    // Once the far end reads again the commands go through; the controller
    // has still said nothing, and that was told once already.
    char sink[4096];
    while (read(pty.master, sink, sizeof sink) > 0) {}
    PollMany(4);
    EXPECT_EQ(SerialWriteFailures(), 0u);
    PollMany(100);
    EXPECT_EQ(TelAlertCount(), 1);
}

// A controller that dribbles one byte every half second, during a go-to:
// no poll waits on it, and there is no stream of alerts.
TEST_F(StalledPort, SlowControllerDuringAGoTo)
{
    PtyController pty;
    ASSERT_TRUE(pty.ok());
    ASSERT_TRUE(ConnectTo(pty.path()));
    std::atomic<bool> stop{false};
    std::thread dribble([&] {
        while (!stop) {
            pty.send("1");
            for (int i = 0; i < 50 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    SlewTelescope(gTelCon, 10000000, 20000000);
    double longest = 0;
    const auto start = Clock::now();
    while (MsSince(start) < 2500) {
        const auto t0 = Clock::now();
        PollTelescope();
        longest = std::max(longest, MsSince(t0));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stop = true;
    dribble.join();
    EXPECT_LT(longest, kPollBoundMs);
    EXPECT_LE(TelAlertCount(), 1);
}

}  // namespace
