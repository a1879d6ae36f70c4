#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace gridwell::soak {

// The soak's command line: --count N (events) and --seed S, each optional.
struct SoakOptions {
    long long count;
    std::uint64_t seed;
};

// Reads the command line over the defaults; prints the usage and gives nothing when it
// cannot be read.
inline std::optional<SoakOptions> ReadSoakOptions(int argc, char** argv, SoakOptions defaults) {
    SoakOptions options = defaults;
    for (int i = 1; i < argc; ++i) {
        const bool count = std::strcmp(argv[i], "--count") == 0;
        const bool seed = std::strcmp(argv[i], "--seed") == 0;
        char* end = nullptr;
        if ((count || seed) && i + 1 < argc) {
            const char* value = argv[++i];
            const unsigned long long number = std::strtoull(value, &end, 10);
            if (end != value && *end == '\0' && value[0] != '-') {
                if (count)
                    options.count = static_cast<long long>(number);
                else
                    options.seed = number;
                continue;
            }
        }
        std::fprintf(
            stderr,
            "usage: %s [--count EVENTS] [--seed SEED]   (defaults: --count %lld --seed %llu)\n",
            argv[0], defaults.count, static_cast<unsigned long long>(defaults.seed));
        return std::nullopt;
    }
    return options;
}

}  // namespace gridwell::soak
