/*
 * Support for tests that drive real windows on the test's own thread. An action handed to RunSoon
 * is queued and a message posted to a hidden window, so whichever loop dispatches next, even that
 * of a modal dialog, runs the action from inside. The other helpers read windows, fonts and
 * monitors or hold the pointer in place. A global test environment readies the common controls and
 * appModule before any test, and OpenMainWindow and CloseMainWindow must be paired around each use
 * of the main window.
 */
#include "Win32TestSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <utility>

#include "win32/framework/AppModule.h"
#include "win32/framework/Gdi.h"

namespace gridwell::test {
namespace {

constexpr UINT kRunAction = WM_APP + 100;
// One entry per posted kRunAction message, so each message runs the oldest action still waiting
// and actions keep the order in which they were queued.
std::deque<std::function<void()>> pendingActions;

LRESULT CALLBACK ActionWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunAction && !pendingActions.empty()) {
        // The action leaves the queue before it runs: it may pump messages or call RunSoon itself,
        // and a nested kRunAction must find the next action, not this one.
        auto action = std::move(pendingActions.front());
        pendingActions.pop_front();
        action();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Created on first use and owned by the thread that asks first, so only that thread's loops
// dispatch the actions.
HWND ActionWindow() {
    static HWND window = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ActionWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"GridwellTestActions";
        RegisterClassW(&windowClass);
        // A message-only window has no place on the screen and is not enumerated, so
        // FindThreadWindow never meets it.
        return CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                               nullptr, windowClass.hInstance, nullptr);
    }();
    return window;
}

// The module and the common controls, set up as the program's entry point does.
class Win32Environment : public ::testing::Environment {
public:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        appModule.Init(GetModuleHandleW(nullptr));
    }
    void TearDown() override { appModule.Term(); }
};

// Registered during static initialisation, ahead of the test run; googletest takes ownership of
// the object and deletes it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new Win32Environment);

}  // namespace

void RunSoon(std::function<void()> action) {
    pendingActions.push_back(std::move(action));
    PostMessageW(ActionWindow(), kRunAction, 0, 0);
}

void PumpPendingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

namespace {

struct WindowSearch {
    const std::wstring& caption;
    HWND found = nullptr;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM data) {
    // The search lives on FindThreadWindow's stack, which is still there because EnumThreadWindows
    // returns only after its last callback.
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    if (WindowText(window) != search.caption) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

HWND FindThreadWindow(const std::wstring& caption) {
    WindowSearch search{caption};
    EnumThreadWindows(GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring WindowText(HWND window) {
    // One more than the length, for the terminator GetWindowTextW writes but does not count: "OK"
    // needs 3 characters, and the resize cuts the string back to 2.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(),
                                                        static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

RECT RectInParent(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // A RECT is laid out as two POINTs, so both corners are converted from screen to parent
    // coordinates in one call.
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT DialogUnits(HWND dialog, int x, int y, int width, int height) {
    // Position and size are converted separately, as the dialog manager does.
    RECT rect{x, y, width, height};
    MapDialogRect(dialog, &rect);
    // After the mapping, right and bottom still hold a width and a height. With a horizontal base
    // unit of 6, x 5 and width 5 each become 8 (7.5 rounded), so the right edge is 16, where
    // converting 10 at once would give 15.
    return {rect.left, rect.top, rect.left + rect.right, rect.top + rect.bottom};
}

POINT Centre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the size is filled in first.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

OwnerWindow::OwnerWindow(const RECT& placement)
    : hwnd(CreateWindowExW(0, L"Static", L"Test owner", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                           placement.left, placement.top, placement.right - placement.left,
                           placement.bottom - placement.top, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr)) {}

OwnerWindow::~OwnerWindow() { DestroyWindow(hwnd); }

namespace {

int CALLBACK KeepRasterFullName(const LOGFONTW* listed, const TEXTMETRICW*, DWORD type,
                                LPARAM name) {
    // TRUE goes on to the next font listed, so the first raster font ends the search.
    if (!(type & RASTER_FONTTYPE)) return TRUE;
    *reinterpret_cast<std::wstring*>(name) =
        reinterpret_cast<const ENUMLOGFONTEXW*>(listed)->elfFullName;
    return FALSE;
}

}  // namespace

// The face a font is really drawn in. GetTextFaceW names the face asked for even where
// another stands in for it ("MS Shell Dlg" drawn in Tahoma), so the name is read from
// the face itself: the family of its outlines or, for a raster font, which has none,
// the full name listed for it (which may add the style: "MS Sans Serif Regular").
std::wstring RealFace(HFONT font) {
    const gdi::MemoryDC dc(nullptr);
    const gdi::Selection selected(dc.get(), font);
    if (const UINT size = GetOutlineTextMetricsW(dc.get(), 0, nullptr)) {
        std::vector<char> metrics(size);
        auto* outline = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
        GetOutlineTextMetricsW(dc.get(), size, outline);
        // otmpFamilyName is typed as a pointer but holds an offset in bytes from the start of the
        // structure.
        return reinterpret_cast<const wchar_t*>(
            metrics.data() + reinterpret_cast<std::uintptr_t>(outline->otmpFamilyName));
    }
    LOGFONTW asked{};
    asked.lfCharSet = DEFAULT_CHARSET;
    GetTextFaceW(dc.get(), LF_FACESIZE, asked.lfFaceName);
    std::wstring name;
    EnumFontFamiliesExW(dc.get(), &asked, KeepRasterFullName, reinterpret_cast<LPARAM>(&name), 0);
    return name;
}

void PlacePointer(int x, int y) {
    SetCursorPos(x, y);
    const DWORD deadline = GetTickCount() + 3000;
    POINT now{};
    while (GetCursorPos(&now) && (now.x != x || now.y != y) && GetTickCount() < deadline) {
        // Sleeps until input arrives or 10 ms pass, then dispatches it and asks for the position
        // again, until the 3 seconds are up.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpPendingMessages();
        SetCursorPos(x, y);
    }
}

void DrawWithPointerAt(POINT pointer, const std::function<void()>& draw) {
    constexpr int kTries = 10;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        draw();
        // The position is checked after drawing, so a move during `draw` is noticed; `draw` must
        // therefore bear being run up to ten times.
        POINT now{};
        GetCursorPos(&now);
        if (now.x == pointer.x && now.y == pointer.y) return;
        PlacePointer(pointer.x, pointer.y);
    }
    ADD_FAILURE() << "the pointer would not stay at (" << pointer.x << ", " << pointer.y << ")";
}

bool OpenMainWindow(CMessageLoop& loop, CMainDlg& window) {
    appModule.AddMessageLoop(&loop);
    if (!window.Create(nullptr)) return false;
    ShowWindow(window.m_hWnd, SW_SHOW);
    UpdateWindow(window.m_hWnd);
    return true;
}

void CloseMainWindow(CMainDlg& window) {
    if (window.m_hWnd) DestroyWindow(window.m_hWnd);
    MSG quit;
    // A WM_QUIT left in the queue would end the next loop run on this thread.
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    appModule.RemoveMessageLoop();
}

}  // namespace gridwell::test
