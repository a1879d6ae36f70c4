#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "trace/Trace.h"

namespace gridwell::trace {

// splitmix64: a 64-bit state and fixed constants, so a seed gives the same numbers on
// every build.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next();
    // A whole number from 0 to n - 1 (n > 0), from the top 32 bits by multiply and shift.
    std::uint32_t Below(std::uint32_t n);

private:
    std::uint64_t state;
};

constexpr int kFewestExercises = 1;
constexpr int kMostExercises = 100;
constexpr int kFewestSteps = 4;
constexpr int kMostSteps = 20;

// Whether the algorithm draws a figure from two points, as a sheet's figures are: not a
// polygon's fill nor a seed fill.
bool TakesWorksheet(const std::string& algorithm);

// `count` different figures of the algorithm (one TakesWorksheet) between whole cells,
// chosen at random from the seed, each plotting on the board only and taking kFewestSteps
// to kMostSteps steps.
std::vector<Run> ChooseExercises(const std::string& algorithm, int count, std::uint32_t seed);

// A Markdown exercise sheet: for each figure a heading, its points and an empty board to
// fill in, with `answers` followed by its step table.
std::string ToWorksheet(const std::string& algorithm, const std::vector<Run>& exercises,
                        bool answers);

}  // namespace gridwell::trace
