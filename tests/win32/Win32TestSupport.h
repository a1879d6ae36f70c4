#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "win32/CMainDlg.h"
#include "win32/framework/MessageLoop.h"

namespace gridwell::test {

// Runs `action` the next time a message loop of this thread dispatches: the way to
// look at and drive a modal dialog or a running loop from inside.
void RunSoon(std::function<void()> action);

// Dispatches every message already waiting on this thread's queue.
void PumpPendingMessages();

// Moves the pointer to screen pixel (x, y) and waits (a few seconds at most) until the
// system reports it there: under Wine the move may take effect a little later.
void PlacePointer(int x, int y);

// Runs `draw`, which reads the pointer, while the pointer stays at screen pixel `pointer`.
// The pointer is the display's: another program on it may move it meanwhile, and the
// pointer is then put back and `draw` run again.
void DrawWithPointerAt(POINT pointer, const std::function<void()>& draw);

// The top-level window of this thread with the given caption, or null.
HWND FindThreadWindow(const std::wstring& caption);

std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);

// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);
// A control's rectangle given in the dialog's units (x, y, width, height), in pixels.
RECT DialogUnits(HWND dialog, int x, int y, int width, int height);
POINT Centre(const RECT& rect);
// The work area of the monitor the window is on.
RECT WorkAreaOf(HWND window);
bool Inside(const RECT& inner, const RECT& outer);

// The face a font is really drawn in, which may stand in for the face it asks for.
std::wstring RealFace(HFONT font);

// A visible, plain top-level window to own dialogs; destroyed with the object.
class OwnerWindow {
public:
    explicit OwnerWindow(const RECT& placement);
    ~OwnerWindow();
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    HWND get() const { return hwnd; }

private:
    HWND hwnd;
};

// The main window as the shell makes it: the thread's message loop registered with the
// module, the window made from its template, shown and painted. CloseMainWindow undoes
// it all, the quit message the window posts as it goes taken off the queue.
bool OpenMainWindow(CMessageLoop& loop, CMainDlg& window);
void CloseMainWindow(CMainDlg& window);

// The fixture of tests on the main window: opened before each test, closed after it.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenMainWindow(loop, window)); }
    void TearDown() override { CloseMainWindow(window); }
    HWND Item(int id) const { return GetDlgItem(window.m_hWnd, id); }

    CMessageLoop loop;
    CMainDlg window;
};

}  // namespace gridwell::test
