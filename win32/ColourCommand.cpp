#include "win32/ColourCommand.h"

#include "win32/CColorSelDlg.h"

namespace gridwell {

bool RunColourCommand(HWND mainWindow, GeneralDrawer& drawer) {
    CColorSelDlg dialog;
    dialog.SetCurrentColor(drawer.color);
    // -1, when the dialog cannot be made, counts as Cancel.
    if (dialog.DoModal(GetActiveWindow()) != IDOK) return false;
    drawer.SetColor(dialog.GetCurrentColor());
    // The swatch and the board repaint through the background erase.
    InvalidateRect(mainWindow, nullptr, TRUE);
    return true;
}

}  // namespace gridwell
