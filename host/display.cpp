/*
 * Turns termination signals into a flag plus a pipe byte, and writes screen pixels out as PNG. The
 * signal handler sets the flag and wakes whoever polls QuitSignalFd; TakeQuitSignal later clears
 * both in normal code. InstallQuitSignals has to run first, since it creates the pipe and
 * registers the handler. The PNG writer is independent of this and keeps no state between calls.
 */
#include "host/display.h"

#include <png.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <vector>

namespace host {

namespace {

volatile std::sig_atomic_t gQuitSignal = 0;
int gQuitPipe[2] = {-1, -1};

void OnQuitSignal(int)
{
    gQuitSignal = 1;
    // Wakes a wait on the window system in whichever thread took the signal.
    if (gQuitPipe[1] >= 0) {
        const char one = 1;
        [[maybe_unused]] ssize_t n = write(gQuitPipe[1], &one, 1);
    }
}

}  // namespace

void InstallQuitSignals()
{
    // The pipe is made once and kept on later calls. O_NONBLOCK keeps the handler from hanging on
    // a full pipe and lets the draining loop end when it is empty. If creation fails, the flag
    // alone still works.
    if (gQuitPipe[0] < 0 && pipe2(gQuitPipe, O_NONBLOCK | O_CLOEXEC) != 0) gQuitPipe[0] = gQuitPipe[1] = -1;
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

int QuitSignalFd() { return gQuitPipe[0]; }

bool TakeQuitSignal()
{
    if (!gQuitSignal) return false;
    // Cleared before draining: a signal arriving during the drain sets the flag again and is seen
    // by the next call. Several signals before one call merge into a single request.
    gQuitSignal = 0;
    char buffer[16];
    while (gQuitPipe[0] >= 0 && read(gQuitPipe[0], buffer, sizeof buffer) > 0) {}
    return true;
}

bool WriteScreenPNG(const ScreenPixels &screen, const std::string &path)
{
    if (!screen.pixels || screen.width <= 0 || screen.height <= 0) return false;
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    // Allocated before setjmp, so that the error return below still destroys it normally.
    std::vector<png_byte> row(size_t(screen.width) * 3);
    // With no error callbacks given, libpng reports a failure in the calls below by jumping back
    // here, where the partial file is removed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::remove(path.c_str());
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, screen.width, screen.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < screen.height; ++y) {
        const uint32_t *src = reinterpret_cast<const uint32_t *>(reinterpret_cast<const uint8_t *>(screen.pixels) +
                                                                 size_t(y) * screen.rowBytes);
        for (int x = 0; x < screen.width; ++x) {
            row[x * 3] = png_byte(src[x] >> 16);
            row[x * 3 + 1] = png_byte(src[x] >> 8);
            row[x * 3 + 2] = png_byte(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show up only here.
    return std::fclose(f) == 0;
}

}  // namespace host
