#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/TextFormat.h"
#include "core/NumberRules.h"

namespace gridwell {
namespace {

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
        {Format(L"100%%"), L"100%"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
}  // namespace gridwell
