// The one telescope port: opened and configured from the telescope
// preferences, read into one shared reply buffer, written, drained; the
// two-entry port list; and the optional traffic log.
#pragma once

#include "toolbox/mactypes.h"

// The shared reply buffer. Reads never take more than kReplyBufferSize
// bytes, and a zero byte always follows what was read, so the drivers may
// parse it as text.
constexpr long kReplyBufferSize = 1024;
extern unsigned char gReplyBuffer[kReplyBufferSize + 1];

// The output reference number of the open telescope port (-7 or -9).
extern SInt16 gTelescopePort;

OSErr OpenTelescopePort();
void CloseTelescopePort();
OSErr SerialBytesAvailable(long *count);
// Reads up to *count bytes (at most the buffer's size) into the reply
// buffer; *count becomes the number read.
OSErr SerialRead(long *count);
OSErr SerialWrite(long *count, const void *bytes);
// Writes a whole text or byte string; noErr only when all of it went out.
OSErr SerialWriteText(const char *text);
OSErr SerialWriteBytes(const void *bytes, long count);
void SerialFlushInput();
// Bytes received from the telescope port since the program started.
UInt32 SerialBytesReceived();
// Writes that failed or went out short (no room in the output queue within
// the write's short wait) since the last complete one; 0 while the port
// takes what is sent.
UInt32 SerialWriteFailures();

// The port list of the Setup dialog's Port pop-up.
struct CSerialPortEntry {
    SInt16 number;
    SInt16 spare;
    Str32 name;
    Str32 inName;
    Str32 outName;
};
constexpr int kMaxSerialPorts = 2;
extern SInt16 gPortCount;
extern CSerialPortEntry gPortList[kMaxSerialPorts];
void InitSerialPortNames();
// The telescope port's display and driver names and its device, for the
// diagnostics strip.
const char *TelescopePortName();

// The traffic log. Every call does nothing while no log is open.
void OpenSerialLog();
// Opens (creating when needed) the log file named by spec; noErr or the
// File Manager's error.
OSErr OpenSerialLogFile(const FSSpec *spec);
Boolean SerialLogIsOpen();
SInt16 SerialLogRefNum();
void LogSerialText(const char *text);
void LogSerialReply(long count);
void LogSerialBytes(const unsigned char *bytes, long count);
void LogSerialCommand(const void *command, long count);
void LogSerialValue(const char *label, long value);
void LogSerialRA(long value);
void LogSerialDec(long value);
// Closes the log; only the program's end and the tests call it.
void CloseSerialLog();
