#include "win32/framework/DialogImpl.h"

#include "win32/framework/AppModule.h"

namespace gridwell {

namespace {

// Messages whose result a dialog procedure returns itself instead of through
// DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT message) {
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
    case WM_COMPAREITEM:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return false;
    }
}

// An owner that is hidden or minimised gives no sensible place to centre on.
bool CanCentreOn(HWND window) {
    return window != nullptr && IsWindowVisible(window) && !IsIconic(window);
}

}  // namespace

HWND CDialogImplBase::CreateFromTemplate(int templateId, HWND parent) {
    // The object travels as the creation parameter and is picked up in WM_INITDIALOG.
    return CreateDialogParamW(appModule.GetModuleInstance(), MAKEINTRESOURCEW(templateId), parent,
                              GetDialogProc(), reinterpret_cast<LPARAM>(this));
}

INT_PTR CDialogImplBase::DoModalFromTemplate(int templateId, HWND owner) {
    return DialogBoxParamW(appModule.GetModuleInstance(), MAKEINTRESOURCEW(templateId), owner,
                           GetDialogProc(), reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CDialogImplBase::DialogProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    auto* dialog = reinterpret_cast<CDialogImplBase*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (message == WM_INITDIALOG) {
        dialog = reinterpret_cast<CDialogImplBase*>(lParam);
        dialog->m_hWnd = hwnd;
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    }
    // Messages that come before WM_INITDIALOG (WM_SETFONT) get the default processing.
    if (dialog == nullptr) return FALSE;

    LRESULT result = 0;
    const BOOL handled = dialog->ProcessWindowMessage(hwnd, message, wParam, lParam, result);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        dialog->m_hWnd = nullptr;
        dialog->OnFinalMessage(hwnd);
    }
    if (!handled) return FALSE;
    if (ReturnsResultDirectly(message)) return static_cast<INT_PTR>(result);
    // Set right before returning, so no nested dialog message can overwrite it.
    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

BOOL CDialogImplBase::CenterWindow(HWND owner) {
    if (owner == nullptr) owner = GetWindow(m_hWnd, GW_OWNER);
    if (!CanCentreOn(owner)) owner = nullptr;

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT area = monitor.rcWork;

    RECT centreOn = area;
    if (owner != nullptr) GetWindowRect(owner, &centreOn);
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;

    LONG left = (centreOn.left + centreOn.right) / 2 - width / 2;
    LONG top = (centreOn.top + centreOn.bottom) / 2 - height / 2;
    // Keep the window inside the work area, its top-left corner first.
    if (left + width > area.right) left = area.right - width;
    if (left < area.left) left = area.left;
    if (top + height > area.bottom) top = area.bottom - height;
    if (top < area.top) top = area.top;
    return SetWindowPos(m_hWnd, nullptr, left, top, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace gridwell
