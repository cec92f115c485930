// Serial ports on the host: termios in raw mode with non-blocking reads.
//
// A port is a file descriptor on a character device (/dev/ttyUSB0,
// /dev/serial/by-id/..., a pseudo-terminal in the tests). Nothing here waits
// longer than the caller allows: reads return what is there, writes give up
// after a bounded wait for room in the output queue.
#pragma once

#include <cstddef>
#include <cstdint>

enum class HostParity { None, Odd, Even };

// Opens an existing device for reading and writing, non-blocking, without
// making it the controlling terminal, and puts it into raw mode (8 data bits,
// no parity, one stop bit, no echo, no line editing, no flow control).
// Returns the descriptor, or -1.
int HostSerialOpen(const char *path);
int HostSerialClose(int fd);

// Line settings. A speed of 0 leaves the speed as it is; a speed the host does
// not know fails. dataBits 5..8; stopBits 1 or 2 (0 leaves them). 0 or -1.
int HostSerialSetSpeed(int fd, int32_t baud);
int HostSerialSetFraming(int fd, int dataBits, HostParity parity, bool changeParity, int stopBits);

// Software flow control of output (XON/XOFF from the other end), of input
// (we send XON/XOFF), hardware flow control, and the two characters. 0 or -1.
int HostSerialSetFlowControl(int fd, bool outputXonXoff, bool inputXonXoff, bool hardware, uint8_t xonChar,
                             uint8_t xoffChar);

// The number of bytes waiting to be read, or -1.
long HostSerialBytesAvailable(int fd);

// Reads at most count bytes that are already waiting; never blocks. Returns
// the number read (0 when none), or -1 on an error.
long HostSerialRead(int fd, void *buffer, size_t count);

// Writes count bytes, waiting at most timeoutMs in all for room in the
// output queue. Returns the number written (less than count when the time
// ran out), or -1 on an error.
long HostSerialWrite(int fd, const void *bytes, size_t count, int timeoutMs);

// Discards what is waiting in the input queue. 0 or -1.
int HostSerialFlushInput(int fd);
