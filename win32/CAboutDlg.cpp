/*
 * Centres the box on its owner when it opens and ends it on OK or Cancel with that command's id;
 * other messages and commands get the default processing.
 */
#include "win32/CAboutDlg.h"

namespace gridwell {

BOOL CAboutDlg::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM,
                                     LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_INITDIALOG: result = OnInitDialog(); return TRUE;
    case WM_COMMAND: return OnCommand(LOWORD(wParam));
    default: return FALSE;
    }
}

BOOL CAboutDlg::OnCommand(int id) {
    if (id != IDOK && id != IDCANCEL) return FALSE;
    EndDialog(id);
    return TRUE;
}

LRESULT CAboutDlg::OnInitDialog() {
    CenterWindow(GetWindow(m_hWnd, GW_OWNER));
    return TRUE;
}

}  // namespace gridwell
