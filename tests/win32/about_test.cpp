// The About box: template 100 as laid out, centred over its owner, and how it closes.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "res/resource.h"
#include "win32/CAboutDlg.h"

namespace gridwell {
namespace {

using test::DialogUnits;
using test::RunSoon;

// Drives the modal About box from inside its own message loop and checks its layout, its placement
// and the result of closing it in different ways. A test makes an owner window and calls RunAbout,
// which queues a callback and then blocks in DoModal. Once the box's loop dispatches, the callback
// finds the box by its caption and inspects it. The callback also has to bring about the closing,
// since DoModal returns only then and the test goes on with its result.
const RECT kOwnerPlacement{200, 150, 1000, 750};

// Opens the About box over `owner`, runs `whileOpen` on it and gives DoModal's result.
INT_PTR RunAbout(HWND owner, const std::function<void(HWND about)>& whileOpen) {
    // Queued before DoModal, because that call does not return while the box is open. The captured
    // references stay valid since this frame is still waiting in DoModal when the box's loop runs
    // the callback.
    RunSoon([&] {
        HWND about = test::FindThreadWindow(L"About");
        ASSERT_NE(about, nullptr);
        whileOpen(about);
    });
    CAboutDlg dialog;
    return dialog.DoModal(owner);
}

// Compares edge by edge, so that a failure names the edge that is off.
void ExpectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

// One expected child window. The RECT holds sizes in its last two fields, not edges: {172, 74, 50,
// 14} starts at 172, 74 and is 50 units wide and 14 high.
struct AboutControl {
    const wchar_t* className;
    int id;
    RECT units;  // x, y, width, height
    bool sizedByContent;  // an icon static takes the size of its icon
};

// Children are walked in z-order, which in a dialog is the order of the template's items, so
// `expected` and the indices 0 to 3 further down depend on that order.
TEST(AboutBox, HasTheLayoutOfItsTemplate) {
    test::OwnerWindow owner(kOwnerPlacement);
    const AboutControl expected[] = {
        {L"Button", IDOK, {172, 74, 50, 14}, false},
        {L"Static", IDC_STATIC, {51, 16, 171, 14}, false},
        {L"Static", IDC_STATIC, {18, 14, 21, 20}, true},
        {L"Static", IDC_STATIC, {51, 31, 171, 38}, false},
    };
    RunAbout(owner.get(), [&](HWND about) {
        RECT client{};
        GetClientRect(about, &client);
        ExpectRect(client, DialogUnits(about, 0, 0, 229, 95));

        std::vector<HWND> children;
        for (HWND child = GetWindow(about, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            children.push_back(child);
        ASSERT_EQ(children.size(), std::size(expected));
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(i);
            const AboutControl& control = expected[i];
            EXPECT_EQ(test::ClassName(children[i]), control.className);
            EXPECT_EQ(GetDlgCtrlID(children[i]), control.id);
            const RECT actual = test::RectInParent(children[i]);
            const RECT expectedRect = DialogUnits(about, control.units.left, control.units.top,
                                                  control.units.right, control.units.bottom);
            if (control.sizedByContent) {
                EXPECT_EQ(actual.left, expectedRect.left);
                EXPECT_EQ(actual.top, expectedRect.top);
            } else {
                ExpectRect(actual, expectedRect);
            }
        }
        EXPECT_EQ(test::WindowText(about), L"About");
        EXPECT_EQ(test::WindowText(children[0]), L"OK");
        // The mask strips the general window styles and leaves only the kind of button.
        EXPECT_EQ(GetWindowLongW(children[0], GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
        EXPECT_EQ(test::WindowText(children[1]), L"Gridwell");
        EXPECT_EQ(GetWindowLongW(children[2], GWL_STYLE) & SS_TYPEMASK, SS_ICON);
        EXPECT_NE(SendMessageW(children[2], STM_GETICON, 0, 0), 0);
        const std::wstring credit = test::WindowText(children[3]);
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // "starts with" test.
        EXPECT_EQ(credit.rfind(L"Designed By ", 0), 0u) << credit.c_str();
        EXPECT_NE(credit.find(L"\n\n"), std::wstring::npos);
        EXPECT_NE(credit.find(L"@example.org\n"), std::wstring::npos);
        EXPECT_NE(credit.find(L"example.org/"), std::wstring::npos);
        // Ends the modal loop, which lets DoModal return and RunAbout finish.
        SendMessageW(about, WM_COMMAND, IDOK, 0);
    });
}

struct OwnerCase {
    const char* name;
    RECT placement;
    bool fits;
};

class AboutBoxPlacement : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(AboutBoxPlacement, IsCentredOverItsOwnerInsideTheWorkArea) {
    test::OwnerWindow owner(GetParam().placement);
    RunAbout(owner.get(), [&](HWND about) {
        RECT ownerRect{}, aboutRect{};
        GetWindowRect(owner.get(), &ownerRect);
        GetWindowRect(about, &aboutRect);
        EXPECT_TRUE(test::Inside(aboutRect, test::WorkAreaOf(owner.get())));
        if (GetParam().fits) {
            // One pixel of play for halving: an owner 800 wide and a box 301 wide leave 499 to
            // share, which cannot be split evenly.
            EXPECT_NEAR(test::Centre(aboutRect).x, test::Centre(ownerRect).x, 1);
            EXPECT_NEAR(test::Centre(aboutRect).y, test::Centre(ownerRect).y, 1);
        }
        // A modal box disables its owner while it is open; the check after RunAbout makes sure
        // that input is given back.
        EXPECT_FALSE(IsWindowEnabled(owner.get()));
        SendMessageW(about, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(IsWindowEnabled(owner.get()));
}

INSTANTIATE_TEST_SUITE_P(Owners, AboutBoxPlacement,
                         ::testing::Values(OwnerCase{"Middle", kOwnerPlacement, true},
                                           OwnerCase{"TopLeftCorner", {-300, -200, 100, 80}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// `close` runs as the callback of RunAbout and must lead to the end of the box; `result` is what
// DoModal then returns.
struct CloseCase {
    const char* name;
    std::function<void(HWND about)> close;
    INT_PTR result;
};

void PressKey(HWND about, WPARAM key) {
    // The modal loop hands keys of the focused control to the dialog manager. The box
    // opens with the focus on OK; without a window manager Wine may not have activated
    // it yet, so the focus is put there as the dialog manager would.
    const auto focusInBox = [about] {
        const HWND focus = GetFocus();
        return focus == about || IsChild(about, focus);
    };
    if (!focusInBox()) SetFocus(GetDlgItem(about, IDOK));
    // Asked again because SetFocus may not have taken effect.
    if (!focusInBox()) {
        // Closed all the same, so that a failure here cannot leave the test waiting.
        ADD_FAILURE() << "the About box never had the focus";
        SendMessageW(about, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // Posted, not sent: a sent message would go straight to the window procedure and bypass the
    // loop that turns Enter and Escape into commands.
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
    // Bits 30 and 31 say that the key was down and is now being released, as in every WM_KEYUP.
    PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000000);
}

class AboutBoxClosing : public ::testing::TestWithParam<CloseCase> {};

TEST_P(AboutBoxClosing, EndsWithTheCommandThatClosedIt) {
    test::OwnerWindow owner(kOwnerPlacement);
    // Twice: a second opening starts afresh.
    for (int opening = 0; opening < 2; ++opening) {
        EXPECT_EQ(RunAbout(owner.get(), GetParam().close), GetParam().result);
        EXPECT_EQ(test::FindThreadWindow(L"About"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBoxClosing,
    ::testing::Values(
        CloseCase{"OkButton",
                  [](HWND about) {
                      // The full form of a button click, with the notification code in the high
                      // word and the button's handle in lParam.
                      SendMessageW(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(GetDlgItem(about, IDOK)));
                  },
                  IDOK},
        CloseCase{"CancelCommand",
                  [](HWND about) { SendMessageW(about, WM_COMMAND, IDCANCEL, 0); }, IDCANCEL},
        CloseCase{"CloseBox", [](HWND about) { PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0); },
                  IDCANCEL},
        CloseCase{"Enter", [](HWND about) { PressKey(about, VK_RETURN); }, IDOK},
        CloseCase{"Escape", [](HWND about) { PressKey(about, VK_ESCAPE); }, IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridwell
