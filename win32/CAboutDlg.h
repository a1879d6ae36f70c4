#pragma once
#include <windows.h>

#include "win32/framework/DialogImpl.h"
#include "res/resource.h"

namespace gridwell {

// The About box: the program's name, its icon and the credits.
class CAboutDlg : public CDialogImpl<CAboutDlg> {
public:
    static constexpr int IDD = IDD_ABOUTBOX;

    BOOL ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

private:
    LRESULT OnInitDialog();
    BOOL OnCommand(int id);
};

}  // namespace gridwell
