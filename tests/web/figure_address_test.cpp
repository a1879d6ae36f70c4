// The page's address of a figure at a step: written exactly one way, read back only when it
// is exactly that form.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "trace/Trace.h"
#include "ui/MainWindowLogic.h"
#include "web/session/Embedding.h"
#include "web/session/FigureAddress.h"

namespace gridwell::web {
namespace {

// The fields are the algorithm's index, the two dragged points, the step and the colour. In
// hexadecimal 238, 156 and 48 are ee, 9c and 30, as in the text below.
const FigureAddress kDdaLine{0, {60, 420}, {200, 360}, 3, MakeColour(238, 156, 48)};
// An array of characters, so adding 1 to it gives the same address without its '#'.
constexpr char kDdaLineText[] = "#alg=dda&from=60,420&to=200,360&step=3&colour=ee9c30";

TEST(FigureAddress, IsWrittenWithTheKeysInOrderAndTheColourRedGreenBlue) {
    EXPECT_EQ(FormatAddress(kDdaLine), kDdaLineText);
    // The smallest and largest coordinates, and a colour whose parts need leading zeros: 0, 10 and
    // 255 become 00, 0a and ff.
    EXPECT_EQ(FormatAddress({4, {0, 0}, {499, 499}, 0, MakeColour(0, 10, 255)}),
              "#alg=midpoint-ellipse&from=0,0&to=499,499&step=0&colour=000aff");
}

// A figure keeps its algorithm as an index into kAlgorithms while the address carries the name. A
// change of order would therefore alter what the indices in these tests mean, and a change of name
// would break addresses already written.
TEST(FigureAddress, NamesTheAlgorithmsAsTheTraceToolDoesInListOrder) {
    const auto& traceNames = trace::AlgorithmNames();
    const char* const names[] = {"dda",          "bresenham-line", "bresenham-circle",
                                 "midpoint-circle", "midpoint-ellipse", "wu-line",
                                 "scanline-fill", "flood-fill-4",     "flood-fill-8"};
    // The sizes are asserted first because the loop indexes both lists by the length of names.
    ASSERT_EQ(traceNames.size(), std::size(names));
    ASSERT_EQ(kAlgorithms.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_STREQ(kAlgorithms[i].name, names[i]);
        EXPECT_EQ(traceNames[i], names[i]);
    }
}

TEST(FigureAddress, ReadsBackWhatItWrites) {
    for (int algorithm = 0; algorithm < static_cast<int>(kAlgorithms.size()); ++algorithm) {
        const ShapeKind shape = kAlgorithms[algorithm].shape;
        // Polygons and fills have no form with from and to, so this round trip can't hold for
        // them.
        if (shape == ShapeKind::Polygon || shape == ShapeKind::Seed) continue;  // cells only
        // The first point lies right of the second, which shows that the points are kept in their
        // order and not sorted.
        const FigureAddress address{algorithm, {499, 0}, {7, 13}, 42, MakeColour(1, 2, 3)};
        EXPECT_EQ(ParseAddress(FormatAddress(address)), address);
    }
    EXPECT_EQ(ParseAddress(kDdaLineText + 1), kDdaLine) << "the '#' may be left out";
}

// Reading is more lenient than writing in these two places: capitals are accepted but written back
// small, and a step too large for an int is held at INT_MAX instead of refused.
TEST(FigureAddress, TakesUpperCaseHexAndHoldsAHugeStepAtTheLargest) {
    EXPECT_EQ(ParseAddress("#alg=dda&from=60,420&to=200,360&step=3&colour=EE9C30"), kDdaLine);
    const auto huge = ParseAddress("#alg=dda&from=1,2&to=3,4&step=99999999999999999999999&colour=000000");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->step, INT_MAX);
}

// Runs its body once for each fragment, so a failure names the fragment that was wrongly accepted.
class HostileAddress : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileAddress, IsNoAddress) { EXPECT_EQ(ParseAddress(GetParam()), std::nullopt); }

