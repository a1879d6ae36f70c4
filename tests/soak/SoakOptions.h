#pragma once
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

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
        if ((count || seed) && i + 1 < argc) {
            // Digits only: no sign, no blank, nothing past the type's range; a count of
            // events must be at least one, or the soak would prove nothing.
            const std::string_view value = argv[++i];
            const char* last = value.data() + value.size();
            bool read = false;
            if (count) {
                auto [end, ec] = std::from_chars(value.data(), last, options.count);
                read = ec == std::errc() && end == last && options.count > 0;
            } else {
                auto [end, ec] = std::from_chars(value.data(), last, options.seed);
                read = ec == std::errc() && end == last;
            }
            if (read && value[0] != '-') continue;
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
