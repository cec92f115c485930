// Telescope replies: whatever a controller sends arrives on the program's
// serial port (a pseudo-terminal standing in for the cable, with the clock
// manual so that waits cost nothing) and goes through the driver of the
// controller the first byte picks: polls, slews, alignments, the site and
// clock steps and the encoder boxes. The second byte picks the step.
#include "fuzz/fuzz_support.h"

#include "host/clock.h"
#include "telescope/celestron.h"
#include "telescope/encoders.h"
#include "telescope/lx200.h"
#include "telescope/lx200_sequence.h"
#include "telescope/serial_driver.h"
#include "telescope/serial_glue.h"
#include "telescope/telescope_records.h"
#include "toolbox/osutils.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>

namespace {

int gMaster = -1, gHolder = -1;

void OpenLine()
{
    fuzz::ScratchFolder();
    HostClockSetManual(int64_t(60000) * 1000000000 / 60, 0, 0);
    gMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (gMaster < 0 || grantpt(gMaster) != 0 || unlockpt(gMaster) != 0) std::abort();
    const char *name = ptsname(gMaster);
    gHolder = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    if (gHolder < 0 || tcgetattr(gHolder, &t) != 0) std::abort();
    cfmakeraw(&t);
    tcsetattr(gHolder, TCSANOW, &t);
    NewTelescopeControl();
    SetSerialPortDevice(0, name);
    SetTelPref(TEL_PORT, 0);
    if (OpenTelescopePort() != noErr) std::abort();
}

// What the program wrote is thrown away, what it did not read too.
void Drain()
{
    char junk[4096];
    while (read(gMaster, junk, sizeof junk) > 0) {}
    SerialFlushInput();
}

// The controller's reply, on the line before the program looks. An XOFF in
// it would hold the program's output (the port keeps software flow control)
// until each write gives up: an XON after the reply lets it go on.
void Reply(const uint8_t *data, size_t size)
{
    std::string bytes(reinterpret_cast<const char *>(data), std::min<size_t>(size, 2048));
    bytes += '\x11';
    size_t at = 0;
    while (at < bytes.size()) {
        ssize_t n = write(gMaster, bytes.data() + at, bytes.size() - at);
        if (n <= 0) break;
        at += size_t(n);
    }
    at = bytes.size() - 1;
    // Let it cross the terminal before the driver asks how much is waiting.
    for (int tries = 0; tries < 50; ++tries) {
        long waiting = 0;
        if (SerialBytesAvailable(&waiting) != noErr || size_t(waiting) >= at) break;
        pollfd p{gHolder, POLLIN, 0};
        poll(&p, 1, 1);
    }
}

const SInt16 kControllers[] = {kConMeadeLX200, kConAutostar,    kConSkySensor,   kConUltima2000,
                               kConNexStar58,  kConNexStarGPS,  kConMagellan1,   kConFirstEncoder,
                               kConSkyVector,  kConLosmandyDSC, kConSkyCommander};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool open = (OpenLine(), true);
    (void)open;
    if (size < 2) return 0;
    CTelCon *s = gTelCon;
    InitTelescopeControl(s);
    const SInt16 index = kControllers[data[0] % std::size(kControllers)];
    s->telCon = index;
    s->telConIndex = GetControllerCode(index);
    s->hpMode = SInt16((data[0] >> 4) % 3);
    s->telescopeOn = 1;
    const uint8_t step = data[1];
    data += 2;
    size -= 2;
    Drain();
    ResetLX200Poll();
    ResetCelestronPolls();
    ResetEncoderState();
    Reply(data, size);
    const SInt32 ra = 45000000, dec = -12000000;
    switch (step % 8) {
    case 0:
        if (index <= kConSkySensor) PollLX200(s);
        else if (index == kConUltima2000) PollCelestron(s);
        else if (index == kConNexStar58 || index == kConNexStarGPS) PollNexStar(s);
        else if (index == kConLosmandyDSC || index == kConSkyCommander) PollSerialDsc(s);
        else PollEncoders(s);
        break;
    case 1:
        if (index <= kConSkySensor) SlewLX200(s, ra, dec);
        else if (index == kConNexStar58 || index == kConNexStarGPS) SlewNexStar(s, ra, dec);
        else SlewCelestron(s, ra, dec);
        break;
    case 2:
        if (index <= kConSkySensor) AlignLX200(s, ra, dec);
        else AlignCelestron(s, ra, dec);
        break;
    case 3: SendLongitudeLatitude(s); break;
    case 4: SendTimeAndDate(s); break;
    case 5: ReadEncoderReply(); break;
    case 6: (void)ParseEncoderCounts(s, long(size), data); break;
    case 7: {
        // The text parsers on their own.
        std::string text(reinterpret_cast<const char *>(data), std::min<size_t>(size, 64));
        SInt32 v = 0;
        UInt32 w = 0;
        (void)ParseLX200RA(text.c_str(), s->hpMode, &v);
        (void)ParseLX200Dec(text.c_str(), s->hpMode, &v);
        (void)ParseHexWord(text.c_str(), &w);
        break;
    }
    }
    FinishTelescopeSequence();
    SInt32 r = 0, d = 0;
    (void)EncoderPosition(s, TickCount(), &r, &d);
    return 0;
}
