// The program's command line: `nelvora [FILE.nlr]`, `--help`, `--version`,
// and the environment switches that the usage text lists.
#pragma once

#include <string>

struct CommandLine {
    enum Action { kRun, kHelp, kVersion, kError };
    Action action = kRun;
    std::string document;  // a settings document to open after the start, or ""
    std::string error;     // for kError: what was wrong
};

CommandLine ParseCommandLine(int argc, const char *const *argv);

// The text `--help` prints: usage, options and the environment switches.
std::string CommandLineUsage();
// The line `--version` prints.
std::string ProgramVersionText();

// True when NELVORA_HEADLESS asks for the in-memory screen instead of a window
// system ("1", "yes" or "true").
bool HeadlessScreenRequested();

// Opens a settings document named on the command line as File > Open does
// after its dialog: reads it, reports a failure with the program's alert,
// adds it to the recent list. A relative path is taken from the current folder.
bool OpenCommandLineDocument(const std::string &path);
