#include "drawers/GeneralDrawer.h"

#include <cmath>

namespace gridwell {

float RoundHalfUp(float v) {
    const float f = std::floor(v);
    return v - f < 0.5f ? f : std::ceil(v);
}

int Sign(float v) {
    if (v > 0.0f) return 1;
    if (v < 0.0f) return -1;
    return 0;
}

bool GeneralDrawer::NextStep() { return false; }

bool GeneralDrawer::Initialize(CellPoint, CellPoint) { return false; }

void GeneralDrawer::PlotCell(int x, int y) const {
    if (host) host->PlotCell(x, y, color);
}

void GeneralDrawer::SetStatusText(const std::wstring& text) const {
    if (host) host->SetStatusText(text);
}

void GeneralDrawer::AddParameter(const std::wstring& text) const {
    if (host) host->AddParameter(text);
}

void GeneralDrawer::Announce(const wchar_t* message, const std::wstring& initLine) const {
    if (!host) return;
    host->ResetParameters();
    host->SetStatusText(message);
    host->AddParameter(initLine);
}

}  // namespace gridwell
