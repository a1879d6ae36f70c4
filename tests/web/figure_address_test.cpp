// The page's address of a figure at a step: written exactly one way, read back only when it
// is exactly that form.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "trace/Trace.h"
#include "ui/MainWindowLogic.h"
#include "web/session/FigureAddress.h"

namespace gridwell::web {
namespace {

const FigureAddress kDdaLine{0, {60, 420}, {200, 360}, 3, MakeColour(238, 156, 48)};
constexpr char kDdaLineText[] = "#alg=dda&from=60,420&to=200,360&step=3&colour=ee9c30";

TEST(FigureAddress, IsWrittenWithTheKeysInOrderAndTheColourRedGreenBlue) {
    EXPECT_EQ(FormatAddress(kDdaLine), kDdaLineText);
    EXPECT_EQ(FormatAddress({4, {0, 0}, {499, 499}, 0, MakeColour(0, 10, 255)}),
              "#alg=midpoint-ellipse&from=0,0&to=499,499&step=0&colour=000aff");
}

TEST(FigureAddress, NamesTheAlgorithmsAsTheTraceToolDoesInListOrder) {
    const auto& traceNames = trace::AlgorithmNames();
    const char* const names[] = {"dda", "bresenham-line", "bresenham-circle", "midpoint-circle",
                                 "midpoint-ellipse"};
    ASSERT_EQ(traceNames.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(kAlgorithms[i].name, names[i]);
        EXPECT_EQ(traceNames[i], names[i]);
    }
}

TEST(FigureAddress, ReadsBackWhatItWrites) {
    for (int algorithm = 0; algorithm < 5; ++algorithm) {
        const FigureAddress address{algorithm, {499, 0}, {7, 13}, 42, MakeColour(1, 2, 3)};
        EXPECT_EQ(ParseAddress(FormatAddress(address)), address);
    }
    EXPECT_EQ(ParseAddress(kDdaLineText + 1), kDdaLine) << "the '#' may be left out";
}

TEST(FigureAddress, TakesUpperCaseHexAndHoldsAHugeStepAtTheLargest) {
    EXPECT_EQ(ParseAddress("#alg=dda&from=60,420&to=200,360&step=3&colour=EE9C30"), kDdaLine);
    const auto huge = ParseAddress("#alg=dda&from=1,2&to=3,4&step=99999999999999999999999&colour=000000");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->step, INT_MAX);
}

class HostileAddress : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileAddress, IsNoAddress) { EXPECT_EQ(ParseAddress(GetParam()), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(
    Fragments, HostileAddress,
    ::testing::Values(
        "", "#", "#alg=dda", "alg=dda&from=1,2&to=3,4&step=0",
        // keys missing, added, reordered, misspelt or repeated
        "#alg=dda&from=1,2&to=3,4&colour=000000",
        "#alg=dda&from=1,2&to=3,4&step=0&colour=000000&x=1",
        "#alg=dda&from=1,2&to=3,4&step=0&colour=000000&",
        "#from=1,2&alg=dda&to=3,4&step=0&colour=000000",
        "#alg=dda&to=3,4&from=1,2&step=0&colour=000000",
        "#alg=dda&from=1,2&to=3,4&step=0&color=000000",
        "#alg=dda&alg=dda&from=1,2&to=3,4&step=0&colour=000000",
        "#ALG=dda&from=1,2&to=3,4&step=0&colour=000000",
        // unknown algorithms
        "#alg=DDA&from=1,2&to=3,4&step=0&colour=000000",
        "#alg=bresenham&from=1,2&to=3,4&step=0&colour=000000",
        "#alg=ddax&from=1,2&to=3,4&step=0&colour=000000",
        "#alg=&from=1,2&to=3,4&step=0&colour=000000",
        // points out of range or not whole numbers
        "#alg=dda&from=500,2&to=3,4&step=0&colour=000000",
        "#alg=dda&from=1,2&to=3,99999999999&step=0&colour=000000",
        "#alg=dda&from=-1,2&to=3,4&step=0&colour=000000",
        "#alg=dda&from=+1,2&to=3,4&step=0&colour=000000",
        "#alg=dda&from=1.5,2&to=3,4&step=0&colour=000000",
        "#alg=dda&from=01,2&to=3,4&step=0&colour=000000",
        "#alg=dda&from= 1,2&to=3,4&step=0&colour=000000",
        "#alg=dda&from=1,2,3&to=3,4&step=0&colour=000000",
        "#alg=dda&from=1&to=3,4&step=0&colour=000000",
        "#alg=dda&from=1%2C2&to=3,4&step=0&colour=000000",
        "#alg=dda&from=0x1,2&to=3,4&step=0&colour=000000",
        "#alg=dda&from=,&to=3,4&step=0&colour=000000",
        // steps that are not whole numbers
        "#alg=dda&from=1,2&to=3,4&step=-1&colour=000000",
        "#alg=dda&from=1,2&to=3,4&step=&colour=000000",
        "#alg=dda&from=1,2&to=3,4&step=1e3&colour=000000",
        "#alg=dda&from=1,2&to=3,4&step=2.0&colour=000000",
        // colours that are not six hex digits
        "#alg=dda&from=1,2&to=3,4&step=0&colour=00000",
        "#alg=dda&from=1,2&to=3,4&step=0&colour=0000000",
        "#alg=dda&from=1,2&to=3,4&step=0&colour=00000g",
        "#alg=dda&from=1,2&to=3,4&step=0&colour=#000000",
        "#alg=dda&from=1,2&to=3,4&step=0&colour=-00000",
        "#alg=dda&from=1,2&to=3,4&step=0&colour=",
        // stray bytes
        "#alg=dda&from=1,2&to=3,4&step=0&colour=000000\n",
        "##alg=dda&from=1,2&to=3,4&step=0&colour=000000",
        "#alg=dda&from=1,2&to=3,4&step=0&colour=000000%00"));

TEST(FigureAddress, ANulInsideIsNoAddress) {
    const std::string text("#alg=dda&from=1,2&to=3,4&step=0\0&colour=000000", 47);
    EXPECT_EQ(ParseAddress(text), std::nullopt);
}

}  // namespace
}  // namespace gridwell::web
