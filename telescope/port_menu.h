// The Setup dialog's Port pop-up (MENU 195): the serial devices of this
// machine, led by the two the settings name.
#pragma once

#include <string>
#include <vector>

constexpr short kPortMenuID = 195;

// The serial devices in folder dir (ttyS*, ttyUSB*, ttyACM*), as full paths
// in name order with numbers compared as numbers (ttyS2 before ttyS10).
std::vector<std::string> ListSerialDevices(const char *dir);

// The pop-up's entries: the devices of the first and second port (COM1 and
// COM2), then those found in dir that are not already listed.
std::vector<std::string> PortMenuDevices(const char *dir);

// Fills MENU 195 from /dev; the device of item n is PortMenuDevice(n).
void BuildPortMenu();
// The same from the devices of folder dir; a null dir empties the list.
void BuildPortMenuFrom(const char *dir);
const char *PortMenuDevice(int item);
