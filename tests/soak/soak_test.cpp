// The random-input soak of the window logic and the colour dialog's logic:
//   soak_test [--count EVENTS] [--seed SEED]
// runs EVENTS random events through each and exits 0 when every invariant held after
// every event; otherwise it prints the seed, the event and the broken invariant and
// exits 1.
#include <cstdio>

#include "tests/soak/ColourDialogSoak.h"
#include "tests/soak/MainWindowSoak.h"
#include "tests/soak/SoakOptions.h"

int main(int argc, char** argv) {
    using namespace gridwell::soak;
    const auto options = ReadSoakOptions(argc, argv, {1'000'000, 1});
    if (!options) return 2;
    bool passed = true;
    for (auto soak : {SoakMainWindow, SoakColourDialog}) {
        const SoakResult result = soak(options->seed, options->count);
        std::fputs(result.report.c_str(), stdout);
        passed = passed && result.passed;
    }
    return passed ? 0 : 1;
}
