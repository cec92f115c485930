// Common set-up of the telescope tests: fresh records, the headless screen
// whose alerts are answered OK and counted, no chart, the system clock, and
// nothing open.
#pragma once

#include <gtest/gtest.h>

#include "chart/chart_hooks.h"
#include "host/clock.h"
#include "telescope/connection.h"
#include "telescope/serial_driver.h"
#include "telescope/serial_glue.h"
#include "telescope/telescope_env.h"
#include "tests/telescope/alert_desk.h"
#include "telescope/telescope_menu.h"
#include "telescope/telescope_records.h"
#include "tests/telescope/pty_controller.h"
#include "toolbox/osutils.h"

#include <string>

class TelescopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostClockUseSystem();
        alerts.Reset();
        RegisterPanelsRole({});
        NewTelescopeControl();
        ResetTelescopePollClock();
    }

    void TearDown() override
    {
        if (gTelCon && gTelCon->telescopeOn) ToggleTelescopeConnection(gTelCon);
        CloseSerialDriver(kSerialAOut);
        CloseSerialDriver(kSerialBOut);
        CloseSerialLog();
        RegisterPanelsRole({});
        RegisterTelescopeProgramRole({});
        alerts.HoldOption(false);
        HostClockUseSystem();
    }

    // Connects controller index `controller` through COM1 to the pty.
    bool Connect(PtyController &pty, SInt16 controller)
    {
        SetSerialPortDevice(0, pty.path().c_str());
        SetTelPref(TEL_PORT, 0);
        SetTelPref(TEL_CONTROLLER, controller);
        ApplyTelescopePrefs();
        ToggleTelescopeConnection(gTelCon);
        return gTelCon->telescopeOn == 1;
    }

    AlertDesk &alerts = AlertDesk::Get();

    // The manual clock at a round tick count.
    static void ManualClock(UInt32 ticks = 60000) { HostClockSetManual(int64_t(ticks) * 1000000000 / 60, 0, 0); }
    static void AdvanceTicks(UInt32 ticks) { HostClockAdvance(int64_t(ticks) * 1000000000 / 60); }
};
