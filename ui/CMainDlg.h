/*
 * Joins the Win32 dialog to the window logic and the board renderer, both of which it owns. The
 * logic holds this dialog as its MainWindowView, so what the logic changes comes back through
 * those overrides.
 */
#pragma once
#include <windows.h>

#include <string>

#include "board/BoardRenderer.h"
#include "framework/DialogImpl.h"
#include "framework/MessageLoop.h"
#include "framework/UpdateUI.h"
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

    // The logic's constructor only stores the reference. It must make no call through it, because
    // neither the window nor its controls exist yet.
    CMainDlg() : logic(*this) {}

    BOOL ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnIdle() override;

    // MainWindowView
    void SetStatusText(const std::wstring& text) override;
    void SetCoordinatesText(const std::wstring& text) override;
    void ResetParameters() override;
    void AddParameter(const std::wstring& text) override;
    void EnableStepButtons(bool enabled) override;
    // May lead back into the logic before it returns, since the drawing of a picked figure starts
    // its run.
    void RedrawBoard() override;

    // For reading the window's state back.
    const MainWindowLogic& Logic() const { return logic; }
    const BoardRenderer& Renderer() const { return renderer; }

private:
    LRESULT OnInitDialog();
    void SetIcons();
    void SetUpControls();
    LRESULT OnEraseBackground(HDC dc);
    LRESULT OnDestroy();

    LRESULT OnNextStep();
    LRESULT OnFastForward();
    LRESULT OnClear();
    LRESULT OnAlgorithmSelected();
    LRESULT OnAbout();
    LRESULT OnClose(int exitCode);
    // The "..." button: opens the colour dialog for the current drawer.
    LRESULT OnColourCommand();

    // Null at first, as the object is built before its window.
    HWND parametersList = nullptr;
    HWND algorithmList = nullptr;
    MainWindowLogic logic;
    BoardRenderer renderer;
};

}  // namespace gridwell
