// What each controller of the controller table can do, in one place: the
// Telescope menu, the Telescope panel and the drivers all ask here, so a
// command is offered exactly where the controller understands it.
#pragma once

#include "toolbox/mactypes.h"

enum class TelFamily : UInt8 {
    None,            // separators and Manual Control: nothing is polled
    LX200,           // the LX200 command set (the Magellans answer its position queries only)
    Celestron,       // the hexadecimal text protocol
    NexStar,         // the binary protocol of the NexStar 5 and 8
    Encoders,        // encoder boxes
    SettingCircles,  // setting-circle computers
};

struct CControllerCaps {
    TelFamily family = TelFamily::None;
    bool goTo = false;           // slews to a position
    bool align = false;          // synchronises, or takes a reference
    bool move = false;           // timed hand moves
    bool rates = false;          // the paddle-rate command
    bool precision = false;      // low and high coordinate precision
    bool siteAndClock = false;   // takes the site, zone, time and date
    bool encoderRatios = false;  // takes the encoder ratios
};

// The capabilities of controller index telCon (1..28); an index outside the
// table can do nothing.
const CControllerCaps &ControllerCaps(SInt16 telCon);
