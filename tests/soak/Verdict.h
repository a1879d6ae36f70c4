#pragma once
#include <string>
#include <utility>

namespace gridwell::soak {

// The first invariant a soak found broken, with what was seen instead.
class Verdict {
public:
    bool Holds() const { return invariant.empty(); }

    // Records `rule` as broken unless `holds`. `detail` (a callable giving a string) is
    // called only for a broken rule, so checks that hold cost nothing more.
    template <class Detail>
    void Require(bool holds, const char* rule, Detail&& detail) {
        if (holds || !invariant.empty()) return;
        invariant = rule;
        seen = std::forward<Detail>(detail)();
    }
    void Require(bool holds, const char* rule) {
        Require(holds, rule, [] { return std::string(); });
    }

    std::string invariant;  // empty while everything holds
    std::string seen;
};

}  // namespace gridwell::soak
