// The dialog framework: dialogs from templates, the message loop and the module.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Win32TestSupport.h"
#include "win32/framework/AppModule.h"
#include "win32/framework/DialogImpl.h"
#include "win32/framework/FillSolidRect.h"
#include "win32/framework/MessageLoop.h"
#include "res/resource.h"

namespace gridwell {
namespace {

// A dialog whose message map is whatever the test gives it.
template <int TemplateId>
class ProbeDialog : public CDialogImpl<ProbeDialog<TemplateId>> {
public:
    static constexpr int IDD = TemplateId;
    using Handler = std::function<BOOL(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;

    // The parameter hides the member of the same name, so the initialiser moves from the
    // parameter. Left out, it gives a dialog that handles no message itself.
    explicit ProbeDialog(Handler handler = {}) : handler(std::move(handler)) {}

    BOOL ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override {
        // Calling an empty std::function throws, so a dialog without a handler reports the message
        // as unhandled instead.
        return handler ? handler(hwnd, message, wParam, lParam, result) : FALSE;
    }
    // Keeps the handles in a list, so that a test can check both which window was reported and
    // that it was reported once.
    void OnFinalMessage(HWND hwnd) override { finalMessages.push_back(hwnd); }

    std::vector<HWND> finalMessages;

private:
    Handler handler;
};

using AboutTemplateProbe = ProbeDialog<IDD_ABOUTBOX>;
constexpr int kNoSuchTemplate = 999;

class DoModalResult : public ::testing::TestWithParam<int> {};

TEST_P(DoModalResult, IsTheValueGivenToEndDialog) {
    HWND seen = nullptr;
    // The lambda refers to the dialog it is being passed to. That works because the handler first
    // runs inside DoModal, after the constructor has finished.
    AboutTemplateProbe dialog([&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message == WM_INITDIALOG) {
            seen = hwnd;
            // Posted, so that it is handled by the modal loop after WM_INITDIALOG has returned;
            // the dialog is then ended from a running loop, not while it is still being made.
            PostMessageW(hwnd, WM_APP, 0, 0);
            result = TRUE;
            return TRUE;
        }
        if (message == WM_APP) {
            dialog.EndDialog(GetParam());
            return TRUE;
        }
        return FALSE;
    });
    // DoModal returns after the window is gone, so the final message and the cleared m_hWnd can be
    // checked straight away.
    EXPECT_EQ(dialog.DoModal(nullptr), GetParam());
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(dialog.finalMessages, std::vector<HWND>{seen});
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// 1 and 2 are also IDOK and IDCANCEL; 0 and 4242 show that the result is not limited to button
// ids.
INSTANTIATE_TEST_SUITE_P(Values, DoModalResult, ::testing::Values(0, 1, 2, 4242));

TEST(Dialog, WithoutItsTemplateDoModalGivesMinusOneAndCreateGivesNull) {
    ProbeDialog<kNoSuchTemplate> dialog;
    // The same object is used for both calls, so a failed DoModal must leave it fit for Create. No
    // window comes into being in either, hence no final message.
    EXPECT_EQ(dialog.DoModal(nullptr), -1);
    EXPECT_EQ(dialog.Create(nullptr), nullptr);
    EXPECT_TRUE(dialog.finalMessages.empty());
}

TEST(Dialog, HandledResultsReachTheSenderAndUnhandledMessagesGetTheDefault) {
    const auto whiteBrush = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    // A dialog procedure's return value normally says just whether the message was handled, and
    // the sender gets the value stored in DWLP_MSGRESULT. The WM_CTLCOLOR messages are an
    // exception, whose brush is the return value itself. One message of each sort is answered
    // here, so mixing up the two routes fails the test.
    AboutTemplateProbe dialog([&](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
        switch (message) {
        case WM_APP:  // travels through DWLP_MSGRESULT
            result = 1234;
            return TRUE;
        case WM_CTLCOLORSTATIC:  // returned by the dialog procedure itself
            result = whiteBrush;
            return TRUE;
        default:
            return FALSE;
        }
    });
    HWND hwnd = dialog.Create(nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(dialog.m_hWnd, hwnd);
    HDC dc = GetDC(hwnd);
    EXPECT_EQ(SendMessageW(hwnd, WM_APP, 0, 0), 1234);
    EXPECT_EQ(SendMessageW(hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDOK))),
              whiteBrush);
    // The handler leaves this message alone, so the answer is the default 0; the 1234 given a
    // moment ago must not linger as its result.
    EXPECT_EQ(SendMessageW(hwnd, WM_APP + 1, 0, 0), 0);
    ReleaseDC(hwnd, dc);
    DestroyWindow(hwnd);
    // DestroyWindow sends the window's last messages before it returns, so the handle is recorded
    // without running a loop.
    EXPECT_EQ(dialog.finalMessages, std::vector<HWND>{hwnd});
}

// CenterWindow, on an owner placed at `owner` (screen pixels, relative to the work
// area's top-left corner).
struct CentreCase {
    const char* name;
    RECT owner;
    // False where the owner lies partly off the work area; then the dialog has to be inside the
    // work area, but its centre is not compared.
    bool fitsWhenCentred;
};

class CenterWindowOnOwner : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CenterWindowOnOwner, CentresOnItAndStaysInsideTheWorkArea) {
    const RECT work = test::WorkAreaOf(GetDesktopWindow());
    RECT placement = GetParam().owner;
    // The cases count from the work area's corner, so they are shifted by it. Without this, a
    // taskbar at the top or left would change what they test.
    OffsetRect(&placement, work.left, work.top);
    test::OwnerWindow owner(placement);
    AboutTemplateProbe dialog;
    ASSERT_NE(dialog.Create(owner.get()), nullptr);

