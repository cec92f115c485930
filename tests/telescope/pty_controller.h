// A simulated controller on the far side of a pseudo-terminal. The program
// opens the slave side by its path, as it would a USB adapter; a thread
// reads what the program sends from the master side and answers through a
// handler, as the hardware would.
#pragma once

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <poll.h>
#include <sys/ioctl.h>
#include <stdlib.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

class PtyController {
public:
    // Gets every new chunk the program wrote; returns what to answer.
    using Handler = std::function<std::string(const std::string &chunk)>;

    explicit PtyController(Handler handler = nullptr) : handler_(std::move(handler))
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        const char *name = ptsname(master_);
        if (!name) return;
        path_ = name;
        // Holding the slave open keeps the master out of its hang-up state
        // while the program has the port closed.
        holder_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios t{};
        if (holder_ >= 0 && tcgetattr(holder_, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(holder_, TCSANOW, &t);
        }
        running_ = true;
        thread_ = std::thread([this] { Run(); });
    }

    ~PtyController()
    {
        running_ = false;
        if (thread_.joinable()) thread_.join();
        if (holder_ >= 0) close(holder_);
        if (master_ >= 0) close(master_);
    }

    bool ok() const { return !path_.empty() && holder_ >= 0; }
    const std::string &path() const { return path_; }

    std::string received()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    void clearReceived()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.clear();
    }
    void setHandler(Handler h)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handler_ = std::move(h);
    }
    // Unsolicited bytes towards the program.
    void send(const std::string &bytes) { WriteAll(bytes); }

    // Waits (real time, bounded) until the program has sent at least n bytes.
    bool waitReceived(size_t n, int ms = 2000)
    {
        return WaitFor([&] { return received().size() >= n; }, ms);
    }
    // Waits until the slave side has at least n bytes waiting for the program.
    bool waitPending(int n, int ms = 2000)
    {
        return WaitFor([&] { return pending() >= n; }, ms);
    }
    int pending() const
    {
        int n = 0;
        if (holder_ >= 0) ioctl(holder_, FIONREAD, &n);
        return n;
    }

    static bool WaitFor(const std::function<bool()> &done, int ms)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

private:
    void WriteAll(const std::string &bytes)
    {
        size_t done = 0;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (done < bytes.size() && std::chrono::steady_clock::now() < end) {
            ssize_t w = write(master_, bytes.data() + done, bytes.size() - done);
            if (w > 0) done += size_t(w);
            else std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Run()
    {
        char buf[512];
        while (running_) {
            pollfd p{master_, POLLIN, 0};
            int r = poll(&p, 1, 5);
            if (r <= 0 || !(p.revents & POLLIN)) {
                if (r > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) continue;
            std::string chunk(buf, size_t(n));
            Handler h;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                received_ += chunk;
                h = handler_;
            }
            if (h) {
                std::string reply = h(chunk);
                if (!reply.empty()) WriteAll(reply);
            }
        }
    }

    Handler handler_;
    int master_ = -1;
    int holder_ = -1;
    std::string path_;
    std::mutex mutex_;
    std::string received_;
    std::atomic<bool> running_{false};
    std::thread thread_;
};
