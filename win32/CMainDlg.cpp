#include "win32/CMainDlg.h"

#include "win32/ColourCommand.h"
#include "win32/framework/AppModule.h"
#include "win32/framework/FillSolidRect.h"
#include "win32/CAboutDlg.h"

namespace gridwell {

// The message map, entry by entry in its order; the commands are taken apart in OnCommand.
BOOL CMainDlg::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                    LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_COMMAND: return OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_CTLCOLORSTATIC:
        result = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        return TRUE;
    case WM_MOUSEMOVE:
        logic.PointerMoved(PointerKeysOf(wParam), PointerX(lParam), PointerY(lParam));
        return TRUE;
    case WM_LBUTTONUP: logic.LeftButtonReleased(PointerX(lParam), PointerY(lParam)); return TRUE;
    case WM_LBUTTONDOWN: logic.LeftButtonPressed(PointerX(lParam), PointerY(lParam)); return TRUE;
    case WM_RBUTTONDOWN: logic.RightButtonPressed(); return TRUE;
    case WM_RBUTTONUP: logic.RightButtonReleased(); return TRUE;
    case WM_ERASEBKGND: result = OnEraseBackground(reinterpret_cast<HDC>(wParam)); return TRUE;
    case WM_INITDIALOG: result = OnInitDialog(); return TRUE;
    case WM_DESTROY: OnDestroy(); return TRUE;
    default: return FALSE;
    }
}

// Next Step, Fast Forward, Clear and the algorithm list come first in the map, the About
// box, OK, Cancel and the colour button after the other messages; a command of no other
// control goes to the default processing.
BOOL CMainDlg::OnCommand(UINT id, UINT notification) {
    switch (id) {
    case IDC_NEXT_STEP: logic.NextStepCommand(); return TRUE;
    case IDC_FAST_FORWARD: logic.FastForwardCommand(); return TRUE;
    case IDC_CLEAR: logic.ClearCommand(); return TRUE;
    case IDC_ALGORITHM:
        if (notification != CBN_SELCHANGE) return FALSE;
        OnAlgorithmSelected();
        return TRUE;
    case ID_APP_ABOUT: OnAbout(); return TRUE;
    case IDOK: OnClose(IDOK); return TRUE;
    case IDCANCEL: OnClose(IDCANCEL); return TRUE;
    case IDC_COLOUR_BUTTON:
        if (notification != BN_CLICKED) return FALSE;
        RunColourCommand(m_hWnd, logic.currentDrawer());
        return TRUE;
    default: return FALSE;
    }
}

BOOL CMainDlg::PreTranslateMessage(MSG* msg) { return IsDialogMessageW(m_hWnd, msg); }

BOOL CMainDlg::OnIdle() { return FALSE; }

LRESULT CMainDlg::OnInitDialog() {
    CenterWindow();
    SetIcons();
    if (CMessageLoop* loop = appModule.GetMessageLoop()) {
        loop->AddMessageFilter(this);
        loop->AddIdleHandler(this);
    }
    UIAddChildWindowContainer(m_hWnd);
    SetUpControls();
    // TRUE: the dialog manager gives the focus to the first tab stop.
    return TRUE;
}

void CMainDlg::SetIcons() {
    const HINSTANCE instance = appModule.GetModuleInstance();
    const auto load = [instance](int width, int height) {
        return reinterpret_cast<LPARAM>(LoadImageW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME),
                                                   IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
    };
    SendMessageW(m_hWnd, WM_SETICON, ICON_BIG,
                 load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL,
                 load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)));
}

