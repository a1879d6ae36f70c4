#pragma once
#include <windows.h>

#include <string>

#include "win32/Accessible.h"
#include "win32/Appearance.h"
#include "win32/BoardRenderer.h"
#include "win32/framework/DialogImpl.h"
#include "win32/framework/MessageLoop.h"
#include "win32/framework/UpdateUI.h"
#include "res/resource.h"
#include "ui/MainWindowLogic.h"
#include "ui/MainWindowView.h"

namespace gridwell {

// The main window: dialog 129 bound to the window logic and the board renderer.
class CMainDlg : public CDialogImpl<CMainDlg>,
                 public CUpdateUI<CMainDlg>,
                 public CMessageFilter,
                 public CIdleHandler,
                 public MainWindowView {
public:
    static constexpr int IDD = IDD_MAINDLG;
    // Places the board again at the resolution in wParam, once a change of it is done.
    static constexpr UINT kPlaceBoardAgain = WM_APP + 1;

    CMainDlg() : logic(*this) {}

    BOOL ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;
    // The window is modeless, so Tab, Enter and Esc work only because IsDialogMessageW sees each
    // message here.
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnIdle() override;

    // MainWindowView
    void SetStatusText(const std::wstring& text) override;
    void SetCoordinatesText(const std::wstring& text) override;
    void ResetParameters() override;
    void AddParameter(const std::wstring& text) override;
    void DropParameters(int count) override;
    void EnableStepButtons(bool enabled) override;
    void RedrawBoard() override;

    // Draws the window in these colours from now on; the system's are read again when
    // they or the high-contrast setting change.
    void ApplyAppearance(const Appearance& shown);

    // For reading the window's state back.
    const MainWindowLogic& Logic() const { return logic; }
    const BoardRenderer& Renderer() const { return renderer; }

private:
    LRESULT OnInitDialog();
    void SetIcons();
    void SetUpControls();
    ScreenBoard PlaceBoard(int dpi);
    void HoldBoard(const ScreenBoard& screen);
    // A pointer message's position as the window logic takes it.
    POINT LogicPointer(LPARAM lParam) const;
    void OnDpiChanged(int dpi, const RECT& suggested);
    void RebuildBoard(int dpi);
    LRESULT OnEraseBackground(HDC dc);
    HBRUSH OnControlColour(HDC dc) const;
    void OnDestroy();
    BOOL OnCommand(UINT id, UINT notification);
    void OnAlgorithmSelected();
    void OnAbout();
    void OnClose(int exitCode);
    void MakeFocusedButtonTheDefault();
    WindowlessPart BoardPart() const;
    std::wstring BoardText() const;
    void AnnounceBoard();

    HWND parametersList = nullptr;
    HWND algorithmList = nullptr;
    HWND defaultFollowsFocus = nullptr;  // the focus the default button was last set for
    MainWindowLogic logic;
    BoardRenderer renderer;
    Appearance appearance;
    std::wstring announcedBoard;  // the board's text screen readers last heard of
};

}  // namespace gridwell
