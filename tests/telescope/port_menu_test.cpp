#include "tests/telescope/telescope_fixture.h"

#include "telescope/port_menu.h"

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
        for (const char *name : {"ttyS0", "ttyS10", "ttyS2", "ttyUSB0", "ttyACM1", "tty0", "ttyS", "ttySx",
                                 "null", "ttyUSB1.lock"})
            std::ofstream(dir_ + "/" + name) << "";
    }
    void TearDown() override
    {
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
    EXPECT_EQ(PortMenuDevices(dir_.c_str()),
              (std::vector<std::string>{d + "ttyUSB0", "/dev/pts/7", d + "ttyACM1", d + "ttyS0", d + "ttyS2",
                                        d + "ttyS10"}));
}

} // namespace
