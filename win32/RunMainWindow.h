#pragma once
#include <windows.h>

namespace gridwell {

// Creates the main window, shows it with `showCommand` and runs the thread's message
// loop until the window closes. Returns the loop's exit code, or 0 when the window
// cannot be created. The command line is not used.
int RunMainWindow(LPWSTR commandLine, int showCommand);

}  // namespace gridwell
