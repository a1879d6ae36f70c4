// Rendering the saturation/value square after a change of hue, against the floor of
// writing the same 228 x 228 surface with one colour.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "colour/PickerPixels.h"

namespace gridwell {
namespace {

constexpr int kSide = 228;

void BM_RenderSvSquare(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(kSide * kSide);
    float hue = 0.0f;
    for (auto _ : state) {
        RenderSvSquare(hue, pixels.data(), kSide, kSide);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
        hue = hue >= 359.0f ? 0.0f : hue + 1.0f;  // a new hue each time, as when dragging
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_RenderSvSquare);

void BM_FillOneColour(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(kSide * kSide);
    std::uint32_t pixel = 0;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), pixel++);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_FillOneColour);

}  // namespace
}  // namespace gridwell
