// Connecting to the controller, polling its driver family from idle time,
// and routing go-to, align and hand moves to the right driver.
#pragma once

#include "telescope/telescope_records.h"

// Capability predicates; all false while disconnected.
Boolean IsTelescopeOn();
Boolean CanTelescopeGoTo();
Boolean CanTelescopeAlign();
Boolean CanTelescopeMove();
Boolean CanTelescopeSetRate();

// The driver families of the controller indexes.
Boolean IsLX200Family(SInt16 telCon);  // 1..7, the full command set
Boolean IsEncoderBox(SInt16 telCon);   // 17..24

void ToggleTelescopeConnection(CTelCon *state);
// A live connection closed and opened again with the current preferences.
void ReopenTelescopeConnection();
void EnableTelescope();
SInt16 PollTelescope();
void PollTelescopeDriver(CTelCon *state);
void SetTelescopePosition(CTelCon *state, SInt32 ra, SInt32 dec);
void SlewTelescope(CTelCon *state, SInt32 ra, SInt32 dec);
void AlignTelescope(CTelCon *state, SInt32 ra, SInt32 dec);
void GoToTarget(SInt16 which);
void GoToRaDec(SInt32 ra, SInt32 dec);
void GoToSelection();
void AlignToSelection();
void AlignToChartPosition(SInt16 which);
SInt16 MoveTelescope(SInt16 direction);
void CenterOnTelescope();
void ShowTelescopePosition();
void SetPaddleRate(SInt16 item);
// For the chart and the horizon dialog: with a chart open, poll and give the
// telescope's position (RA and Dec, or compass azimuth and altitude through
// the front chart) and 1; 0 without a chart.
SInt16 GetTelescopeRaDec(SInt32 *ra, SInt32 *dec);
SInt16 GetTelescopeViewPosition(SInt32 *azimuth, SInt32 *altitude);
SInt16 CurrentPaddleRate();

// The diagnostics strip of test mode, after each exchange.
void DrawTelescopeStatus(CTelCon *state, SInt16 count);
// What the drivers call in test mode after an exchange: the controller's
// version noted (the driver asks the box to identify itself at its next
// poll), then the strip drawn. The strip itself never talks to the port.
void ShowTelescopeExchange(CTelCon *state, SInt16 count);
// The controller's version text and the encoder box's connect reply.
extern char gControllerVersion[64];
extern char gEncoderConnectReply[64];

// Shown when a controller sends nothing back where an answer is due.
extern const char kTelSilentMessage[];

// The tick of the last poll, for the tests.
void ResetTelescopePollClock();
// Holds the next poll back by the given ticks (a controller that needs time
// after a query).
void DelayNextTelescopePoll(UInt32 ticks);
