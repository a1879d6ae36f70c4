#include "app/RunMainWindow.h"

#include "framework/AppModule.h"
#include "framework/MessageLoop.h"
#include "ui/CMainDlg.h"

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
