#pragma once
#include <windows.h>

#include "core/PointerKeys.h"

namespace gridwell {

// A window made from a dialog template, whose messages go to ProcessWindowMessage.
// The object must outlive its window; it learns of the window's end in OnFinalMessage.
class CDialogImplBase {
public:
    CDialogImplBase() = default;
    CDialogImplBase(const CDialogImplBase&) = delete;
    CDialogImplBase& operator=(const CDialogImplBase&) = delete;

    // The message map. Returns TRUE when the message was handled, with its result
    // in `result`; FALSE leaves the message to the default dialog processing.
    virtual BOOL ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT& result) = 0;
    virtual ~CDialogImplBase() = default;
    virtual DLGPROC GetDialogProc() { return DialogProc; }
    // Called after WM_NCDESTROY, when m_hWnd is already null.
    virtual void OnFinalMessage(HWND /*hwnd*/) {}

    BOOL EndDialog(int result) { return ::EndDialog(m_hWnd, result); }

    // Centres the window on `owner` (by default its owner window), or on the work
    // area of its monitor when there is none, and keeps it inside that work area.
    BOOL CenterWindow(HWND owner = nullptr);

    HWND m_hWnd = nullptr;

protected:
    // Modeless: the window, or null when it cannot be created.
    HWND CreateFromTemplate(int templateId, HWND parent);
    // Modal: the value given to EndDialog, or -1 when the dialog cannot be created.
    INT_PTR DoModalFromTemplate(int templateId, HWND owner);

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// A pointer message's position, in client coordinates: two signed 16-bit halves, so a
// drag past the left or top edge gives negative numbers.
inline int PointerX(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
inline int PointerY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }
// A pointer message's key-state word as the portable flags.
inline PointerKeys PointerKeysOf(WPARAM keyState) {
    constexpr struct { WPARAM bit; unsigned flag; } kFlags[] = {
        {MK_LBUTTON, PointerKeys::Left},   {MK_RBUTTON, PointerKeys::Right},
        {MK_MBUTTON, PointerKeys::Middle}, {MK_XBUTTON1, PointerKeys::Back},
        {MK_XBUTTON2, PointerKeys::Forward}, {MK_SHIFT, PointerKeys::Shift},
        {MK_CONTROL, PointerKeys::Control}};
    unsigned held = 0;
    for (const auto& f : kFlags)
        if (keyState & f.bit) held |= f.flag;
    return PointerKeys(held);
}

// Binds a dialog class to its template, T::IDD.
template <class T>
class CDialogImpl : public CDialogImplBase {
public:
    HWND Create(HWND parent) { return CreateFromTemplate(T::IDD, parent); }
    INT_PTR DoModal(HWND owner = ::GetActiveWindow()) { return DoModalFromTemplate(T::IDD, owner); }
};

}  // namespace gridwell
