#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "ui/MainWindowLogic.h"
#include "web/session/Teaching.h"
#include "web/session/Vocabulary.h"

namespace gridwell::web {

// A file for the page to save: its name, media type and contents ("" for the board's
// picture, which the page draws).
struct SavedFile {
    std::string name;
    std::string type;
    std::string text;
};

// The page's teaching tools beside the window, and what each of them holds.
struct TeachingTools {
    // Play: steps at the chosen speed until the figure ends; every other command pauses it.
    bool playing = false;
    int speed = kFirstSpeed;  // tenths of a step a second
    // The typed figure's fields, which of them are refused (bit i: field i) and why.
    TypedFields fields;
    unsigned refused = 0;
    std::string problem;
    bool stepsShown = false;
    // The algorithm compared with the figure's (-1: none), the counts of the comparison and
    // the cells the second algorithm lights, which the board rings.
    int compareWith = -1;
    std::string comparison;
    std::vector<GridCell> compareCells;
    // Predicting: a press on the board while a figure runs guesses the next step's cell.
    bool predicting = false;
    int right = 0;
    int guesses = 0;
    // The last guess, marked on the board until the figure moves to another step.
    struct Guess {
        GridCell cell;
        bool right = false;
        int step = 0;  // the step it took
    };
    std::optional<Guess> guess;
    std::optional<SavedFile> saved;

    // Whether Play goes too fast for each step to be said: above 2 steps a second.
    bool PlayingFast() const { return playing && speed > 20; }
    // A new figure: no guesses yet, the fields give it back, the comparison is its own.
    void FigureBegan(const MainWindowLogic& logic);
    void Compare(const MainWindowLogic& logic);
    // The file of the figure on the board, at its step.
    static SavedFile FileOf(const MainWindowLogic& logic, SaveKind kind);
};

}  // namespace gridwell::web
