#include "win32/RunMainWindow.h"

#include "win32/framework/AppModule.h"
#include "win32/framework/MessageLoop.h"
#include "win32/CMainDlg.h"

namespace gridwell {

int RunMainWindow(LPWSTR /*commandLine*/, int showCommand) {
    CMessageLoop loop;
    appModule.AddMessageLoop(&loop);

    // Declared after the loop, so it is destroyed before it on every return.
    CMainDlg mainWindow;
    if (mainWindow.Create(nullptr) == nullptr) {
        appModule.RemoveMessageLoop();
        return 0;
    }
    ShowWindow(mainWindow.m_hWnd, showCommand);

    const int result = loop.Run();
    appModule.RemoveMessageLoop();
    return result;
}

}  // namespace gridwell
