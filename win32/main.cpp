#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "win32/RunMainWindow.h"
#include "win32/framework/AppModule.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPWSTR commandLine,
                    int showCommand) {
    CoInitialize(nullptr);
    // A first USER call before any window exists; it has no visible effect.
    DefWindowProcW(nullptr, 0, 0, 0);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    gridwell::appModule.Init(instance);

    const int result = gridwell::RunMainWindow(commandLine, showCommand);

    gridwell::appModule.Term();
    CoUninitialize();
    return result;
}
