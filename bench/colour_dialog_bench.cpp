// The colour dialog's picker under Wine, timed with the performance counter:
// re-rendering the saturation/value square against filling the same surface with one
// colour, and the time from a slider notification to the refreshed picture.
// Prints its times, then a "figure NAME RATIO" line for tools/run-benchmarks.sh.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <vector>

#include "bench/Seconds.h"
#include "win32/CColorSelDlg.h"
#include "colour/PickerPixels.h"
#include "win32/framework/AppModule.h"

namespace gridwell {
namespace {

constexpr int kSide = 228;

struct Timing {
    double median;
    double mean;
};

// Runs `step(i)` `rounds` times and gives the median and mean time of one step.
template <class Step>
Timing Measure(int rounds, Step step) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const double start = Seconds();
        step(i);
        times.push_back(Seconds() - start);
    }
    double total = 0;
    for (double t : times) total += t;
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], total / rounds};
}

volatile std::uint32_t sink;  // keeps the buffers' contents observable

void BenchRendering() {
    std::vector<std::uint32_t> pixels(kSide * kSide);
    const Timing render = Measure(400, [&](int i) {
        RenderSvSquare(static_cast<float>(i % 360), pixels.data(), kSide, kSide);  // a new hue each time
        sink = pixels[i % pixels.size()];
    });
    const Timing fill = Measure(400, [&](int i) {
        std::fill(pixels.begin(), pixels.end(), static_cast<std::uint32_t>(i));
        sink = pixels[i % pixels.size()];
    });
    std::printf("square render  %9.1f us median  %9.1f us mean\n", render.median * 1e6, render.mean * 1e6);
    std::printf("one-colour fill %8.1f us median  %9.1f us mean\n", fill.median * 1e6, fill.mean * 1e6);
    std::printf("render / fill   %8.1f x (median)\n", render.median / fill.median);
    std::printf("figure square_vs_fill_wine %.3f\n", render.median / fill.median);
}

// A slider notification as the trackbar sends it, then the repaint it schedules.
void SlideAndRepaint(HWND dialog, int sliderId, int position) {
    HWND trackbar = GetDlgItem(dialog, sliderId);
    SendMessageW(trackbar, TBM_SETPOS, TRUE, position);
    SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                 reinterpret_cast<LPARAM>(trackbar));
    UpdateWindow(dialog);
    GdiFlush();
}

void BenchDialog() {
    CColorSelDlg dialog;
    dialog.SetCurrentColor(MakeColour(238, 156, 48));
    HWND window = dialog.Create(nullptr);
    if (window == nullptr) {
        std::printf("the dialog could not be made\n");
        return;
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    const Timing hue = Measure(300, [&](int i) { SlideAndRepaint(window, IDC_SLIDER_H, (i * 7 + 1) % 360); });
    const Timing saturation = Measure(300, [&](int i) { SlideAndRepaint(window, IDC_SLIDER_S, i % 101); });
    std::printf("hue slider to picture        %8.1f us median  %8.1f us mean\n", hue.median * 1e6,
                hue.mean * 1e6);
    std::printf("saturation slider to picture %8.1f us median  %8.1f us mean\n",
                saturation.median * 1e6, saturation.mean * 1e6);
    DestroyWindow(window);
}

}  // namespace
}  // namespace gridwell

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    gridwell::appModule.Init(GetModuleHandleW(nullptr));
    gridwell::BenchRendering();
    gridwell::BenchDialog();
    gridwell::appModule.Term();
    return 0;
}
