#include "win32/CMainDlg.h"

#include <algorithm>

#include "ui/BoardText.h"
#include "win32/Accessible.h"
#include "win32/ColourCommand.h"
#include "win32/framework/AppModule.h"
#include "win32/framework/FillSolidRect.h"
#include "win32/CAboutDlg.h"

namespace gridwell {
namespace {

// Screen readers' names of the controls, where the label before each in the template
// would name it wrongly or not at all (the template's order is fixed).
constexpr ControlName kControlNames[] = {
    {ID_APP_ABOUT, L"About"},
    {IDC_COLOUR_BUTTON, L"Choose the drawing colour"},
    {IDC_COLOUR_SWATCH, L"Drawing colour"},
    {IDC_ALGORITHM, L"Drawing algorithm"},
    {IDC_NEXT_STEP, L"Next Step"},
    {IDC_FAST_FORWARD, L"Fast Forward"},
    {IDC_PARAMETERS, L"Parameters"},
    {IDC_STATUS, L"Current status"},
    {IDC_COORDINATES, L"Coordinates"},
    {IDC_CLEAR, L"Clear"},
};

}  // namespace

// The message map, entry by entry in its order; the commands are taken apart in OnCommand.
BOOL CMainDlg::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                    LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_COMMAND: return OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_CTLCOLORSTATIC:
        result = reinterpret_cast<LRESULT>(OnControlColour(reinterpret_cast<HDC>(wParam)));
        return TRUE;
    case WM_MOUSEMOVE: {
        const POINT p = LogicPointer(lParam);
        logic.PointerMoved(PointerKeysOf(wParam), p.x, p.y);
        return TRUE;
    }
    case WM_LBUTTONUP: {
        const POINT p = LogicPointer(lParam);
        logic.LeftButtonReleased(p.x, p.y);
        return TRUE;
    }
    case WM_LBUTTONDOWN: {
        const POINT p = LogicPointer(lParam);
        logic.LeftButtonPressed(p.x, p.y);
        return TRUE;
    }
    case WM_RBUTTONDOWN: logic.RightButtonPressed(); return TRUE;
    case WM_RBUTTONUP: logic.RightButtonReleased(); return TRUE;
    case WM_ERASEBKGND: result = OnEraseBackground(reinterpret_cast<HDC>(wParam)); return TRUE;
    case WM_INITDIALOG: result = OnInitDialog(); return TRUE;
    case WM_DESTROY: OnDestroy(); return TRUE;
    case WM_DPICHANGED:
        // Also left to the dialog manager, which scales the controls where the system
        // scales dialogs; the board follows once they are in place.
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return FALSE;
    case kPlaceBoardAgain: RebuildBoard(static_cast<int>(wParam)); return TRUE;
    case WM_GETOBJECT:
        result = AnswerGetObject(m_hWnd, wParam, lParam, BoardPart());
        return result != 0;
    // Also left to the default processing, which hands them on to the controls.
    case WM_SYSCOLORCHANGE: ApplyAppearance(Appearance::OfSystem()); return FALSE;
    case WM_SETTINGCHANGE:
        if (Appearance::OfSystem().highContrast != appearance.highContrast)
            ApplyAppearance(Appearance::OfSystem());
        return FALSE;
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

BOOL CMainDlg::PreTranslateMessage(MSG* msg) {
    // Before the keyboard is handled, so that Enter acts on the focus of this moment; and
    // after, so that a button focused by a click or by Tab is drawn as the default at once.
    MakeFocusedButtonTheDefault();
    const BOOL handled = IsDialogMessageW(m_hWnd, msg);
    if (m_hWnd) MakeFocusedButtonTheDefault();
    return handled;
}

// The dialog manager makes a push button the default when it moves the focus there
// itself, but not when the dialog opens or a click gives a button the focus: Enter would
// then be IDOK and end the program. So the focused push button is always made the default
// one, and where the focus is on no push button Enter is IDOK again.
void CMainDlg::MakeFocusedButtonTheDefault() {
    const HWND focus = GetFocus();
    if (focus == defaultFollowsFocus) return;
    defaultFollowsFocus = focus;
    const bool pushButton =
        IsChild(m_hWnd, focus) &&
        (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
    SendMessageW(m_hWnd, DM_SETDEFID, pushButton ? GetDlgCtrlID(focus) : IDOK, 0);
}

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
    NameControls(m_hWnd, kControlNames);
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

// The placeholder only marks where the board goes: the board takes its top-left corner
// at its own size, 25 cells at the screen's resolution, and the placeholder itself is
// hidden.
ScreenBoard CMainDlg::PlaceBoard(int dpi) {
    HWND placeholder = GetDlgItem(m_hWnd, IDC_BOARD);
    RECT board{};
    GetWindowRect(placeholder, &board);
    MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<POINT*>(&board), 2);
    const ScreenBoard screen{board.left, board.top, dpi};
    MoveWindow(placeholder, board.left, board.top, screen.Size(), screen.Size(), TRUE);
    ShowWindow(placeholder, SW_HIDE);
    return screen;
}

// Where the dialog's units grow less than the resolution (MS Sans Serif's at 120 DPI:
// the 625-pixel board reached a pixel past the client area), the window grows just enough
// to hold the board, centred again.
void CMainDlg::HoldBoard(const ScreenBoard& screen) {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const RECT board = screen.Rect();
    const int wider = std::max(0, static_cast<int>(board.right - client.right));
    const int taller = std::max(0, static_cast<int>(board.bottom - client.bottom));
    if (wider == 0 && taller == 0) return;
    RECT frame{};
    GetWindowRect(m_hWnd, &frame);
    SetWindowPos(m_hWnd, nullptr, 0, 0, frame.right - frame.left + wider,
                 frame.bottom - frame.top + taller, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
}

void CMainDlg::SetUpControls() {
    const ScreenBoard screen = PlaceBoard(WindowDpi(m_hWnd));
    HoldBoard(screen);

    parametersList = GetDlgItem(m_hWnd, IDC_PARAMETERS);
    algorithmList = GetDlgItem(m_hWnd, IDC_ALGORITHM);
    const std::span<const Algorithm> algorithms = logic.Algorithms();
    for (std::size_t i = 0; i < algorithms.size(); ++i) {
        SendMessageW(algorithmList, CB_INSERTSTRING, i,
                     reinterpret_cast<LPARAM>(algorithms[i].label));
    }
    SendMessageW(algorithmList, CB_SETCURSEL, 0, 0);

    renderer.CreateBoardBuffers(screen);
    renderer.CreateLabelFont();
    appearance = Appearance::OfSystem();
    renderer.SetAppearance(appearance);
    logic.Initialise(screen.left, screen.top);
}

POINT CMainDlg::LogicPointer(LPARAM lParam) const {
    return renderer.Screen().ToLogic(PointerX(lParam), PointerY(lParam), logic.boardRect());
}

void CMainDlg::OnDpiChanged(int dpi, const RECT& suggested) {
    SetWindowPos(m_hWnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    PostMessageW(m_hWnd, kPlaceBoardAgain, static_cast<WPARAM>(dpi), 0);
}

// The buffers, the grid layer and the label font at the new resolution, where the
// placeholder is now. The logic keeps its board pixels and all it holds.
void CMainDlg::RebuildBoard(int dpi) {
    const ScreenBoard screen = PlaceBoard(dpi);
    HoldBoard(screen);
    renderer.DestroyBoardBuffers();
    renderer.CreateBoardBuffers(screen);
    renderer.CreateLabelFont();
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

// The labels and the read-only edits on the window's background: white, the device
// context left as it is; with high contrast, the scheme's window and text colours.
HBRUSH CMainDlg::OnControlColour(HDC dc) const {
    if (appearance.highContrast) {
        SetTextColor(dc, appearance.Text());
        SetBkColor(dc, appearance.Background());
    }
    return appearance.BackgroundBrush();
}

void CMainDlg::ApplyAppearance(const Appearance& shown) {
    appearance = shown;
    renderer.SetAppearance(shown);
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CMainDlg::OnEraseBackground(HDC dc) {
    // Themed buttons ask for the background under them with this message and their own
    // DC, even from inside EnableWindow while a command is still changing the board's
    // state. No child lies over the board or the swatch, so a child gets plain white,
    // and the board is rendered only for the window's own erase.
    if (WindowFromDC(dc) != m_hWnd) {
        RECT area{};
        GetClipBox(dc, &area);
        FillSolidRect(dc, area, appearance.Background());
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

void CMainDlg::RedrawBoard() {
    renderer.RedrawBoard(m_hWnd, logic);
    AnnounceBoard();
}

// The board has no window of its own: it is a part of the window's client area, named
// "Board", whose value says what it shows in the words of the page's board.
WindowlessPart CMainDlg::BoardPart() const {
    return {L"Board", ROLE_SYSTEM_DIAGRAM, [this] { return BoardText(); }, [this] {
                RECT board = renderer.Screen().Rect();
                MapWindowPoints(m_hWnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&board), 2);
                return board;
            }};
}

std::wstring CMainDlg::BoardText() const {
    const bool pointerOnBoard = BoardRenderer::PointerOnBoard(m_hWnd, renderer.Screen().Rect());
    const std::string text = DescribeBoard(logic, pointerOnBoard);  // ASCII
    return {text.begin(), text.end()};
}

// A screen reader hears of a new step, a new figure or a cleared board.
void CMainDlg::AnnounceBoard() {
    std::wstring text = BoardText();
    if (text == announcedBoard) return;
    announcedBoard = std::move(text);
    NotifyPartValueChanged(m_hWnd);
}

}  // namespace gridwell
