/*
 * Gives drawers their default operations and their route to the host. Concrete drawers call
 * Announce once from Initialize and ReportStep after each working step.
 */
#include "drawers/GeneralDrawer.h"

namespace gridwell {

bool GeneralDrawer::NextStep() { return false; }

bool GeneralDrawer::Initialize(CellPoint, CellPoint) { return false; }

void GeneralDrawer::PlotCell(int x, int y) const { PlotCell(x, y, color); }

void GeneralDrawer::PlotCell(int x, int y, COLORREF colour) const {
    if (host) host->PlotCell(x, y, colour);
}

void GeneralDrawer::Announce(const wchar_t* message, const std::wstring& initLine) const {
    if (!host) return;
    // The reset comes first, so that the init line heads an emptied list.
    host->ResetParameters();
    host->SetStatusText(message);
    host->AddParameter(initLine);
}

bool GeneralDrawer::ReportStep(const std::wstring& explanation, const std::wstring& parameters,
                               bool completed) const {
    if (host) {
        host->SetStatusText(explanation);
        host->AddParameter(parameters);
        if (completed) host->SetStatusText(L"Finished\r\n");
    }
    // The result does not depend on the host, so a detached drawer still steps to its end.
    return !completed;
}

}  // namespace gridwell
