#pragma once
#include <windows.h>

#include "drawers/GeneralDrawer.h"

namespace gridwell {

// The main window's "..." command: lets the user choose the drawer's colour in the
// colour selection dialog, owned by the active window. On OK the drawer takes the
// colour and the whole main window is repainted; Cancel changes and repaints nothing.
// Returns whether the colour was taken.
bool RunColourCommand(HWND mainWindow, GeneralDrawer& drawer);

}  // namespace gridwell
