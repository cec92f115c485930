// The Linux shell's probe of the system the program runs on: the kernel's
// release, in place of the Windows version the program was written to report.
#pragma once

#include "toolbox/mactypes.h"

// Major x 100 + minor of the running kernel (601 for "6.1.0-18-amd64"); 0 when
// the release cannot be read or does not begin with two numbers.
SInt32 ShellSystemVersion();

// The same rule on a release text, for the tests.
SInt32 SystemVersionFromRelease(const char *release);