void CMainDlg::SetUpControls() {
    // The placeholder only marks where the board goes: the board takes its top-left
    // corner at its own fixed size, and the placeholder itself is hidden.
    HWND placeholder = GetDlgItem(m_hWnd, IDC_BOARD);
    RECT board{};
    GetWindowRect(placeholder, &board);
    MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<POINT*>(&board), 2);
    board.right = board.left + kBoardPixels;
    board.bottom = board.top + kBoardPixels;
    MoveWindow(placeholder, board.left, board.top, kBoardPixels, kBoardPixels, TRUE);
    ShowWindow(placeholder, SW_HIDE);

    parametersList = GetDlgItem(m_hWnd, IDC_PARAMETERS);
    algorithmList = GetDlgItem(m_hWnd, IDC_ALGORITHM);
    const std::span<const Algorithm> algorithms = logic.Algorithms();
    for (std::size_t i = 0; i < algorithms.size(); ++i) {
        SendMessageW(algorithmList, CB_INSERTSTRING, i,
                     reinterpret_cast<LPARAM>(algorithms[i].label));
    }
    SendMessageW(algorithmList, CB_SETCURSEL, 0, 0);

    renderer.CreateBoardBuffers(board.right - board.left, board.bottom - board.top);
    renderer.CreateLabelFont();
    logic.Initialise(board.left, board.top);
}

LRESULT CMainDlg::OnEraseBackground(HDC dc) {
    // Themed buttons ask for the background under them with this message and their own
    // DC, even from inside EnableWindow while a command is still changing the board's
    // state. No child lies over the board or the swatch, so a child gets plain white,
    // and the board is rendered only for the window's own erase.
    if (WindowFromDC(dc) != m_hWnd) {
        RECT area{};
        GetClipBox(dc, &area);
        FillSolidRect(dc, area, kWhite);
        return 1;
    }
    return renderer.PaintBackground(m_hWnd, dc, logic);
}

void CMainDlg::OnDestroy() {
    if (CMessageLoop* loop = appModule.GetMessageLoop()) {
        loop->RemoveMessageFilter(this);
        loop->RemoveIdleHandler(this);
    }
    renderer.DestroyBoardBuffers();
}

void CMainDlg::OnAlgorithmSelected() {
    logic.SelectAlgorithm(static_cast<int>(SendMessageW(algorithmList, CB_GETCURSEL, 0, 0)));
}

void CMainDlg::OnAbout() {
    CAboutDlg about;
    about.DoModal(GetActiveWindow());
}

void CMainDlg::OnClose(int exitCode) {
    DestroyWindow(m_hWnd);
    PostQuitMessage(exitCode);
}

void CMainDlg::SetStatusText(const std::wstring& text) {
    SetDlgItemTextW(m_hWnd, IDC_STATUS, text.c_str());
}

void CMainDlg::SetCoordinatesText(const std::wstring& text) {
    SetDlgItemTextW(m_hWnd, IDC_COORDINATES, text.c_str());
}

void CMainDlg::ResetParameters() { SendMessageW(parametersList, LB_RESETCONTENT, 0, 0); }

void CMainDlg::AddParameter(const std::wstring& text) {
    SendMessageW(parametersList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void CMainDlg::DropParameters(int count) {
    for (; count > 0; --count) {
        const LRESULT lines = SendMessageW(parametersList, LB_GETCOUNT, 0, 0);
        if (lines <= 0) return;
        SendMessageW(parametersList, LB_DELETESTRING, static_cast<WPARAM>(lines - 1), 0);
    }
}

void CMainDlg::EnableStepButtons(bool enabled) {
    // A disabled control cannot keep the focus: without this the dialog would be left
    // with none after "Fast Forward", and Esc, Enter and Tab would do nothing.
    const HWND nextStep = GetDlgItem(m_hWnd, IDC_NEXT_STEP);
    const HWND fastForward = GetDlgItem(m_hWnd, IDC_FAST_FORWARD);
    const HWND focus = GetFocus();
    if (!enabled && (focus == nextStep || focus == fastForward)) {
        // The tab stop after both buttons.
        const HWND next = GetNextDlgTabItem(m_hWnd, fastForward, FALSE);
        SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    }
    EnableWindow(nextStep, enabled);
    EnableWindow(fastForward, enabled);
}

void CMainDlg::RedrawBoard() { renderer.RedrawBoard(m_hWnd, logic); }

}  // namespace gridwell
