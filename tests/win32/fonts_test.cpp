// The faces the windows are drawn in, read back from the live windows: each font is the
// face it asks for, or the face that stands in for it where the system has none, and
// every one-line label of a dialog fits its control.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "win32/CColorSelDlg.h"
#include "win32/framework/AppModule.h"
#include "win32/framework/Gdi.h"
#include "win32/framework/MessageLoop.h"
#include "win32/CAboutDlg.h"
#include "win32/CMainDlg.h"

namespace gridwell {
namespace {

const RECT kOwnerPlacement{100, 80, 1000, 760};

bool IsFace(const std::wstring& real, const std::wstring& face) {
    return real == face || real.rfind(face + L' ', 0) == 0;
}

HFONT DialogFont(HWND dialog) {
    return reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
}

using WindowUse = std::function<void(HWND window)>;

void WithMainWindow(const std::function<void(CMainDlg&)>& use) {
    CMessageLoop loop;
    CMainDlg window;
    if (test::OpenMainWindow(loop, window)) use(window);
    else ADD_FAILURE() << "the main window could not be made";
    test::CloseMainWindow(window);
}

void WithMainDialog(const WindowUse& use) {
    WithMainWindow([&](CMainDlg& window) { use(window.m_hWnd); });
}

// Opens a modal dialog over an owner, hands it to `use` and closes it.
template <class Dialog>
void WithModal(Dialog& dialog, const wchar_t* caption, const WindowUse& use) {
    const test::OwnerWindow owner(kOwnerPlacement);
    test::RunSoon([&] {
        HWND open = test::FindThreadWindow(caption);
        if (open == nullptr) {
            ADD_FAILURE() << "the dialog is not open";
            // Whatever window is up is closed all the same, so that the test cannot wait.
            if (HWND active = GetActiveWindow(); active && active != owner.get())
                SendMessageW(active, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        use(open);
        SendMessageW(open, WM_COMMAND, IDCANCEL, 0);
    });
    dialog.DoModal(owner.get());
}

void WithAboutBox(const WindowUse& use) {
    CAboutDlg about;
    WithModal(about, L"About", use);
}

void WithColourDialog(const WindowUse& use) {
    CColorSelDlg colours;
    WithModal(colours, L"Color Selection", use);
}

using FontUse = std::function<void(HFONT font)>;

struct FaceCase {
    const char* name;
    std::function<void(const FontUse&)> withFont;
    std::vector<std::wstring> faces;  // the face asked for, then what may stand in for it
};

std::ostream& operator<<(std::ostream& out, const FaceCase& c) { return out << c.name; }

// The dialogs ask for Microsoft Sans Serif. Wine has none; MS Sans Serif, its metric
// twin, stands in for it there, so the dialogs keep their Windows layout.
const std::vector<std::wstring> kDialogFaces{L"Microsoft Sans Serif", L"MS Sans Serif"};

class DrawnFace : public ::testing::TestWithParam<FaceCase> {};

TEST_P(DrawnFace, IsTheFaceAskedForOrItsStandIn) {
    bool seen = false;
    GetParam().withFont([&](HFONT font) {
        seen = true;
        ASSERT_NE(font, nullptr);
        const std::wstring real = test::RealFace(font);
        const auto& faces = GetParam().faces;
        EXPECT_TRUE(std::any_of(faces.begin(), faces.end(),
                                [&](const std::wstring& face) { return IsFace(real, face); }))
            << "drawn in \"" << real << "\"";
    });
    EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DrawnFace,
    ::testing::Values(
        FaceCase{"MainWindow",
                 [](const FontUse& use) { WithMainDialog([&](HWND d) { use(DialogFont(d)); }); },
                 kDialogFaces},
        FaceCase{"AboutBox",
                 [](const FontUse& use) { WithAboutBox([&](HWND d) { use(DialogFont(d)); }); },
                 kDialogFaces},
        // Template 201 asks for "MS Shell Dlg" with the shell-font style: Tahoma.
        FaceCase{"ColourDialog",
                 [](const FontUse& use) { WithColourDialog([&](HWND d) { use(DialogFont(d)); }); },
                 {L"Tahoma"}},
        FaceCase{"BoardLabels",
                 [](const FontUse& use) {
                     WithMainWindow([&](CMainDlg& window) { use(window.Renderer().LabelFont()); });
                 },
                 {L"Small Fonts"}},
        // The caption buttons are Marlett glyphs, asked for with the symbol character set
        // (as the window frames of Windows and Wine do).
        FaceCase{"CaptionButtons",
                 [](const FontUse& use) {
                     const gdi::Font marlett(CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                                         FALSE, SYMBOL_CHARSET, 0, 0, 0, 0,
                                                         L"Marlett"));
                     use(marlett.get());
                 },
                 {L"Marlett"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DialogCase {
    const char* name;
    void (*withDialog)(const WindowUse&);
};

std::ostream& operator<<(std::ostream& out, const DialogCase& c) { return out << c.name; }

class DialogLabels : public ::testing::TestWithParam<DialogCase> {};

// A static control that shows one line of text (not an icon or a frame).
bool IsOneLineLabel(HWND control, const std::wstring& text) {
    const auto type = GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
    return test::ClassName(control) == L"Static" && type <= SS_RIGHT && !text.empty() &&
           text.find(L'\n') == std::wstring::npos;
}

// A label wider than its control wraps onto a second line: in Wine's fallback face,
// DejaVu Sans, "Current Status:" did, over the status text.
TEST_P(DialogLabels, FitOnOneLineInTheDialogsFont) {
    GetParam().withDialog([](HWND dialog) {
        const gdi::WindowDC dc(dialog);
        const gdi::Selection font(dc.get(), DialogFont(dialog));
        int labels = 0;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const std::wstring text = test::WindowText(child);
            if (!IsOneLineLabel(child, text)) continue;
            SIZE extent{};
            GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
            RECT client{};
            GetClientRect(child, &client);
            EXPECT_LE(extent.cx, client.right) << "\"" << text << "\"";
            ++labels;
        }
        EXPECT_GT(labels, 0);
    });
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogLabels,
                         ::testing::Values(DialogCase{"MainWindow", WithMainDialog},
                                           DialogCase{"AboutBox", WithAboutBox},
                                           DialogCase{"ColourDialog", WithColourDialog}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridwell
