// RunMainWindow: the main window shown once with the program's show command, the
// single loop, and the exit code of the command that closed the window.
#include <windows.h>

#include <gtest/gtest.h>

#include "Win32TestSupport.h"
#include "win32/RunMainWindow.h"
#include "win32/framework/AppModule.h"

namespace gridwell {
namespace {

// One run of the main window: the show command passed in, whether the window must then be iconic,
// the command posted to close it, and the exit code expected back. IDOK is 1 and IDCANCEL is 2, so
// each code equals its command's identifier.
struct ShellCase {
    const char* name;
    int showCommand;
    bool minimised;
    WPARAM command;
    int exitCode;
};

class Shell : public ::testing::TestWithParam<ShellCase> {};

TEST_P(Shell, ShowsTheMainWindowAndReturnsTheExitCodeOfItsClosing) {
    const ShellCase& shell = GetParam();
    bool seen = false;
    // Arranged before RunMainWindow, which returns only once the window has closed, so checks on
    // the open window must run during that call. The flag seen proves the callback got as far as
    // finding the window.
    test::RunSoon([&] {
        HWND main = test::FindThreadWindow(L"Gridwell By Tovren");
        ASSERT_NE(main, nullptr);
        seen = true;
        EXPECT_TRUE(IsWindowVisible(main));
        EXPECT_EQ(IsIconic(main) != FALSE, shell.minimised);
        EXPECT_NE(appModule.GetMessageLoop(), nullptr);
        // Posted rather than sent, so this callback finishes before the window handles the
        // command.
        PostMessageW(main, WM_COMMAND, shell.command, 0);
    });
    wchar_t commandLine[] = L"--ignored arguments";
    EXPECT_EQ(RunMainWindow(commandLine, shell.showCommand), shell.exitCode);
    EXPECT_TRUE(seen);
    EXPECT_EQ(appModule.GetMessageLoop(), nullptr);
    EXPECT_EQ(test::FindThreadWindow(L"Gridwell By Tovren"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Shell,
    ::testing::Values(ShellCase{"NormalClosedWithOk", SW_SHOWNORMAL, false, IDOK, 1},
                      ShellCase{"MinimisedClosedWithCancel", SW_SHOWMINNOACTIVE, true, IDCANCEL, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridwell
