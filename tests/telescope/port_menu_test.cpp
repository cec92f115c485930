#include "tests/telescope/telescope_fixture.h"

#include "telescope/port_menu.h"
#include "telescope/setup_pages.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class PortMenu : public TelescopeTest {
protected:
    void SetUp() override
    {
        TelescopeTest::SetUp();
        char tmpl[] = "/tmp/nelvora-devXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        for (const char *name :
             {"ttyS0", "ttyS10", "ttyS2", "ttyUSB0", "ttyACM1", "tty0", "ttyS", "ttySx", "null", "ttyUSB1.lock"})
            std::ofstream(dir_ + "/" + name) << "";
    }
    void TearDown() override
    {
        BuildPortMenuFrom(nullptr);
        fs::remove_all(dir_);
        SetSerialPortDevice(0, "/dev/ttyS0");
        SetSerialPortDevice(1, "/dev/ttyS1");
        TelescopeTest::TearDown();
    }
    std::string dir_;
};

TEST_F(PortMenu, ListsOnlySerialDevicesInNumberOrder)
{
    const std::string d = dir_ + "/";
    EXPECT_EQ(ListSerialDevices(dir_.c_str()),
              (std::vector<std::string>{d + "ttyACM1", d + "ttyS0", d + "ttyS2", d + "ttyS10", d + "ttyUSB0"}));
    EXPECT_TRUE(ListSerialDevices((dir_ + "/missing").c_str()).empty());
}

TEST_F(PortMenu, SettingsPortsLeadAndAreNotRepeated)
{
    const std::string d = dir_ + "/";
    SetSerialPortDevice(0, (d + "ttyUSB0").c_str());
    SetSerialPortDevice(1, "/dev/pts/7");
    EXPECT_EQ(PortMenuDevices(dir_.c_str()), (std::vector<std::string>{d + "ttyUSB0", "/dev/pts/7", d + "ttyACM1",
                                                                       d + "ttyS0", d + "ttyS2", d + "ttyS10"}));
}

}  // namespace

namespace {

// The port word indexes the pop-up's list: a device found in the folder is
// opened when chosen, and a live connection moves to a newly chosen port.
TEST_F(PortMenu, ChosenDeviceIsOpenedAndTheConnectionMoves)
{
    PtyController first, second;
    ASSERT_TRUE(first.ok() && second.ok());
    fs::create_symlink(second.path(), dir_ + "/ttyUSB3");
    SetSerialPortDevice(0, first.path().c_str());
    SetSerialPortDevice(1, first.path().c_str());
    BuildPortMenuFrom(dir_.c_str());
    // first (both ports), ttyACM1, ttyS0, ttyS2, ttyS10, ttyUSB0, ttyUSB3
    EXPECT_STREQ(PortMenuDevice(2), first.path().c_str());
    ASSERT_STREQ(PortMenuDevice(8), (dir_ + "/ttyUSB3").c_str());
    EXPECT_EQ(PortMenuDevice(9), nullptr);

    ASSERT_TRUE(Connect(first, kConManual));
    CTelescopeWordsCopy before;
    SaveTelescopeWords(&before);
    EXPECT_FALSE(TelescopePortSettingsChanged(before));
    SetTelPref(TEL_PORT, 7);
    ASSERT_TRUE(TelescopePortSettingsChanged(before));
    ReopenTelescopeConnection();
    EXPECT_TRUE(IsTelescopeOn());
    SerialWriteText("#:GR#");
    EXPECT_TRUE(second.waitReceived(5));
    EXPECT_EQ(second.received(), "#:GR#");
    EXPECT_EQ(first.received(), "");

    // A faster or slower speed reopens too; a display change does not.
    SaveTelescopeWords(&before);
    SetTelPref(TEL_BAUD_ITEM, 3);
    EXPECT_TRUE(TelescopePortSettingsChanged(before));
    SaveTelescopeWords(&before);
    SetTelPref(FINDER_FIELD, 7000);
    EXPECT_FALSE(TelescopePortSettingsChanged(before));
    BuildPortMenuFrom(nullptr);
}

}  // namespace
