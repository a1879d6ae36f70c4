/*
 * Handles the About box: it opens centred on its owner, OK or Cancel ends it with that command's
 * id, and FALSE reports a message as not handled.
 */
#include "ui/CAboutDlg.h"

namespace gridwell {

BOOL CAboutDlg::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM,
                                     LRESULT& result) {
    if (message == WM_INITDIALOG) {
        result = OnInitDialog();
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        result = OnCloseCommand(IDOK);
        return TRUE;
    }
    // Esc and the title bar's close button arrive as IDCANCEL too.
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        result = OnCloseCommand(IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

LRESULT CAboutDlg::OnInitDialog() {
    CenterWindow(GetWindow(m_hWnd, GW_OWNER));
    return TRUE;
}

LRESULT CAboutDlg::OnCloseCommand(int command) {
    EndDialog(command);
    return 0;
}

}  // namespace gridwell
