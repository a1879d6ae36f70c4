#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <sstream>
#include <string>

#include "tests/soak/Random.h"

namespace gridwell::soak {

// Sends `count` events drawn by `nextEvent` from a generator seeded with `seed` through
// `soak` (anything with Step(event) and a Verdict named verdict). Returns nothing while
// every invariant holds; otherwise the report of the first one broken: the seed, the
// event and the few before it, and the options that repeat the run.
template <class Soak, class NextEvent, class Describe>
std::optional<std::string> FirstBrokenInvariant(const char* name, std::uint64_t seed,
                                                long long count, Soak& soak,
                                                NextEvent nextEvent, Describe describe) {
    Random random(seed);
    std::deque<decltype(nextEvent(random))> recent;  // the last few, for the report
    for (long long n = 0; n < count; ++n) {
        const auto e = nextEvent(random);
        soak.Step(e);
        recent.push_back(e);
        if (recent.size() > 6) recent.pop_front();
        if (soak.verdict.Holds()) continue;
        std::ostringstream out;
        out << name << " soak FAILED, seed " << seed << ", event " << n << ": " << describe(e)
            << "\n"
            << "  broken: " << soak.verdict.invariant << "\n"
            << "  seen: " << soak.verdict.seen << "\n"
            << "  events before it:";
        for (std::size_t i = 0; i + 1 < recent.size(); ++i) out << "\n    " << describe(recent[i]);
        out << "\n  again: --count " << n + 1 << " --seed " << seed << "\n";
        return out.str();
    }
    return std::nullopt;
}

}  // namespace gridwell::soak
