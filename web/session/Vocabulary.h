#pragma once
#include <cstdint>

// The words the module and the page share, each list written once, with its codes: the C++
// enumerations below are made from the lists, and the page's build reads the same lists
// (a list entry is X(Name, code), nothing else) and fails when the script names a word
// that is not in them or leaves an operation without its case.

// The operations the page plays, in order, after each input: each is its code, then its
// operands. A text is its length in UTF-8 bytes followed by the bytes, padded with zeros to
// whole words. Colours go as picker pixels (ToPixel, 0x00RRGGBB), the order a page writes
// them in.
#define GRIDWELL_OPS(X)                                                                      \
    /* The main window. */                                                                  \
    X(Grid, 1)             /* background, line colour, width, height, cell width, cell      \
                              height, lines, dotted run, cross reach */                     \
    X(AlgorithmList, 2)    /* count, then per algorithm its label and its short name */     \
    X(Algorithm, 3)        /* the selected index */                                         \
    X(Status, 4)           /* text */                                                       \
    X(Coordinates, 5)      /* text */                                                       \
    X(ResetParameters, 6)  /* the list's first line shown (its index in the whole list), the \
                              lines kept of those shown (the list loses those after them),  \
                              then what the list leaves out before them (text) */           \
    X(AddParameter, 7)     /* text */                                                       \
    X(Buttons, 8)          /* Next Step and Fast Forward enabled, Previous Step enabled */  \
    X(Board, 9)            /* the picture: see SendBoard */                                 \
    X(Swatch, 10)          /* colour */                                                     \
    X(Address, 11)         /* text: "#alg=..." or empty for none */                         \
    X(Notice, 12)          /* text: why the last address named no figure, "" for none */    \
    X(BoardText, 13)       /* texts: what the board shows, then its lit cells */            \
    X(TypedFields, 14)     /* the texts of the typed figure's five fields */                \
    X(TypedError, 15)      /* the fields refused (bits 0 to 4), then why ("" for none) */   \
    X(Play, 16)            /* playing, a step left (0 or 1), milliseconds a step, text of   \
                              the speed */                                                  \
    X(StepRows, 17)        /* the first row shown, the rows kept of those shown, count,     \
                              then per row its step and its cells, explanation, parameters  \
                              and why texts; then the current row (-1 for none) and what    \
                              the table leaves out (text) */                                \
    X(Comparison, 18)      /* text: the counts of the comparison, "" for none */            \
    X(Score, 19)           /* text: the guesses right, "" while not predicting */           \
    X(Tools, 31)           /* the algorithm compared with (-1 for none), predicting and     \
                              the step table shown (0 or 1) */                              \
    X(Progress, 32)        /* steps taken, the figure's steps (0 without one), text */      \
    X(Announce, 33)        /* text for the live region: a step taken, a refusal, ... */     \
    X(Embed, 34)           /* embedded (0 or 1), then texts: the document's title ("" for   \
                              the page's own), the figure's address in a full page, the     \
                              snippet that frames it */                                     \
    /* The colour dialog. */                                                                \
    X(SliderRange, 20)     /* channel, maximum */                                           \
    X(SliderPosition, 21)  /* channel, position */                                          \
    X(FieldText, 22)       /* channel, text */                                              \
    X(Square, 23)          /* width, height, then width x height RGBA pixels, top row       \
                              first */                                                      \
    X(HueBar, 24)          /* width, height, then the pixels likewise */                    \
    X(HueMarker, 25)       /* colour, then the triangle's three corners x, y */             \
    X(SquareMarker, 26)    /* colour, centre x, centre y, radius */                         \
    X(Swatches, 27)        /* "Current:" colour, "Before:" colour */                        \
    X(Palette, 28)         /* frame colour, count, then per cell: left, top (from the       \
                              palette area's corner), width, height, colour */              \
    X(PaletteCursor, 29)   /* the cell the arrow keys are on, and whether it is shown */    \
    /* The page's files. */                                                                 \
    X(Save, 30)            /* texts: file name, media type, contents ("" for the board's    \
                              picture, which the page draws) */                             \
    /* What each step did, and the exercises. */                                            \
    X(Why, 35)             /* text: the current step's why, "" for none */                  \
    X(ErrorChart, 36)      /* the figure's steps (0: no chart), the bars' count, then with  \
                              steps the axis's three labels (texts, from the bottom), each  \
                              bar's height in thousandths of the axis; then the summary     \
                              (text) */                                                     \
    X(ErrorStep, 37)       /* the current step's bar (-1: none), then its text */           \
    X(Exercise, 38)        /* on, state (0 no exercise on the board, 1 marking, 2 checked), \
                              then texts: the figure, the grade, the total */               \
    X(Marks, 39)           /* count, then per cell its disc's left, top, right, bottom and  \
                              its MarkKind */

// The kinds of drawing in a Board operation's overlays.
#define GRIDWELL_SCENE_CODES(X) X(Line, 1) X(Circle, 2) X(Ellipse, 3) X(Marker, 4) X(Guess, 5)

// The keys of the focused board, as the page hands them on.
#define GRIDWELL_BOARD_KEYS(X) \
    X(Left, 1) X(Right, 2) X(Up, 3) X(Down, 4) X(Press, 5) X(Cancel, 6)

// The files the page saves of the figure on the board.
#define GRIDWELL_SAVE_KINDS(X) X(Png, 1) X(Svg, 2) X(Csv, 3) X(Markdown, 4)

// What a cell of an exercise is, each drawn in a shape of its own: marked by the student,
// and once checked right (marked and lit), wrong (marked, not lit) or missed (lit only).
#define GRIDWELL_MARK_KINDS(X) X(Marked, 1) X(Right, 2) X(Wrong, 3) X(Missed, 4)

// The arrow keys of the colour dialog's palette.
#define GRIDWELL_PALETTE_KEYS(X) X(Left, 1) X(Right, 2) X(Up, 3) X(Down, 4) X(Take, 5)

namespace gridwell::web {

#define GRIDWELL_MEMBER(name, code) name = code,
enum class Op : std::uint32_t { GRIDWELL_OPS(GRIDWELL_MEMBER) };
enum class SceneCode : std::uint32_t { GRIDWELL_SCENE_CODES(GRIDWELL_MEMBER) };
enum class BoardKey : std::uint32_t { GRIDWELL_BOARD_KEYS(GRIDWELL_MEMBER) };
enum class SaveKind : std::uint32_t { GRIDWELL_SAVE_KINDS(GRIDWELL_MEMBER) };
enum class PaletteKey : std::uint32_t { GRIDWELL_PALETTE_KEYS(GRIDWELL_MEMBER) };
enum class MarkKind : std::uint32_t { GRIDWELL_MARK_KINDS(GRIDWELL_MEMBER) };
#undef GRIDWELL_MEMBER

// Whether `code` is one of a list's codes, for an input from the page.
#define GRIDWELL_IS_CODE(name, code) || value == code
constexpr bool IsBoardKey(int value) { return false GRIDWELL_BOARD_KEYS(GRIDWELL_IS_CODE); }
constexpr bool IsSaveKind(int value) { return false GRIDWELL_SAVE_KINDS(GRIDWELL_IS_CODE); }
constexpr bool IsPaletteKey(int value) { return false GRIDWELL_PALETTE_KEYS(GRIDWELL_IS_CODE); }
#undef GRIDWELL_IS_CODE

}  // namespace gridwell::web