    EXPECT_TRUE(dialog.CenterWindow());
    RECT ownerRect{}, dialogRect{};
    GetWindowRect(owner.get(), &ownerRect);
    GetWindowRect(dialog.m_hWnd, &dialogRect);
    EXPECT_TRUE(test::Inside(dialogRect, work));
    if (GetParam().fitsWhenCentred) {
        // One pixel of slack, since an odd difference in size cannot be halved: an owner 40 wide
        // and a dialog 301 wide differ by 261, which splits into 130 and 131.
        EXPECT_NEAR(test::Centre(dialogRect).x, test::Centre(ownerRect).x, 1);
        EXPECT_NEAR(test::Centre(dialogRect).y, test::Centre(ownerRect).y, 1);
    }
    // Destroyed by hand while `dialog` still exists to receive the window's last messages, and
    // before its owner goes.
    DestroyWindow(dialog.m_hWnd);
}

// The owner of TopLeftOffScreen has its centre at (-150, -100), outside the work area, so a dialog
// centred there has to be moved back in. Small asks for an owner of just 40 by 30 pixels.
INSTANTIATE_TEST_SUITE_P(
    Placements, CenterWindowOnOwner,
    ::testing::Values(CentreCase{"Large", {100, 100, 900, 700}, true},
                      CentreCase{"Small", {300, 300, 340, 330}, true},
                      CentreCase{"TopLeftOffScreen", {-400, -300, 100, 100}, false},
                      CentreCase{"BottomRightOffScreen", {1000, 800, 1900, 1600}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CenterWindow, WithoutOwnerCentresOnTheWorkArea) {
    AboutTemplateProbe dialog;
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    EXPECT_TRUE(dialog.CenterWindow());
    RECT dialogRect{};
    GetWindowRect(dialog.m_hWnd, &dialogRect);
    const RECT work = test::WorkAreaOf(dialog.m_hWnd);
    EXPECT_NEAR(test::Centre(dialogRect).x, test::Centre(work).x, 1);
    EXPECT_NEAR(test::Centre(dialogRect).y, test::Centre(work).y, 1);
    DestroyWindow(dialog.m_hWnd);
}

class MessageLoopResult : public ::testing::TestWithParam<int> {};

TEST_P(MessageLoopResult, IsTheQuitMessagesWParam) {
    CMessageLoop loop;
    // The quit request is noted for the thread before the loop starts, so Run finds it and returns
    // without waiting for other messages.
    PostQuitMessage(GetParam());
    EXPECT_EQ(loop.Run(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Codes, MessageLoopResult, ::testing::Values(0, 1, 2, 77));

// Records the test messages it is offered; consumes them when told to.
class RecordingFilter : public CMessageFilter {
public:
    RecordingFilter(char name, std::vector<char>& log, bool consumes)
        : name(name), log(log), consumes(consumes) {}
    BOOL PreTranslateMessage(MSG* msg) override {
        // Other messages pass through unlogged and unconsumed, so stray ones neither disturb the
        // log nor get lost.
        if (msg->message != WM_APP) return FALSE;
        log.push_back(name);
        return consumes ? TRUE : FALSE;
    }

private:
    char name;
    std::vector<char>& log;
    bool consumes;
};

struct FilterCase {
    // With 'B' as the consumer, C logs the message and lets it pass, B logs and consumes it, and A
    // is not asked: the log reads "CB" and the window gets nothing.
    char consumer;  // 0: none
    const char* offeredTo;
};

class MessageFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(MessageFilters, AreOfferedTheMessageLastRegisteredFirstUntilOneConsumesIt) {
    std::vector<char> log;
    RecordingFilter a('A', log, GetParam().consumer == 'A');
    RecordingFilter b('B', log, GetParam().consumer == 'B');
    RecordingFilter c('C', log, GetParam().consumer == 'C');
    CMessageLoop loop;
    loop.AddMessageFilter(&a);
    loop.AddMessageFilter(&b);
    loop.AddMessageFilter(&c);
    int delivered = 0;
    AboutTemplateProbe target([&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_APP) ++delivered;
        return FALSE;
    });
    ASSERT_NE(target.Create(nullptr), nullptr);

    // Posted because a sent message goes straight to the window procedure, past the loop and its
    // filters. WM_QUIT is delivered after posted messages, so this one is dealt with first.
    PostMessageW(target.m_hWnd, WM_APP, 0, 0);
    PostQuitMessage(0);
    loop.Run();
    EXPECT_EQ(std::string(log.begin(), log.end()), GetParam().offeredTo);
    EXPECT_EQ(delivered, GetParam().consumer == 0 ? 1 : 0);
    DestroyWindow(target.m_hWnd);
}

INSTANTIATE_TEST_SUITE_P(Consumers, MessageFilters,
                         ::testing::Values(FilterCase{0, "CBA"}, FilterCase{'A', "CBA"},
                                           FilterCase{'B', "CB"}, FilterCase{'C', "C"}));

TEST(MessageFilters, ARemovedFilterIsNoLongerOffered) {
    std::vector<char> log;
    RecordingFilter a('A', log, false);
    RecordingFilter b('B', log, false);
    CMessageLoop loop;
    EXPECT_TRUE(loop.AddMessageFilter(&a));
    EXPECT_TRUE(loop.AddMessageFilter(&b));
    // A second registration is refused. If it were accepted, one removal would leave a copy of b
    // behind and the log would read "BA".
    EXPECT_FALSE(loop.AddMessageFilter(&b));
    EXPECT_TRUE(loop.RemoveMessageFilter(&b));
    EXPECT_FALSE(loop.RemoveMessageFilter(&b));
    PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
    PostQuitMessage(0);
    loop.Run();
    EXPECT_EQ(std::string(log.begin(), log.end()), "A");
}

// Logs 'i' on each idle call; the first call posts the message under test and starts
// a timer, whose WM_TIMER ends the loop.
class IdleProbe : public CIdleHandler, public CMessageFilter {
public:
    IdleProbe(UINT message, std::string& log) : message(message), log(log) {}
    BOOL OnIdle() override {
        log += 'i';
        // True just for the first 'i', since the log only grows; later idle calls post nothing
        // more.
        if (log.size() == 1) {
            PostThreadMessageW(GetCurrentThreadId(), message, 0, 0);
            // A timer without a window gets its id from the system, which is kept to recognise its
            // message. WM_TIMER is produced when no posted message waits, so 'm' comes before 't'.
            timer = SetTimer(nullptr, 0, 1, nullptr);
        }
        return FALSE;
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        // The missing window tells the posted message from a real pointer move or paint meant for
        // a window.
        if (msg->message == message && msg->hwnd == nullptr) log += 'm';
        if (msg->message == WM_TIMER && msg->wParam == timer) {
            log += 't';
            // Stopped before quitting, so that no further tick can reach a later test.
            KillTimer(nullptr, timer);
            PostQuitMessage(0);
        }
        return TRUE;
    }

private:
    UINT message;
    std::string& log;
    UINT_PTR timer = 0;
};

struct IdleCase {
    UINT message;
    const char* log;
};

class IdleProcessing : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleProcessing, RunsAgainAfterEveryMessageButPointerMovesPaintsAndCaretBlinks) {
    test::PumpPendingMessages();  // nothing left over from earlier tests may count
    std::string log;
    IdleProbe probe(GetParam().message, log);
    CMessageLoop loop;
    loop.AddIdleHandler(&probe);
    loop.AddMessageFilter(&probe);
    loop.Run();
    EXPECT_EQ(log, GetParam().log);
}

// With WM_APP the loop goes idle (i), takes the message (m), goes idle again (i) and gets the
// timer (t): "imit". WM_MOUSEMOVE brings no second idle call, hence "imt". The probe consumes what
// it is offered, so the second idle call does not depend on the message being dispatched.
INSTANTIATE_TEST_SUITE_P(Messages, IdleProcessing,
                         ::testing::Values(IdleCase{WM_MOUSEMOVE, "imt"},
                                           IdleCase{WM_NCMOUSEMOVE, "imt"},
                                           IdleCase{WM_PAINT, "imt"}, IdleCase{0x0118, "imt"},
                                           IdleCase{WM_KEYDOWN, "imit"},
                                           IdleCase{WM_APP, "imit"}));

class CountingIdleHandler : public CIdleHandler {
public:
    CountingIdleHandler(char name, std::string& log) : name(name), log(log) {}
    BOOL OnIdle() override {
        log += name;
        return TRUE;
    }

private:
    char name;
    std::string& log;
};

TEST(IdleProcessing, CallsTheHandlersInRegistrationOrderOncePerPass) {
    std::string log;
    CountingIdleHandler first('1', log), second('2', log), removed('x', log);
    CMessageLoop loop;
    loop.AddIdleHandler(&first);
    loop.AddIdleHandler(&removed);
    loop.AddIdleHandler(&second);
    EXPECT_TRUE(loop.RemoveIdleHandler(&removed));
    // Both handlers return TRUE, yet the pass reports FALSE: their results do not ask for another
    // one.
    EXPECT_FALSE(loop.OnIdle(0));
    EXPECT_EQ(log, "12");
}

TEST(AppModule, KeepsOneMessageLoopPerThread) {
    CMessageLoop mine, theirs;
    // Holds only if the earlier tests on this thread have removed their loops.
    ASSERT_EQ(appModule.GetMessageLoop(), nullptr);
    EXPECT_TRUE(appModule.AddMessageLoop(&mine));
    EXPECT_FALSE(appModule.AddMessageLoop(&theirs));
    EXPECT_EQ(appModule.GetMessageLoop(), &mine);

    // Another thread starts without a loop, registers its own and sees both.
    const DWORD mainThread = GetCurrentThreadId();
    // Starts as a wrong value, so that the null expected below proves the thread wrote it; the
    // other two start null for the same reason.
    CMessageLoop* before = &mine;
    CMessageLoop* own = nullptr;
    CMessageLoop* main = nullptr;
    std::thread([&] {
        before = appModule.GetMessageLoop();
        appModule.AddMessageLoop(&theirs);
        own = appModule.GetMessageLoop();
        main = appModule.GetMessageLoop(mainThread);
        // Removes the thread's own entry, which points to a local of this test, and must leave the
        // main thread's entry in place. The join makes the results complete before they are read.
        appModule.RemoveMessageLoop();
    }).join();
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(own, &theirs);
    EXPECT_EQ(main, &mine);
    EXPECT_EQ(appModule.GetMessageLoop(), &mine);

    EXPECT_TRUE(appModule.RemoveMessageLoop());
    EXPECT_FALSE(appModule.RemoveMessageLoop());
    EXPECT_EQ(appModule.GetMessageLoop(), nullptr);
}

TEST(FillSolidRect, FillsExactlyTheRectangleAndKeepsTheBackgroundColour) {
    BITMAPINFO info{};
    // The negative height puts the top row first in memory, and 32-bit rows need no padding, so
    // pixel (x, y) is at y * 8 + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    SetBkColor(dc, RGB(1, 2, 3));

    FillSolidRect(dc, RECT{2, 3, 6, 5}, RGB(10, 20, 30));
    // GDI may hold drawing calls back in a batch; they must be carried out before the memory is
    // read directly.
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            // The right and bottom edges are excluded, so 4 by 2 pixels are filled. A COLORREF has
            // red in its low byte but the bitmap has blue there, so RGB(10, 20, 30) is stored as
            // 0x0A141E. The rest keeps the zeros the section starts with.
            EXPECT_EQ(pixels[y * 8 + x], inside ? 0x0A141Eu : 0u) << x << "," << y;
        }
    }
    EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
    // A bitmap cannot be deleted while it is selected into a device context, so the earlier one
    // goes back first.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

}  // namespace
}  // namespace gridwell
