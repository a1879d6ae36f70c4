#pragma once
#include <windows.h>

#include <oleacc.h>

#include <cstddef>
#include <functional>
#include <string>

namespace gridwell {

// Names for screen readers. Windows names a control after the static label just before it
// in the template, which the template's order makes wrong for several of ours (the
// Current Status box would be "Drawing Algorithm:"), and gives window-less parts of a
// window (the board, the palette) no object at all. Each named control answers
// WM_GETOBJECT itself with the system's own accessible object for it, under its own name;
// a window answers with its own object and one window-less part added as its last child.
//
// (Dynamic annotation, IAccPropServices::SetHwndPropStr, would name the controls without
// answering WM_GETOBJECT, but Wine does not implement it, and it cannot add the board.)

struct ControlName {
    int id;
    const wchar_t* name;
};

// Gives the control its name for screen readers, for as long as it lives; `name` must
// outlive it.
void NameControl(HWND control, const wchar_t* name);

// Gives each control of `dialog` in `names` its name.
template <std::size_t N>
void NameControls(HWND dialog, const ControlName (&names)[N]) {
    for (const ControlName& control : names)
        NameControl(GetDlgItem(dialog, control.id), control.name);
}

// A part of a window drawn on its client area, with no window of its own.
struct WindowlessPart {
    const wchar_t* name;
    LONG role;                            // ROLE_SYSTEM_...
    std::function<std::wstring()> value;  // what it shows now; none if empty
    std::function<RECT()> screenRect;     // where it is, in screen pixels
};

// The answer to WM_GETOBJECT for `window`: its client object with `part` as its last
// child (child id: the count of the window's own children plus one); 0 for other objects,
// which the system then answers.
LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, const WindowlessPart& part);

// Tells screen readers that what `part` of `window` shows has changed.
void NotifyPartValueChanged(HWND window);

}  // namespace gridwell
