/*
 * Checks rounding, signs and the text formatter, first on fixed examples and then, for two and
 * three decimals, against std::to_chars on thousands of values. The formatter has two outlets,
 * Format for wide strings and Appender for plain ones, and both must yield the same digits. The
 * random values come from a fixed seed, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>
#include <limits>

#include "core/TextFormat.h"
#include "core/NumberRules.h"

namespace gridwell {
namespace {

// Ties go up, so -2.5 gives -2 where std::round would give -3. Zeros compare equal whatever their
// sign, so the zero for -0.5 may be either one.
TEST(RoundHalfUp, RoundsHalfTowardsPositiveInfinity) {
    const struct { float v, expected; } cases[] = {
        {2.5f, 3.0f},   {2.49f, 2.0f},  {-2.5f, -2.0f}, {-2.6f, -3.0f}, {7.0f, 7.0f},
        {0.4999f, 0.0f}, {-0.5f, 0.0f}, {0.5f, 1.0f},   {23.95f, 24.0f}, {-0.1f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfUp(c.v), c.expected) << c.v;
}

TEST(Sign, GivesTheSignAsInteger) {
    EXPECT_EQ(Sign(0.0f), 0);
    EXPECT_EQ(Sign(-0.0f), 0);
    EXPECT_EQ(Sign(-0.3f), -1);
    EXPECT_EQ(Sign(5.0f), 1);
}

// The lowest int is among the cases because it has no positive counterpart in int, so its digits
// cannot come from a plain negation.
TEST(Format, MatchesThePrintfConversionsOfTheTexts) {
    const struct { std::wstring got; const wchar_t* expected; } cases[] = {
        {Format(L"%02d|%02d|%02d|%02d", 0, 7, -1, -12), L"00|07|-1|-12"},
        {Format(L"[%02d]:x:%02d", 123, 5), L"[123]:x:05"},
        {Format(L"%d %d", -3, 2147483647), L"-3 2147483647"},
        {Format(L"%d", std::numeric_limits<int>::min()), L"-2147483648"},
        {Format(L"%.2f", 8.4f), L"8.40"},
        {Format(L"%.2f", -59.75f), L"-59.75"},
        // Exact ties round to even on the binary value, also on Windows.
        {Format(L"%.2f %.2f %.2f", 0.125, 0.375, 0.625), L"0.12 0.38 0.62"},
        {Format(L"%.2f", 2.675), L"2.67"},  // just below the tie in binary
        {Format(L"%.2f", -0.0013f), L"-0.00"},
        {Format(L"%.2f", 1.0e7f), L"10000000.00"},
        {Format(L"%.3f|%.3f", 0.7071067811865476, 0.0625), L"0.707|0.062"},
        {Format(L"100%%"), L"100%"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
    std::string appended;
    Appender(appended) << "d " << -3 << " < " << std::numeric_limits<int>::min() << ": "
                       << Fixed2{-59.75f};
    EXPECT_EQ(appended, "d -3 < -2147483648: -59.75");
}

// "%.2f" and "%.3f" are worked out by our own code; the standard library's exact conversion
// agrees on every value: ties, tiny and huge numbers, both zeros, infinities and NaNs.
TEST(Format, FixedDecimalsAgreeWithTheExactConversionEverywhere) {
    std::vector<double> values{0.0, -0.0, 0.005, 0.015, 0.025, 0.125, -0.125, 2.675, 1e-300,
                               -1e-300, 4.9e-324, 0.995, 9.995, 99.995, 1e15 + 0.125, 1e300,
                               -1.7976931348623157e308, 9007199254740993.0, 123456789.125,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(3);
    for (int i = 0; i < 20000; ++i) {
        // Random bits read as a double spread over the whole range of exponents, which numbers
        // drawn from an interval would not.
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) values.push_back(d);
        float f;
        const auto half = static_cast<std::uint32_t>(bits);
        std::memcpy(&f, &half, sizeof f);
        if (std::isfinite(f)) values.push_back(f);
        // Multiples of 1 / 800 up to 1250 either way hit many decimal ties: 4 / 800 = 0.005 for
        // two places, 2 / 800 = 0.0025 for three. The cast comes before the subtraction, which
        // would wrap round in unsigned arithmetic.
        values.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) / 800.0);
    }
    for (double v : values) {
        for (const int decimals : {2, 3}) {
            // The largest double has 309 digits before the point, so a sign, the point and three
            // decimals still fit.
            char digits[400];
            auto [last, ec] = std::to_chars(digits, digits + sizeof digits, v,
                                            std::chars_format::fixed, decimals);
            const std::string expected(digits, last);
            const std::wstring got = decimals == 2 ? Format(L"%.2f", v) : Format(L"%.3f", v);
            ASSERT_EQ(std::string(got.begin(), got.end()), expected) << std::hexfloat << v;
        }
        std::string appended;  // the same conversion, appended to an ASCII text
        Appender(appended) << Fixed2{v};
        const std::wstring formatted = Format(L"%.2f", v);
        ASSERT_EQ(appended, std::string(formatted.begin(), formatted.end()));
    }
    EXPECT_EQ(Format(L"%.2f", std::nan("")), L"nan");
    EXPECT_EQ(Format(L"%.2f", -std::nan("")), L"-nan");
}

}  // namespace
}  // namespace gridwell