// The fragments stay close to a good address, so a parser that skips one check would let one
// through. Percent escapes are not decoded: 1%2C2 is no point, and %00 after the colour is surplus
// text.
INSTANTIATE_TEST_SUITE_P(
    Fragments, HostileAddress,
    ::testing::Values(
        "", "#", "#alg=dda", "alg=dda&from=1,2&to=3,4",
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

// A typed figure: its cells in the shortest fixed form that reads back as the same floats.
TEST(FigureAddress, ATypedFigureGoesByItsCells) {
    // With typed set, the figure is written by its cells and the dragged points stay empty. The
    // cells include a negative zero and the upper limit of the range.
    FigureAddress typed{2, {}, {}, 7, MakeColour(1, 2, 3), true, {2.3f, 4.1f}, {-0.0f, 1.0e6f}};
    const std::string text = FormatAddress(typed);
    // The sign of -0 is kept and a million is written out without an exponent. This comparison of
    // text is what proves the sign, since -0 and 0 are equal as floats.
    EXPECT_EQ(text, "#alg=bresenham-circle&cells=2.3,4.1,-0,1000000&step=7&colour=010203");
    EXPECT_EQ(ParseAddress(text), typed);
    // Read but not written in this form: a plus sign, a bare point at either end, and more digits
    // than a float holds.
    const auto read = ParseAddress("alg=dda&cells=+3.,.25,-999999.03125,24.4999999999&step=0&colour=ee9c30");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->typed);
    EXPECT_EQ(read->first, (CellPoint{3.0f, 0.25f}));
    // Both values round to the nearest float. Near 999999 floats are 0.0625 apart, so .03125 is an
    // exact tie and goes to the even neighbour, -999999; near 24.5 they are about 0.000002 apart,
    // so 24.4999999999 becomes 24.5.
    EXPECT_EQ(read->second, (CellPoint{-999999.0f, 24.5f}));
    EXPECT_EQ(AddressProblem(text), "");
}

// The messages are compared word for word, so a change of wording, or a new key or algorithm in
// the lists they quote, has to be made here too.
TEST(FigureAddress, SaysWhyAnAddressNamesNoFigure) {
    // Each entry pairs an address with the single problem reported for it. Giving both cells and
    // from is reported in the same words whichever comes first, and a misplaced key gets a
    // different message from an unknown one.
    const struct {
        const char* fragment;
        const char* problem;
    } cases[] = {
        {"#alg=dda&cells=1,2,3,4&from=1,2&to=3,4&step=0&colour=000000",
         "This address names no figure: it gives both cells and from."},
        {"#alg=dda&from=1,2&to=3,4&cells=1,2,3,4&step=0&colour=000000",
         "This address names no figure: it gives both cells and from."},
        {"#alg=dda&cells=1,2,3000000,4&step=0&colour=000000",
         "This address names no figure: cell coordinate 3000000 is not a decimal number from "
         "-1000000 to 1000000 (0, or 1e-37 or more away from it)."},
        {"#alg=dda&cells=1,2,1e3,4&step=0&colour=000000",
         "This address names no figure: cell coordinate 1e3 is not a decimal number from "
         "-1000000 to 1000000 (0, or 1e-37 or more away from it)."},
        {"#alg=dda&cells=1,2,3&step=0&colour=000000",
         "This address names no figure: cells must be four decimals, x1,y1,x2,y2."},
        {"#alg=dda&cells=1,2,3,4,5&step=0&colour=000000",
         "This address names no figure: cells must be four decimals, x1,y1,x2,y2."},
        {"#alg=spline&cells=1,2,3,4&step=0&colour=000000",
         "This address names no figure: alg names no algorithm: \"spline\"; choose dda, "
         "bresenham-line, bresenham-circle, midpoint-circle, midpoint-ellipse, wu-line, "
         "scanline-fill, flood-fill-4, flood-fill-8."},
        {"#nothing", "This address names no figure: \"nothing\" is no key=value."},
        {"#alg=dda&from=1,2&to=3,4&step=-1", "This address names no figure: step must be a "
         "whole number, 0 or more."},
        {"#alg=dda&from=1,2&to=3,500&step=1",
         "This address names no figure: to must be two whole numbers 0 to 499, as x,y."},
        {"#alg=dda&from=1,2&to=3,4&step=1&colour=red",
         "This address names no figure: colour must be six hexadecimal digits, as ee9c30."},
        {"#alg=dda&from=1,2&to=3,4&colour=000000",
         "This address names no figure: it has no step=; the keys are alg, then from and to, "
         "cells or seed, step, colour, compare, predict, steps, embed."},
        {"#from=1,2&alg=dda&to=3,4&step=0",
         "This address names no figure: the key alg is out of place; the keys are alg, then "
         "from and to, cells or seed, step, colour, compare, predict, steps, embed."},
        {"#alg=dda&from=1,2&to=3,4&step=0&size=3",
         "This address names no figure: there is no key \"size\"; the keys are alg, then "
         "from and to, cells or seed, step, colour, compare, predict, steps, embed."},
        {"#alg=dda&from=1,2&to=3,4&step=0&predict=0",
         "This address names no figure: predict must be 1, or left out."},
        {"#alg=dda&from=1,2&to=3,4&step=0&embed=yes",
         "This address names no figure: embed must be 1, or left out."},
        {"#alg=dda&from=1,2&to=3,4&step=0&embed=1&steps=1",
         "This address names no figure: the key steps is out of place or repeated; the keys "
         "are alg, then from and to, cells or seed, step, colour, compare, predict, steps, "
         "embed."},
        {"#embed=1&alg=dda&from=1,2&to=3,4&step=0",
         "This address names no figure: the key alg is out of place; the keys are alg, then "
         "from and to, cells or seed, step, colour, compare, predict, steps, embed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        // The two functions must agree: an address that has a problem may not parse, and one that
        // parses has an empty problem.
        EXPECT_EQ(ParseAddress(c.fragment), std::nullopt);
        EXPECT_EQ(AddressProblem(c.fragment), c.problem);
    }
    // A long value is quoted short, on one line.
    const std::string hostile = "#alg=dda&cells=" + std::string(100, 'x') + "\n,1,2,3&step=0&colour=000000";
    // The line break at the end of the long value must not get into the message.
    EXPECT_EQ(AddressProblem(hostile).find('\n'), std::string::npos);
    // A hundred x's quoted in full would leave fewer than 60 characters for the rest of the
    // message, so this limit holds just when the value is cut.
    EXPECT_LT(AddressProblem(hostile).size(), 160u);
}

// Written by hand, an address may leave out the colour (the algorithm's own is taken) and
// turn the teaching tools on: they are written back only when on.
TEST(FigureAddress, TheColourMayBeLeftOutAndTheToolsComeAfterIt) {
    const auto bare = ParseAddress("#alg=dda&from=60,420&to=200,360&step=3");
    ASSERT_TRUE(bare);
    // A missing colour stays empty instead of being filled in by the parser, so the caller can
    // tell it from a given one.
    EXPECT_EQ(bare->colour, std::nullopt);
    FigureAddress tools = kDdaLine;
    // compare holds an algorithm's index, but the address carries its name: 1 is written as
    // bresenham-line.
    tools.compare = 1;
    tools.predict = true;
    tools.steps = true;
    const std::string text = FormatAddress(tools);
    EXPECT_EQ(text, std::string(kDdaLineText) + "&compare=bresenham-line&predict=1&steps=1");
    EXPECT_EQ(ParseAddress(text), tools);
    // The tools don't depend on one another, so steps may stand without compare and predict.
    const auto some = ParseAddress("#alg=dda&from=60,420&to=200,360&step=3&steps=1");
    ASSERT_TRUE(some);
    EXPECT_TRUE(some->steps);
    EXPECT_FALSE(some->predict);
    // -1 means that no algorithm is compared; 0 couldn't serve, as it is the index of dda.
    EXPECT_EQ(some->compare, -1);
}

// Embedded in another page, the page keeps embed=1 in its own address, last; with no figure
// on its board that is all the address says.
TEST(FigureAddress, EmbedComesLastAndAnEmbeddedBoardMayHaveNoFigure) {
    FigureAddress embedded = kDdaLine;
    embedded.steps = true;
    embedded.embed = true;
    // Also used in the loop below, where the whole address must not pass for an empty embedded
    // board.
    const std::string text = FormatAddress(embedded);
    EXPECT_EQ(text, std::string(kDdaLineText) + "&steps=1&embed=1");
    EXPECT_EQ(ParseAddress(text), embedded);
    // Without the key the flag is off, as embed is written and read just when it is on.
    EXPECT_FALSE(ParseAddress(kDdaLineText)->embed);
    for (const char* fragment : {"#embed=1", "embed=1"}) EXPECT_TRUE(NamesEmbeddedBoard(fragment));
    // The match is exact apart from the '#': a trailing separator, another key or a figure before
    // embed=1 makes it something other than an empty board.
    for (const char* fragment :
         {"", "#", "#embed=0", "#embed=1&", "#embed=1&step=0", text.c_str()})
        EXPECT_FALSE(NamesEmbeddedBoard(fragment)) << fragment;
}

TEST(Embedding, TheSnippetEscapesWhatItQuotes) {
    // Both values land in quoted attributes, so quotes, angle brackets and ampersands are escaped.
    // The ampersand mustn't be replaced after the others, or &quot; would turn into &amp;quot;.
    // The part from '#' on stays in the address.
    EXPECT_EQ(FrameSnippet("http://h/?q=\"<a>&b#embed=1", "Say \"x\""),
              "<iframe src=\"http://h/?q=&quot;&lt;a&gt;&amp;b#embed=1\" "
              "title=\"Say &quot;x&quot;\" width=\"400\" height=\"400\"></iframe>");
    // An empty title falls back to the name of the page.
    EXPECT_EQ(EmbeddedTitle(""), "Gridwell");
}

TEST(FigureAddress, ANulInsideIsNoAddress) {
    // The length is given because a string made from the bare literal would stop at the inner NUL.
    // What stands before it is a good address by itself, the colour being optional, so the test
    // would then fail.
    const std::string text("#alg=dda&from=1,2&to=3,4&step=0\0&colour=000000", 47);
    EXPECT_EQ(ParseAddress(text), std::nullopt);
}

// A polygon goes by its vertices' cells, 3 to 32 of them; a fill by its seed, alone or
// after the figure its boundary is, whose colour it takes unless it gives its own.
TEST(FigureAddress, APolygonAndAFill) {
    // first and second repeat the first two vertices, and the parsed address has to match on them
    // as well.
    FigureAddress polygon{6, {}, {}, 2, MakeColour(1, 2, 3), true, {2, 2}, {12.5f, 2}};
    polygon.vertices = {{2, 2}, {12.5f, 2}, {7, -0.25f}};
    // The list is written from the vertices, each once, as x and y in turn: three vertices give
    // six numbers.
    EXPECT_EQ(FormatAddress(polygon), "#alg=scanline-fill&cells=2,2,12.5,2,7,-0.25&step=2&colour=010203");
    EXPECT_EQ(ParseAddress(FormatAddress(polygon)), polygon);

    // A fill has one point, the seed, held in both first and second but written once.
    FigureAddress fill{7, {}, {}, 3, MakeColour(238, 156, 48), true, {12, 12}, {12, 12}};
    EXPECT_EQ(FormatAddress(fill), "#alg=flood-fill-4&seed=12,12&step=3&colour=ee9c30");
    EXPECT_EQ(ParseAddress(FormatAddress(fill)), fill);

    const char example[] =
        "#alg=bresenham-circle&cells=12,12,19,13&colour=ee9c30&then=flood-fill-8&seed=12,12&step=40";
    const auto over = ParseAddress(example);
    ASSERT_TRUE(over);
    // The outer address is the fill, the last thing drawn; the figure named before then= goes into
    // over.
    EXPECT_EQ(over->algorithm, 8);
    EXPECT_EQ(over->step, 40);
    EXPECT_EQ(over->first, (CellPoint{12, 12}));
    // The fill has no colour of its own in this address, so it takes the boundary's.
    EXPECT_EQ(over->colour, MakeColour(238, 156, 48));
    // Asserted, not just expected, because the next lines read element 0.
    ASSERT_EQ(over->over.size(), 1u);
    EXPECT_EQ(over->over[0].algorithm, 2);
    EXPECT_EQ(over->over[0].second, (CellPoint{19, 13}));
    // The fill's colour equals the boundary's and is therefore not written again; otherwise the
    // text would come back longer than it was.
    EXPECT_EQ(FormatAddress(*over), example);
    FigureAddress blue = *over;
    // A different colour makes the fill write its own after the step: 48, 128 and 238 are 30, 80
    // and ee.
    blue.colour = MakeColour(48, 128, 238);
    EXPECT_EQ(FormatAddress(blue), std::string(example) + "&colour=3080ee");
    EXPECT_EQ(ParseAddress(FormatAddress(blue)), blue);
    FigureAddress dragged = blue;
    // A dragged boundary is written with from and to, though the fill over it still goes by its
    // seed. The step of the boundary isn't written, since the address has a single step, that of
    // the fill.
    dragged.over[0] = {2, {260, 240}, {400, 220}, 0, MakeColour(0, 0, 0)};
    dragged.steps = true;
    EXPECT_EQ(FormatAddress(dragged), "#alg=bresenham-circle&from=260,240&to=400,220&colour=000000"
                                      "&then=flood-fill-8&seed=12,12&step=40&colour=3080ee&steps=1");
    EXPECT_EQ(ParseAddress(FormatAddress(dragged)), dragged);
}

TEST(FigureAddress, EachTakesItsOwnPoints) {
    // The rules broken here: a polygon needs whole pairs and at least three of them, so 4 and 7
    // numbers fail; a fill takes exactly one seed and a line none; what follows then= must be a
    // fill with seed and step; what precedes it may be neither a fill nor carry a step.
    for (const char* fragment : {
             "#alg=scanline-fill&cells=1,2,3,4&step=0&colour=000000",
             "#alg=scanline-fill&cells=1,2,3,4,5,6,7&step=0&colour=000000",
             "#alg=scanline-fill&from=1,2&to=3,4&step=0&colour=000000",
             "#alg=flood-fill-4&seed=1,2,3,4&step=0&colour=000000",
             "#alg=flood-fill-4&seed=1&step=0&colour=000000",
             "#alg=flood-fill-4&cells=1,2,3,4&step=0&colour=000000",
             "#alg=flood-fill-4&from=1,2&to=3,4&step=0&colour=000000",
             "#alg=dda&seed=1,2&step=0&colour=000000",
             "#alg=dda&cells=1,2,3,4&colour=000000&then=dda&seed=1,2&step=0",
             "#alg=flood-fill-4&seed=1,2&colour=000000&then=flood-fill-8&seed=1,2&step=0",
             "#alg=dda&cells=1,2,3,4&colour=000000&then=flood-fill-8&step=0",
             "#alg=dda&cells=1,2,3,4&colour=000000&then=flood-fill-8&seed=1,2",
             "#alg=dda&cells=1,2,3,4&colour=000000&then=flood-fill-8&seed=1,2&step=0&colour=",
             "#alg=dda&cells=1,2,3,4&colour=000000&then=flood-fill-8&seed=1,2&step=0&colour=000000&x",
             "#alg=dda&cells=1,2,3,4&step=1&colour=000000&then=flood-fill-8&seed=1,2&step=0"}) {
        SCOPED_TRACE(fragment);
        EXPECT_EQ(ParseAddress(fragment), std::nullopt);
    }
    std::string most = "#alg=scanline-fill&cells=0,0";
    // The loop adds 31 vertices to the one already there, which makes 32, the most allowed.
    for (int i = 1; i < 32; ++i) most += "," + std::to_string(i) + ",1";
    EXPECT_TRUE(ParseAddress(most + "&step=0&colour=000000"));
    // The pair 5,5 is vertex 33. The rest of the address is unchanged, so the count alone is what
    // gets it refused.
    EXPECT_FALSE(ParseAddress(most + ",5,5&step=0&colour=000000"));
}

}  // namespace
}  // namespace gridwell::web
